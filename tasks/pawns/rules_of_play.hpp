// The rules of play of the pawns task as the tests and the fuzz target use them: a solver's
// answer checked with the one answer reader and the one replay of moves (which the checker
// uses too) and, beyond them, held to the solver's own bytes; and a search over all positions
// that decides whether a small board can be cleared.
// Check: O(n * m + moves). Search: exponential, small boards only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "judging/reader.hpp"
#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/check/pawns_answer.hpp"
#include "tasks/pawns/check/pawns_replay.hpp"

namespace pawns::rules {

struct VerdictWords {
  std::string_view yes, no;
};
inline constexpr VerdictWords mixed_case{"Yes", "No"};  // board_sol_a, board_sol_c, board_sol_d
inline constexpr VerdictWords upper_case{"YES", "NO"};  // board_sol_b, board_sol_e

struct Checked {
  bool positive = false;
  std::size_t moves = 0;
  std::string fault;  // empty: well formed, and a positive answer replays legally to a clear board
};

// A solver's answer exactly as the solvers write it: `words`, LF line ends, a line end after
// every line of a positive answer, and a negative one with or without its line end.
inline std::string solver_form(const Answer& answer, VerdictWords words) {
  if (!answer.positive) return std::string(words.no);
  std::string out = std::string(words.yes) + "\n" + std::to_string(answer.count) + "\n";
  for (const Move& move : answer.moves)
    out += std::to_string(move.row) + " " + std::to_string(move.column) + " " + move.letter + "\n";
  return out;
}

// Checks the bytes of pawns.out: read by the one answer reader, judged on the board as the
// checker judges it, and written in the solver's own form.
inline Checked check_answer(const BoardInput& board, std::string_view text, VerdictWords words) {
  Checked result;
  Answer answer;
  try {
    judge::Reader in(text, judge::Role::output);
    answer = read_answer(in, board);
  } catch (const judge::ReadFault& fault) {
    result.fault = std::string("not an answer: ") + fault.what();
    return result;
  }
  result.positive = answer.positive;
  result.moves = answer.moves.size();
  const judge::Judgement judgement = judge_answer(answer);
  const std::string form = solver_form(answer, words);
  if (judgement.verdict != judge::accepted)
    result.fault = judgement.reason;
  else if (text != form && !(!answer.positive && text == form + "\n"))
    result.fault = "not in the solver's own form " + judge::shown(form, 20);
  return result;
}

namespace detail {

inline bool can_clear_from(Position& p, std::unordered_set<std::string>& failed) {
  if (p.clear()) return true;
  if (failed.count(p.squares)) return false;
  for (int row = 1; row < p.n; ++row)
    for (int column = 1; column <= p.m; ++column) {
      if (p.at(row, column) != Square::pawn) continue;
      for (char letter : {'F', 'R', 'L'}) {
        Position next = p;
        if (apply_move(next, row, column, letter).empty() && can_clear_from(next, failed))
          return true;
      }
    }
  failed.insert(p.squares);
  return false;
}

}  // namespace detail

// Whether some sequence of allowed moves removes every piece. Meant for boards of a few
// dozen cells; the recursion is at most one level per move, so at most pawns * rows deep.
inline bool can_clear(const BoardInput& board) {
  Position p = start_position(board);
  std::unordered_set<std::string> failed;
  return detail::can_clear_from(p, failed);
}

}  // namespace pawns::rules
