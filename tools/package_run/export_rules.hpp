// What a contest judge expects of each submission folder of a problem: the verdicts every test
// may get (permitted) and those at least one test must get (required), in the judge's terms
// (accepted, wrong answer, too slow, crashed). A table, read by the export (which folder a
// solver goes to, from its expectation in the task file) and by the export's check.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "judging/verdict.hpp"

struct SubmissionFolder {
  std::string name;
  std::set<judge::Verdict> permitted, required;  // required empty: nothing required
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

// nullptr when the format has no such folder.
inline const SubmissionFolder* submission_folder(const std::string& name) {
  for (const auto& folder : submission_folders())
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
