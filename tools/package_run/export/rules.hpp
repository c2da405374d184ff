// What a contest judge expects of each submission folder of a problem: the verdicts every test
// may get (permitted) and those at least one test must get (required), in the judge's terms
// (accepted, wrong answer, too slow, crashed), in the format's current form and in its legacy
// form (fewer folders, looser rules). Tables, read by the export (which folder a solver goes to,
// from its expectation in the task file) and by the export's check.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "judging/verdict.hpp"
#include "tools/package_run/engine/expectations.hpp"

struct SubmissionFolder {
  std::string name;
  std::set<judge::Verdict> permitted, required;  // required empty: nothing required
  VerdictRule rule() const { return {permitted, required}; }
};

inline const std::vector<SubmissionFolder>& submission_folders() {
  using V = judge::Verdict;
  static const std::vector<SubmissionFolder> folders{
      {"accepted", {V::accepted}, {}},
      {"wrong_answer", {V::accepted, V::wrong_answer}, {V::wrong_answer}},
      {"time_limit_exceeded", {V::accepted, V::too_slow}, {V::too_slow}},
      {"run_time_error", {V::accepted, V::crashed}, {V::crashed}},
      {"rejected",
       {V::accepted, V::wrong_answer, V::too_slow, V::crashed},
       {V::wrong_answer, V::too_slow, V::crashed}},
      {"brute_force", {V::accepted, V::too_slow, V::crashed}, {V::too_slow, V::crashed}},
  };
  return folders;
}

// The legacy form's folders of a pass-fail problem: a too-slow submission may also answer
// wrongly, and a crashing one may do anything else besides.
inline const std::vector<SubmissionFolder>& legacy_submission_folders() {
  using V = judge::Verdict;
  static const std::vector<SubmissionFolder> folders{
      {"accepted", {V::accepted}, {}},
      {"wrong_answer", {V::accepted, V::wrong_answer}, {V::wrong_answer}},
      {"time_limit_exceeded", {V::accepted, V::wrong_answer, V::too_slow}, {V::too_slow}},
      {"run_time_error", {V::accepted, V::wrong_answer, V::too_slow, V::crashed}, {V::crashed}},
  };
  return folders;
}

// nullptr when the format (or its legacy form) has no such folder.
inline const SubmissionFolder* submission_folder(const std::string& name, bool legacy = false) {
  for (const auto& folder : legacy ? legacy_submission_folders() : submission_folders())
    if (folder.name == name) return &folder;
  return nullptr;
}

// The folder of a solver that its task file expects to earn these verdicts: accepted for
// "accepted" alone, the folder that requires exactly the other verdicts (as a judge gives them),
// else rejected.
inline std::string folder_for(const std::set<judge::Verdict>& expected) {
  std::set<judge::Verdict> failures;
  for (const auto v : expected)
    if (v != judge::Verdict::accepted) failures.insert(judge::as_judged(v));
  if (failures.empty()) return "accepted";
  for (const auto& folder : submission_folders())
    if (folder.required == failures && folder.name != "rejected") return folder.name;
  return "rejected";
}

// The legacy folder of a submission in the folder `current` of the current form: the same name
// where legacy has it; else the legacy folder whose rule holds every verdict the current folder
// permits (a crash allowed: run_time_error; a slow run: time_limit_exceeded).
inline std::string legacy_folder(const std::string& current) {
  if (submission_folder(current, true)) return current;
  const auto* folder = submission_folder(current);
  if (!folder) return "";
  if (folder->permitted.count(judge::Verdict::crashed)) return "run_time_error";
  if (folder->permitted.count(judge::Verdict::too_slow)) return "time_limit_exceeded";
  return "wrong_answer";
}
