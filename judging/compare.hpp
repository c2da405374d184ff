// How an output is compared with the reference answer, the same rule in a package's checker and
// in the judge's output validator. By default, as judges compare: tokens regardless of the
// amount and kind of white space between them, letters regardless of case. A problem may
// declare `space_change_sensitive` (lines compared whole, blanks included; a line end is LF or
// CR LF and the last one may be left out) and `case_sensitive` (bytes compared exactly).
// Both texts are read as streams: memory stays bounded and time is linear in their sizes.
// Standard library only, C++17.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "judging/judgement.hpp"
#include "judging/reader.hpp"
#include "judging/text.hpp"

namespace judge {

struct Comparison {
  bool case_sensitive = false;
  bool space_change_sensitive = false;
};

inline constexpr Comparison judges_default{};
inline constexpr Comparison exact_lines{true, true};

// The flags as judges name them in output_validator_args.
inline std::vector<std::string> comparison_args(const Comparison& how) {
  std::vector<std::string> args;
  if (how.case_sensitive) args.push_back("case_sensitive");
  if (how.space_change_sensitive) args.push_back("space_change_sensitive");
  return args;
}

// `how` with the flags named among `args` added; other arguments are not about comparison.
inline Comparison with_args(Comparison how, const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    if (arg == "case_sensitive") how.case_sensitive = true;
    if (arg == "space_change_sensitive") how.space_change_sensitive = true;
  }
  return how;
}

namespace detail {

inline char folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool same(std::string_view got, std::string_view expected, bool case_sensitive) {
  if (got.size() != expected.size()) return false;
  if (case_sensitive) return got == expected;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (folded(got[i]) != folded(expected[i])) return false;
  return true;
}

inline std::string counted(std::size_t count, const char* unit) {
  return std::to_string(count) + " " + unit + (count == 1 ? " matches" : "s match");
}

// Reads the next item (a token, or a line with its line end) of a reader; `keep` bounds what
// is kept of it. Returns false at the end of the text.
inline bool next_item(Reader& in, bool lines, std::size_t keep, std::string& item) {
  if (!lines) in.skip_whitespace();
  if (in.at_end()) return false;
  if (lines) {
    item = in.rest_of_line(keep);
    if (in.at_line_end()) in.line_end();
  } else {
    item = in.token("a token", keep);
  }
  return true;
}

}  // namespace detail

// The output against the answer; a wrong answer names the first item that differs.
inline Judgement compare_output(Reader& output, Reader& answer, const Comparison& how) {
  const bool lines = how.space_change_sensitive;
  const char* unit = lines ? "line" : "token";
  std::string expected, got;
  for (std::size_t i = 1;; ++i) {
    const bool more_expected = detail::next_item(answer, lines, Reader::default_keep, expected);
    if (more_expected && answer.last_cut())
      answer.fault(std::string("a ") + unit + " longer than the checker keeps");
    // One byte more than the expected item shows that a longer one differs.
    const bool more_got = detail::next_item(output, lines, expected.size() + 41, got);
    const std::string where = std::string(unit) + " " + std::to_string(i) + ": expected ";
    if (!more_expected && !more_got) return {accepted, detail::counted(i - 1, unit)};
    if (!more_got) return {wrong_answer, where + shown(expected) + ", found the end of the output"};
    if (!more_expected) return {wrong_answer, where + "the end of the output, found " + shown(got)};
    if (output.last_cut() || !detail::same(got, expected, how.case_sensitive))
      return {wrong_answer, where + shown(expected) + ", found " + shown(got)};
  }
}

// The same for texts in memory, with either line end in both.
inline Judgement compare_texts(std::string_view output, std::string_view answer,
                               const Comparison& how) {
  Reader out(output, Role::output, LineEnds::lf_or_crlf);
  Reader ans(answer, Role::answer, LineEnds::lf_or_crlf);
  return compare_output(out, ans, how);
}

// Line by line, byte for byte within a line. A line end is "\n" or "\r\n", so an output with
// either style, with or without its last line end, matches; a blank at a line's end, a bare
// '\r' or a missing empty last line (whose line end is what makes it a line) is a difference.
inline Judgement compare_lines(std::string_view output, std::string_view answer) {
  return compare_texts(output, answer, exact_lines);
}

// Token by token, each exactly; any amount and kind of whitespace separates tokens.
inline Judgement compare_tokens(std::string_view output, std::string_view answer) {
  return compare_texts(output, answer, Comparison{true, false});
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
