// The one reader of a pawns answer, and its judgement on its own: the verdict word ("Yes" or
// "YES", "No" or "NO"), and after a positive one the move count and one "row column letter"
// line per move, single blanks between; lines end in LF or CR LF and the last line end may be
// missing. A positive answer must replay legally, list as many moves as its count says and
// clear the board. Linear in the answer and the board. C++17.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "judging/judgement.hpp"
#include "judging/reader.hpp"
#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/check/pawns_replay.hpp"

namespace pawns {

struct Answer {
  std::string word;  // as written
  bool positive = false;
  std::int64_t count = 0;  // the count line of a positive answer
  std::vector<rules::Move> moves;
};

inline constexpr std::string_view verdict_words = "Yes|YES|No|NO";

// Throws judge::ReadFault at the first fault of form.
inline Answer read_answer(std::string_view text) {
  constexpr std::int64_t most = 999'999'999'999'999'999;  // any number of 18 digits
  judge::Reader in(text, judge::LineEnds::lf_or_crlf);
  Answer answer;
  answer.word = std::string(in.one_of(verdict_words, "Yes, YES, No or NO"));
  answer.positive = answer.word == "Yes" || answer.word == "YES";
  if (!answer.positive) {
    if (!in.at_end()) in.line_end();
    in.end();
    return answer;
  }
  in.line_end();
  answer.count = in.integer(0, most, "the move count");
  if (!in.at_end()) in.line_end();
  while (!in.at_end()) {
    rules::Move move;
    move.row =
        in.integer(-most, most, "the row of move " + std::to_string(answer.moves.size() + 1));
    in.blank();
    move.column = in.integer(-most, most, "a column");
    in.blank();
    move.letter = in.one_of("F|R|L", "F, R or L")[0];
    answer.moves.push_back(move);
    if (!in.at_end()) in.line_end();
  }
  return answer;
}

// The answer judged on the board alone: a fault of form is a presentation error; an illegal
// move, a count that disagrees with the moves, or pieces left is a wrong answer.
inline judge::Judgement judge_answer(const BoardInput& board, const Answer& answer) {
  if (!answer.positive) return {judge::accepted, "the answer says the board cannot be cleared"};
  rules::Position end;
  const std::string illegal = rules::replay(board, answer.moves, end);
  if (!illegal.empty()) return {judge::wrong_answer, illegal};
  const auto listed = static_cast<std::int64_t>(answer.moves.size());
  if (answer.count != listed)
    return {judge::wrong_answer, "the move count says " + std::to_string(answer.count) + ", but " +
                                     std::to_string(listed) + " moves follow"};
  if (!end.clear())
    return {judge::wrong_answer, "the board is not cleared: " + std::to_string(end.pieces_left()) +
                                     " opponent pieces are left"};
  return {judge::accepted, "the board is cleared in " + std::to_string(listed) + " moves"};
}

inline judge::Judgement judge_answer(const BoardInput& board, std::string_view text) {
  try {
    return judge_answer(board, read_answer(text));
  } catch (const judge::ReadFault& fault) {
    return {judge::presentation_error, text.empty() ? "empty output" : fault.what()};
  }
}

}  // namespace pawns
