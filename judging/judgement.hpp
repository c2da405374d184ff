// What a checker decides about one output: the verdict and a one-line reason, returned by
// value, and how a checker program reports it (the reason on standard output, the verdict as
// the exit code). Standard library only, C++17.
#pragma once

#include <iostream>
#include <string>

#include "judging/verdict.hpp"

namespace judge {

// Shorter names inside checkers.
inline constexpr Verdict accepted = Verdict::accepted;
inline constexpr Verdict wrong_answer = Verdict::wrong_answer;
inline constexpr Verdict presentation_error = Verdict::presentation_error;
inline constexpr Verdict checker_failure = Verdict::checker_failure;

struct Judgement {
  Verdict verdict = checker_failure;
  std::string reason;
};

// Prints the reason as one line and returns the checker's exit code for the verdict.
inline int report(const Judgement& judgement) {
  std::cout << judgement.reason << '\n' << std::flush;
  return checker_exit_code(judgement.verdict);
}

inline int report(Verdict verdict, const std::string& reason) {
  return report(Judgement{verdict, reason});
}

}  // namespace judge
