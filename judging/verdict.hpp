// The one verdict of a judged run, from a checker's exit code to a cell of the main job's table
// to a solver's expectation in its task file and a submission's result on a contest judge. Each
// verdict has a short name (the table's cell), a long name (task files and reports) and the name
// a contest judge gives it (AC, WA, TLE, RTE; judges have no presentation error, it is a wrong
// answer to them). Kept to C++17: exported checkers inline it.
#pragma once

#include <optional>
#include <string_view>

namespace judge {

enum class Verdict {
  accepted,
  wrong_answer,
  presentation_error,
  checker_failure,  // the checker could not judge (bad input or answer file, a crash)
  too_slow,         // the solver went over its CPU-time limit
  crashed,          // the solver ended by a signal or with an exit code other than 0
  memory_limit,     // the solver's peak memory went past the task's memory limit
  not_run,          // an invalid test, or the reference failed on it
};

struct VerdictName {
  Verdict verdict;
  const char* short_name;
  const char* long_name;
  const char* judge_name;  // nullptr: a judge never gives it
};

inline constexpr VerdictName verdict_names[] = {
    {Verdict::accepted, "OK", "accepted", "AC"},
    {Verdict::wrong_answer, "WA", "wrong-answer", "WA"},
    {Verdict::presentation_error, "PE", "presentation-error", "WA"},
    {Verdict::checker_failure, "CF", "checker-failure", nullptr},
    {Verdict::too_slow, "TL", "too-slow", "TLE"},
    {Verdict::crashed, "RE", "crashed", "RTE"},
    {Verdict::memory_limit, "ML", "memory-limit", "RTE"},  // a run-time error to a judge
    {Verdict::not_run, "--", "not-run", nullptr},
};

inline const char* short_name(Verdict verdict) {
  for (const auto& name : verdict_names)
    if (name.verdict == verdict) return name.short_name;
  return "??";
}

inline const char* long_name(Verdict verdict) {
  for (const auto& name : verdict_names)
    if (name.verdict == verdict) return name.long_name;
  return "unknown";
}

inline std::optional<Verdict> verdict_named(std::string_view long_name) {
  for (const auto& name : verdict_names)
    if (long_name == name.long_name) return name.verdict;
  return std::nullopt;
}

// The verdict as a contest judge names it, or nullptr.
inline const char* judge_name(Verdict verdict) {
  for (const auto& name : verdict_names)
    if (name.verdict == verdict) return name.judge_name;
  return nullptr;
}

// The verdict a contest judge's name stands for (AC, WA, TLE, RTE); WA is a wrong answer.
inline std::optional<Verdict> verdict_of_judge_name(std::string_view judge_name) {
  for (const auto& name : verdict_names)
    if (name.judge_name && judge_name == name.judge_name) return name.verdict;
  return std::nullopt;
}

// The verdict a judge gives where the package's differs: a presentation error is a wrong answer,
// a run over the memory limit a run-time error.
inline Verdict as_judged(Verdict verdict) {
  if (verdict == Verdict::memory_limit) return Verdict::crashed;
  return verdict == Verdict::presentation_error ? Verdict::wrong_answer : verdict;
}

// A checker's exit code: 0 accepted, 1 wrong answer, 2 presentation error, 3 checker failure.
inline int checker_exit_code(Verdict verdict) {
  switch (verdict) {
    case Verdict::accepted:
      return 0;
    case Verdict::wrong_answer:
      return 1;
    case Verdict::presentation_error:
      return 2;
    default:
      return 3;
  }
}

// What a checker's exit code says; any code but 0, 1 and 2 is a failure of the checker.
inline Verdict verdict_of_checker_exit(int code) {
  switch (code) {
    case 0:
      return Verdict::accepted;
    case 1:
      return Verdict::wrong_answer;
    case 2:
      return Verdict::presentation_error;
    default:
      return Verdict::checker_failure;
  }
}

// A contest judge's exit codes, for its output validators and input validators alike: 42 the
// output is accepted (the input is valid), 43 it is wrong (the input invalid); any other code is
// a failure of the program itself.
inline constexpr int judge_exit_accepted = 42, judge_exit_wrong = 43, judge_exit_error = 1;

// What a judge's output validator says by its exit code: accepted, wrong answer, or a failure
// of the validator (checker_failure) for any other code.
inline Verdict verdict_of_judge_exit(int code) {
  if (code == judge_exit_accepted) return Verdict::accepted;
  if (code == judge_exit_wrong) return Verdict::wrong_answer;
  return Verdict::checker_failure;
}

}  // namespace judge
