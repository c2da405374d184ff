// The judge's side of the exported pawns problems, one for each input layout: the input
// validator (the statement's strict reading of a test) and the output validator (the pawns
// checker's core). The layout is fixed by each problem's main, never guessed. Standard C++17
// only. Validating is linear in the test; judging is linear in the output plus n * m.
#pragma once

#include "judging/checker.hpp"
#include "judging/validator.hpp"
#include "tasks/pawns/check/pawns_check.hpp"
#include "tasks/pawns/format.hpp"

namespace pawns {

// `input_validator < test`: exit 42 valid, 43 not.
inline int validate_input(Layout layout) {
  return judge::input_validator_main([layout](judge::Reader& in) { read_test(in, layout); });
}

// `output_validator input answer feedback_dir < output`: exit 42 accepted, 43 wrong answer, the
// reason in judgemessage.txt. The output is compared as judges compare by default: tokens
// regardless of white space, letters regardless of case.
inline int judge_output(int argc, char** argv, Layout layout) {
  const judge::CheckerRules rules{judge::judges_default, judge::wrong_answer};
  return judge::output_validator_main(
      argc, argv, rules, [layout](judge::Streams& streams) { return check(streams, layout); });
}

}  // namespace pawns
