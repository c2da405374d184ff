// The greedy move method of board_sol_e: passes over the pawns in input order, where the first
// pawn that can move (capture right, capture left, forward, in this order) makes one move and
// ends the pass; passes go on until one makes no move. O(p) per move, at most p * n moves.
// Answers "NO" for many boards that can be cleared.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/board_moves.hpp"

namespace pawns::board_sol_e {

// A 200 by 200 board and tables of 2000 pawns. Moves probe one row up and one column to each
// side without looking at n or m, so every pawn and piece must lie in rows and columns 1 to 198.
inline constexpr int board_size = 200;
inline constexpr int pawn_table_size = 2000;

// m is not used: only the table bounds matter for the cells.
inline constexpr Limits limits = [] {
  Limits l;
  l.max_rows = board_size - 2;
  l.max_columns = board_size - 2;
  l.max_pawns = pawn_table_size;
  l.cells_inside_board = false;
  return l;
}();

// Board codes.
enum : std::int32_t { empty_cell = 0, piece_cell = 1, pawn_cell = 2 };

inline BoardAnswer move_greedily(const BoardInput& input) {
  const int n = input.n;
  using Board = std::array<std::array<std::int32_t, board_size>, board_size>;
  const auto board_storage = std::make_unique<Board>();
  Board& board = *board_storage;
  std::vector<Cell> pawns;  // at most pawn_table_size, by the limits
  for (const int column : input.pawn_columns) {
    pawns.push_back({1, column});
    board[1][column] = pawn_cell;
  }
  for (const Cell& piece : input.pieces) board[piece.row][piece.column] = piece_cell;
  int pieces_left = static_cast<int>(input.pieces.size());

  BoardAnswer outcome;
  const auto move = [&](Cell& pawn, int side, char letter) {
    outcome.moves.push_back({pawn.row, pawn.column, letter});
    board[pawn.row][pawn.column] = empty_cell;
    pawn = {pawn.row + 1, pawn.column + side};
    board[pawn.row][pawn.column] = pawn_cell;
  };
  for (bool moved = true; moved;) {
    moved = false;
    for (Cell& pawn : pawns) {
      const int r = pawn.row, c = pawn.column;
      if (board[r + 1][c + 1] == piece_cell) {
        --pieces_left;
        move(pawn, +1, 'R');
      } else if (board[r + 1][c - 1] == piece_cell) {
        --pieces_left;
        move(pawn, -1, 'L');
      } else if (r < n && board[r + 1][c] == empty_cell) {
        move(pawn, 0, 'F');
      } else {
        continue;
      }
      moved = true;
      break;
    }
  }
  outcome.cleared = pieces_left <= 0;
  if (!outcome.cleared) outcome.moves.clear();
  return outcome;
}

// "YES", the number of moves and the moves, or "NO"; both verdicts end with a line end.
inline int solve(std::istream& in, std::ostream& out) {
  write_answer(out, move_greedily(read_four_number_form(in, limits)), "YES", "NO\n");
  return 0;
}

}  // namespace pawns::board_sol_e
