// The greedy capture method of board_sol_d: again and again, sort the pawns (by column, the
// furthest forward first within a column) and let the first pawn that can reach a piece walk
// straight up to the row below it and take it, left side before right. The walk is checked only
// where the pawn stops. O(k * m * (n + log m)) time for k pieces; answers "No" for some boards
// that can be cleared, and can list forward moves through pieces.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/board_moves.hpp"

namespace pawns::board_sol_d {

// A 110 by 110 board and a table of 110 pawns, used from row and column 1.
inline constexpr int table_size = 110;

inline constexpr Limits limits = [] {
  Limits l;
  l.max_rows = table_size - 1;
  l.max_columns = table_size - 1;
  l.max_pawns = table_size - 1;
  return l;
}();

// Board codes: 0 empty, -1 opponent piece, i > 0 the pawn that started in column i.
inline constexpr std::int32_t piece_code = -1;

inline BoardAnswer capture_greedily(const BoardInput& input) {
  const int n = input.n, m = input.m;
  using Board = std::array<std::array<std::int32_t, table_size>, table_size>;
  const auto board_storage = std::make_unique<Board>();
  Board& board = *board_storage;
  for (const Cell& piece : input.pieces) board[piece.row][piece.column] = piece_code;
  std::array<Cell, table_size> pawns{};
  const int pawn_count = std::max(m, 0);
  for (int i = 1; i <= pawn_count; ++i) {
    board[1][i] = i;
    pawns[i - 1] = {1, i};
  }
  int pieces_left = static_cast<int>(input.pieces.size());

  BoardAnswer outcome;
  // A side is usable when the lowest piece above the pawn in the neighbouring column has the
  // cell below it in the pawn's column empty, or the pawn already stands there. The cells the
  // pawn walks through on the way are not looked at.
  const auto try_side = [&](Cell& pawn, int side, char letter) {
    const int r = pawn.row, c = pawn.column, target_column = c + side;
    int t = r;
    while (t <= n - 1 && board[t + 1][target_column] != piece_code) ++t;
    if (t > n - 1 || (t != r && board[t][c] != 0)) return false;
    for (int s = r; s < t; ++s) outcome.moves.push_back({s, c, 'F'});
    outcome.moves.push_back({t, c, letter});
    board[t + 1][target_column] = board[r][c];
    board[r][c] = 0;
    --pieces_left;
    pawn = {t + 1, target_column};
    return true;
  };

  // Column, then row from the largest: no two pawns share a cell, so this order is total and
  // any sort gives the same table.
  const auto sorted_before = [](const Cell& a, const Cell& b) {
    return a.column != b.column ? a.column < b.column : a.row > b.row;
  };
  for (bool moved = true; moved;) {
    moved = false;
    std::sort(pawns.begin(), pawns.begin() + pawn_count, sorted_before);
    for (int i = 0; i < pawn_count && !moved; ++i) {
      Cell& pawn = pawns[i];
      if (pawn.row >= n) continue;
      moved = (pawn.column > 1 && try_side(pawn, -1, 'L')) ||
              (pawn.column < m && try_side(pawn, +1, 'R'));
    }
  }
  outcome.cleared = !(pieces_left > 0);
  if (!outcome.cleared) outcome.moves.clear();
  return outcome;
}

// "Yes", the number of moves and the moves, or "No"; both verdicts end with a line end.
inline int solve(std::istream& in, std::ostream& out) {
  write_answer(out, capture_greedily(read_three_number_form(in, limits)), "Yes", "No\n");
  return 0;
}

}  // namespace pawns::board_sol_d
