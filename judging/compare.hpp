// The checkers of tasks whose answer is fixed: compare the lines (each line exactly, either
// line end, the last line end optional) or compare the tokens (whitespace-separated words,
// each exactly). Both name the first difference. Linear in the two texts. Standard library
// only, C++17.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "judging/judgement.hpp"
#include "judging/text.hpp"

namespace judge {

namespace detail {

template <class Item>
Judgement compare_items(const std::vector<Item>& got, const std::vector<Item>& expected,
                        const char* unit) {
  for (std::size_t i = 0; i < got.size() || i < expected.size(); ++i) {
    const std::string where = std::string(unit) + " " + std::to_string(i + 1) + ": expected ";
    if (i >= got.size())
      return {wrong_answer, where + shown(expected[i]) + ", found the end of the output"};
    if (i >= expected.size())
      return {wrong_answer, where + "the end of the output, found " + shown(got[i])};
    if (got[i] != expected[i])
      return {wrong_answer, where + shown(expected[i]) + ", found " + shown(got[i])};
  }
  return {accepted, std::to_string(expected.size()) + " " + unit +
                        (expected.size() == 1 ? " matches" : "s match")};
}

}  // namespace detail

// Line by line. A line end is "\n" or "\r\n", so an output with either style, with or without
// its last line end, matches; a blank at a line's end, a bare '\r' or a missing empty last line
// (whose line end is what makes it a line) is a difference.
inline Judgement compare_lines(std::string_view output, std::string_view answer) {
  return detail::compare_items(split_lines(output).lines, split_lines(answer).lines, "line");
}

// Token by token; any amount and kind of whitespace separates tokens.
inline Judgement compare_tokens(std::string_view output, std::string_view answer) {
  return detail::compare_items(split_tokens(output), split_tokens(answer), "token");
}

// Byte for byte: equal bytes are accepted; the same lines with other line ends (or without the
// last one) are a presentation error; anything else is a wrong answer naming the first line
// that differs.
inline Judgement compare_bytes(std::string_view output, std::string_view answer) {
  if (output == answer) return {accepted, "the answer matches byte for byte"};
  Judgement lines = compare_lines(output, answer);
  if (lines.verdict == accepted)
    return {presentation_error, "the lines match, but their line ends differ"};
  return lines;
}

// compare_bytes with the reason through a parameter, for the main job's tasks without a checker.
inline Verdict compare_exact(std::string_view output, std::string_view answer,
                             std::string& reason) {
  Judgement judgement = compare_bytes(output, answer);
  reason = std::move(judgement.reason);
  return judgement.verdict;
}

}  // namespace judge
