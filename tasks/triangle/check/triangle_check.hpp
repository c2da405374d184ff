// The checker core of the triangle task: the reference answer is one verdict word, YES or NO,
// and the output is compared with it as judges compare by default (tokens whatever the white
// space, letters whatever their case), so the exported problem needs no checker of its own.
// Constant work beyond reading the output. C++17.
#pragma once

#include <string>

#include "judging/checker.hpp"

namespace triangle_check {

inline const judge::CheckerRules rules{judge::judges_default};

inline judge::Judgement check(judge::Streams& s) {
  s.answer.skip_whitespace();
  const std::string expected = s.answer.one_of("YES|NO", "YES or NO");
  s.answer.only_whitespace_left();
  return judge::compare_with(s, expected);
}

}  // namespace triangle_check
