// Checker of the triangle task: the answer is one verdict word, "YES" or "NO", with at most one
// line end after it ("\n" or "\r\n"); the program's verdict must equal the reference's.
// Constant work beyond reading the two answers. C++17.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "judging/judgement.hpp"
#include "judging/reader.hpp"

namespace triangle_check {

// The verdict word of a well-formed answer; a ReadFault otherwise.
inline std::string_view verdict_of(std::string_view answer) {
  judge::Reader in(answer, judge::LineEnds::lf_or_crlf);
  const std::string_view word = in.one_of("YES|NO", "YES or NO");
  if (!in.at_end()) in.line_end();
  in.end();
  return word;
}

inline judge::Judgement check(std::string_view output, std::string_view answer) {
  std::string_view expected, got;
  try {
    expected = verdict_of(answer);
  } catch (const judge::ReadFault& fault) {
    return {judge::checker_failure, std::string("reference answer: ") + fault.what()};
  }
  try {
    got = verdict_of(output);
  } catch (const judge::ReadFault& fault) {
    if (output.empty()) return {judge::presentation_error, "empty output"};
    return {judge::presentation_error, fault.what()};
  }
  if (got != expected)
    return {judge::wrong_answer,
            "expected " + std::string(expected) + ", found " + std::string(got)};
  return {judge::accepted, "verdict " + std::string(got)};
}

}  // namespace triangle_check
