// The checker core of the solving task: the reference answer is one number, and the output is
// compared with it as judges compare by default (tokens whatever the white space), so the
// exported problem needs no checker of its own. Constant work beyond reading the output. C++17.
#pragma once

#include <string>

#include "judging/checker.hpp"
#include "tasks/solving/format.hpp"

namespace solving_check {

inline const judge::CheckerRules rules{judge::judges_default};

inline judge::Judgement check(judge::Streams& s) {
  s.answer.skip_whitespace();
  const std::int64_t solved = s.answer.integer(0, solving_format::max_tasks, "the count");
  s.answer.only_whitespace_left();
  return judge::compare_with(s, std::to_string(solved));
}

}  // namespace solving_check
