// The rules of play of the pawns task: a replayer that checks a written answer move by move
// and that the board ends clear (the checker and the tests use it), and a search over all
// positions that decides whether a small board can be cleared (tests only).
// Replay: O(n * m + moves). Search: exponential, small boards only.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "tasks/pawns/board_input.hpp"

namespace pawns::rules {

struct VerdictWords {
  std::string_view yes, no;
};
inline constexpr VerdictWords mixed_case{"Yes", "No"};  // board_sol_a, board_sol_c, board_sol_d
inline constexpr VerdictWords upper_case{"YES", "NO"};  // board_sol_b, board_sol_e

enum class Square : char { empty = '.', pawn = 'p', piece = 'x' };

// Rows 1..n and columns 1..m, as in pawns.in.
struct Position {
  int n = 0, m = 0;
  std::string squares;  // row by row, one Square per cell; also the search's key

  bool inside(int row, int column) const {
    return row >= 1 && row <= n && column >= 1 && column <= m;
  }
  Square at(int row, int column) const {
    return static_cast<Square>(squares[index(row, column)]);
  }
  void set(int row, int column, Square s) { squares[index(row, column)] = static_cast<char>(s); }
  bool clear() const { return squares.find(static_cast<char>(Square::piece)) == std::string::npos; }

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(m) +
           static_cast<std::size_t>(column - 1);
  }
};

// Throws std::invalid_argument when the board breaks the task's guarantees (a cell outside
// the board or two things on one cell): such a board has no rules to replay against.
inline Position start_position(const BoardInput& board) {
  if (board.n < 1 || board.m < 1) {
    if (board.pieces.empty() && board.pawn_columns.empty()) return Position{0, 0, ""};
    throw std::invalid_argument("empty board with pawns or pieces");
  }
  Position p{board.n, board.m,
             std::string(static_cast<std::size_t>(board.n) * static_cast<std::size_t>(board.m),
                         static_cast<char>(Square::empty))};
  const auto place = [&](int row, int column, Square s) {
    if (!p.inside(row, column) || p.at(row, column) != Square::empty)
      throw std::invalid_argument("cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                  ") is outside the board or taken twice");
    p.set(row, column, s);
  };
  for (int column : board.pawn_columns) place(1, column, Square::pawn);
  for (const Cell& c : board.pieces) place(c.row, c.column, Square::piece);
  return p;
}

// Makes one move of the pawn at (row, column); returns why it is not allowed, or "".
inline std::string apply_move(Position& p, int row, int column, char letter) {
  const std::string move = std::to_string(row) + " " + std::to_string(column) + " " + letter;
  if (!p.inside(row, column) || p.at(row, column) != Square::pawn) return move + ": no own pawn there";
  int target = column;
  switch (letter) {
    case 'F': break;
    case 'R': target = column + 1; break;
    case 'L': target = column - 1; break;
    default: return move + ": unknown letter";
  }
  if (!p.inside(row + 1, target)) return move + ": leaves the board";
  const Square there = p.at(row + 1, target);
  if (letter == 'F' && there != Square::empty) return move + ": forward into a taken cell";
  if (letter != 'F' && there != Square::piece) return move + ": capture without a piece";
  p.set(row, column, Square::empty);
  p.set(row + 1, target, Square::pawn);
  return "";
}

struct Checked {
  bool positive = false;
  std::size_t moves = 0;
  std::string fault;  // empty: well formed, and a positive answer replays legally to a clear board
};

namespace detail {

// A decimal number with an optional minus sign, then exactly `end`.
inline bool take_number(std::string_view& text, char end, long long& value) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  const std::size_t first_digit = i;
  value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first_digit < 12)
    value = value * 10 + (text[i++] - '0');
  if (i == first_digit || i >= text.size() || text[i] != end) return false;
  if (negative) value = -value;
  text.remove_prefix(i + 1);
  return true;
}

}  // namespace detail

// Checks the bytes of pawns.out. A negative answer is the word alone or with one line end
// (solvers differ there; exact bytes are checked elsewhere).
inline Checked check_answer(const BoardInput& board, std::string_view answer, VerdictWords words) {
  Checked result;
  if (answer == words.no || answer == std::string(words.no) + "\n") return result;
  const std::string head = std::string(words.yes) + "\n";
  if (answer.substr(0, head.size()) != head) {
    result.fault = "answer starts with neither verdict";
    return result;
  }
  result.positive = true;
  std::string_view rest = answer.substr(head.size());
  long long count = 0;
  if (!detail::take_number(rest, '\n', count)) {
    result.fault = "no move count line";
    return result;
  }
  Position p = start_position(board);
  while (!rest.empty()) {
    long long row = 0, column = 0;
    if (!detail::take_number(rest, ' ', row) || !detail::take_number(rest, ' ', column) ||
        rest.size() < 2 || rest[1] != '\n') {
      result.fault = "move line " + std::to_string(result.moves + 1) + " is malformed";
      return result;
    }
    const char letter = rest[0];
    rest.remove_prefix(2);
    ++result.moves;
    if (row < 1 || row > board.n || column < 1 || column > board.m) {
      result.fault = "move " + std::to_string(result.moves) + " starts outside the board";
      return result;
    }
    const std::string why = apply_move(p, static_cast<int>(row), static_cast<int>(column), letter);
    if (!why.empty()) {
      result.fault = "move " + std::to_string(result.moves) + " (" + why + ")";
      return result;
    }
  }
  if (count != static_cast<long long>(result.moves))
    result.fault = "count " + std::to_string(count) + " but " + std::to_string(result.moves) + " moves";
  else if (!p.clear())
    result.fault = "pieces left after the last move";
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
