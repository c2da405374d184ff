// The rules of play of the pawns task as one replay of moves: the starting position of a board
// and one move of a pawn (forward to an empty cell, or diagonally forward onto a piece, taking
// it). The answer reader replays every answer through it, for the checker, the drawing program,
// the tests and the fuzz target alike. O(n * m) to start, O(1) a move. C++17.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tasks/pawns/board_input.hpp"

namespace pawns {

namespace rules {

// One move of an answer: the pawn's cell before the move and the letter F, R or L.
struct Move {
  std::int64_t row = 0, column = 0;
  char letter = 'F';
};

enum class Square : char { empty = '.', pawn = 'p', piece = 'x' };

// Rows 1..n and columns 1..m, as in pawns.in.
struct Position {
  int n = 0, m = 0;
  std::string squares;  // row by row, one Square per cell; also the search's key

  bool inside(std::int64_t row, std::int64_t column) const {
    return row >= 1 && row <= n && column >= 1 && column <= m;
  }
  Square at(std::int64_t row, std::int64_t column) const {
    return static_cast<Square>(squares[index(row, column)]);
  }
  void set(std::int64_t row, std::int64_t column, Square s) {
    squares[index(row, column)] = static_cast<char>(s);
  }
  bool clear() const { return squares.find(static_cast<char>(Square::piece)) == std::string::npos; }
  std::size_t pieces_left() const {
    return static_cast<std::size_t>(
        std::count(squares.begin(), squares.end(), static_cast<char>(Square::piece)));
  }

 private:
  std::size_t index(std::int64_t row, std::int64_t column) const {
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
inline std::string apply_move(Position& p, std::int64_t row, std::int64_t column, char letter) {
  const std::string move = std::to_string(row) + " " + std::to_string(column) + " " + letter;
  if (!p.inside(row, column) || p.at(row, column) != Square::pawn)
    return move + ": no own pawn there";
  std::int64_t target = column;
  switch (letter) {
    case 'F':
      break;
    case 'R':
      target = column + 1;
      break;
    case 'L':
      target = column - 1;
      break;
    default:
      return move + ": unknown letter";
  }
  if (!p.inside(row + 1, target)) return move + ": leaves the board";
  const Square there = p.at(row + 1, target);
  if (letter == 'F' && there != Square::empty) return move + ": forward into a taken cell";
  if (letter != 'F' && there != Square::piece) return move + ": capture without a piece";
  p.set(row, column, Square::empty);
  p.set(row + 1, target, Square::pawn);
  return "";
}

}  // namespace rules
}  // namespace pawns
