// Checker of the triangle task: the answer is one verdict word, "YES" or "NO", with at most one
// line end after it ("\n" or "\r\n"); the program's verdict must equal the reference's.
// Constant work beyond reading the two answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "judging/judge.hpp"

namespace triangle_check {

// The verdict word of a well-formed answer, or std::nullopt.
inline std::optional<std::string_view> verdict_of(std::string_view answer) {
  if (answer.ends_with("\r\n")) answer.remove_suffix(2);
  else if (answer.ends_with('\n')) answer.remove_suffix(1);
  if (answer == "YES" || answer == "NO") return answer;
  return std::nullopt;
}

inline judge::Verdict check(std::string_view output, std::string_view answer, std::string& reason) {
  const auto expected = verdict_of(answer);
  if (!expected) {
    reason = "the reference answer is not YES or NO";
    return judge::checker_failure;
  }
  const auto got = verdict_of(output);
  if (!got) {
    const auto tokens = judge::split_tokens(output);
    reason = tokens.empty() ? "empty output"
                            : "output is not exactly YES or NO and one optional line end: starts with '" +
                                  std::string(tokens.front().substr(0, 20)) + "'";
    return judge::presentation_error;
  }
  if (*got != *expected) {
    reason = "expected " + std::string(*expected) + ", found " + std::string(*got);
    return judge::wrong_answer;
  }
  reason = "verdict " + std::string(*got);
  return judge::accepted;
}

}  // namespace triangle_check
