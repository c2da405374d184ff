// The one reader of a pawns answer and its judgement on the board alone. An answer is read by
// token, whatever white space stands between and around the tokens, and letters in any case:
// the verdict word (yes or no), and after a positive one the move count and the moves, three
// tokens each (row, column, letter F, R or L). Moves are replayed as they are read; reading
// stops at the first move the rules forbid, so an answer costs at most one move more than the
// board allows (each pawn moves at most n - 1 times). A positive answer must replay legally,
// list as many moves as its count says and clear the board. Linear in the answer plus n * m.
// C++17.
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

// Whether a word is `lower` in any letter case (`lower` in small letters).
inline bool same_word(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c =
        word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// The verdict word of an answer: true for yes, false for no; any other word is a ReadFault.
inline bool read_verdict(judge::Reader& in) {
  const std::string word(in.token("the verdict Yes or No", 20));
  if (same_word(word, "yes")) return true;
  if (same_word(word, "no")) return false;
  in.fault("line " + std::to_string(in.line()) + ": expected the verdict Yes or No, found " +
           judge::shown(word, 20));
}

struct Answer {
  bool positive = false;
  std::int64_t count = 0;          // the count of a positive answer
  std::vector<rules::Move> moves;  // as read, up to and with the first illegal one
  std::string illegal;             // the first illegal move, "move 3 (2 1 R: ...)", or ""
  rules::Position end;             // the board after the legal moves
};

// Reads an answer on `board` (a board that keeps the task's rules); throws judge::ReadFault at
// the first fault of form.
inline Answer read_answer(judge::Reader& in, const BoardInput& board) {
  constexpr std::int64_t most = 999'999'999'999'999'999;  // any number of 18 digits
  Answer answer;
  answer.end = rules::start_position(board);
  answer.positive = read_verdict(in);
  if (answer.positive) {
    answer.count = in.token_integer(0, most, "the move count");
    for (in.skip_whitespace(); answer.illegal.empty() && !in.at_end(); in.skip_whitespace()) {
      const std::string number = "move " + std::to_string(answer.moves.size() + 1);
      rules::Move move;
      move.row = in.token_integer(-most, most, "the row of " + number);
      move.column = in.token_integer(-most, most, "the column of " + number);
      const std::string letter(in.token("the letter of " + number, 20));
      if (same_word(letter, "f"))
        move.letter = 'F';
      else if (same_word(letter, "r"))
        move.letter = 'R';
      else if (same_word(letter, "l"))
        move.letter = 'L';
      else
        in.fault("line " + std::to_string(in.line()) + ": expected the letter F, R or L of " +
                 number + ", found " + judge::shown(letter, 20));
      answer.moves.push_back(move);
      const std::string why = rules::apply_move(answer.end, move.row, move.column, move.letter);
      if (!why.empty()) answer.illegal = number + " (" + why + ")";
    }
  }
  if (answer.illegal.empty()) in.only_whitespace_left();
  return answer;
}

// The answer judged on the board alone: an illegal move, a count that disagrees with the moves,
// or pieces left is a wrong answer.
inline judge::Judgement judge_answer(const Answer& answer) {
  if (!answer.positive) return {judge::accepted, "the answer says the board cannot be cleared"};
  if (!answer.illegal.empty()) return {judge::wrong_answer, answer.illegal};
  const auto listed = static_cast<std::int64_t>(answer.moves.size());
  if (answer.count != listed)
    return {judge::wrong_answer, "the move count says " + std::to_string(answer.count) + ", but " +
                                     std::to_string(listed) + " moves follow"};
  if (!answer.end.clear())
    return {judge::wrong_answer,
            "the board is not cleared: " + std::to_string(answer.end.pieces_left()) +
                " opponent pieces are left"};
  return {judge::accepted, "the board is cleared in " + std::to_string(listed) + " moves"};
}

}  // namespace pawns
