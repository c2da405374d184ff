// Checker of the pawns task: reads the program's answer with the one answer reader, replays its
// moves under the rules of play and accepts any legal sequence that clears the board when the
// reference says the board can be cleared. Only the reference's verdict word is read. Linear in
// the answer and the board. C++17.
#pragma once

#include <string>
#include <string_view>

#include "judging/judgement.hpp"
#include "judging/reader.hpp"
#include "tasks/pawns/check/pawns_answer.hpp"

namespace pawns_check {

inline judge::Judgement check(const pawns::BoardInput& test, std::string_view output,
                              std::string_view answer) {
  bool expected = false;
  try {
    judge::Reader reference(answer);
    const std::string_view word = reference.one_of(pawns::verdict_words, "Yes, YES, No or NO");
    expected = word == "Yes" || word == "YES";
  } catch (const judge::ReadFault& fault) {
    return {judge::checker_failure, std::string("reference answer: ") + fault.what()};
  }
  pawns::Answer got;
  try {
    got = pawns::read_answer(output);
  } catch (const judge::ReadFault& fault) {
    return {judge::presentation_error, output.empty() ? "empty output" : fault.what()};
  }
  judge::Judgement judgement = pawns::judge_answer(test, got);
  if (judgement.verdict != judge::accepted) return judgement;
  if (!got.positive && expected)
    return {judge::wrong_answer, "the board can be cleared, the answer says it cannot"};
  if (got.positive && !expected)
    return {judge::checker_failure,
            "the moves clear the board, but the reference says it cannot be cleared"};
  return judgement;
}

}  // namespace pawns_check
