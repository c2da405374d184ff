// Test generator of the pawns task. Boards keep the limits all solvers share (n, m at most 108,
// k + m at most 1200) and have a pawn in every column. Kinds:
//   board N M K        K pieces on random cells of rows 2..N (N, M 1 to 108; K at most the
//                      cells of rows 2..N and 1200 - M)
//   clearable N M S    S (0 to 10^7) random legal moves of the pawns from an empty board,
//                      where every diagonal move leaves a piece on its target cell: replaying
//                      the moves clears the board, and with many captures the pieces form long
//                      chains (N, M 1 to 108)
//   random SIZE        a small board of either kind, for stress tests (SIZE 1 or more)
// In the four-number layout the pawns are listed in a random order. O(n * m + S) time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "judging/random.hpp"
#include "tasks/pawns/format.hpp"

namespace pawns_gen {

using pawns::max_points;
using pawns::max_side;
inline constexpr std::int64_t max_steps = 10'000'000;

inline pawns::BoardInput empty_board(std::int64_t n, std::int64_t m) {
  pawns::BoardInput board;
  board.n = static_cast<int>(std::clamp<std::int64_t>(n, 1, max_side));
  board.m = static_cast<int>(std::clamp<std::int64_t>(m, 1, max_side));
  for (int c = 1; c <= board.m; ++c) board.pawn_columns.push_back(c);
  return board;
}

inline pawns::BoardInput random_pieces(TestRandom& r, std::int64_t n, std::int64_t m,
                                       std::int64_t k) {
  auto board = empty_board(n, m);
  std::vector<pawns::Cell> cells;
  for (int row = 2; row <= board.n; ++row)
    for (int column = 1; column <= board.m; ++column) cells.push_back({row, column});
  r.shuffle(cells);
  const auto most =
      std::min<std::int64_t>(static_cast<std::int64_t>(cells.size()), max_points - board.m);
  cells.resize(static_cast<std::size_t>(std::clamp<std::int64_t>(k, 0, most)));
  board.pieces = cells;
  return board;
}

inline pawns::BoardInput clearable(TestRandom& r, std::int64_t n, std::int64_t m,
                                   std::int64_t steps, int capture_percent) {
  auto board = empty_board(n, m);
  const auto index = [&](int row, int column) {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(board.m) +
           static_cast<std::size_t>(column - 1);
  };
  std::vector<bool> visited(static_cast<std::size_t>(board.n) * static_cast<std::size_t>(board.m),
                            false),
      pawn = visited;
  std::vector<int> row_of(static_cast<std::size_t>(board.m) + 1, 1), column_of = row_of;
  for (int c = 1; c <= board.m; ++c) {
    column_of[static_cast<std::size_t>(c)] = c;
    visited[index(1, c)] = pawn[index(1, c)] = true;
  }
  for (std::int64_t s = 0;
       s < steps && static_cast<std::int64_t>(board.pieces.size()) + board.m < max_points; ++s) {
    const auto i = static_cast<std::size_t>(r.between(1, board.m));
    const int row = row_of[i], column = column_of[i];
    if (row == board.n) continue;
    // A capture needs a cell that no pawn has stood on, so the piece left there cannot block
    // an earlier forward move of the replay.
    int target = column;
    if (r.chance(capture_percent)) {
      const int side = r.chance(50) ? 1 : -1;
      for (const int t : {column + side, column - side})
        if (t >= 1 && t <= board.m && !visited[index(row + 1, t)]) {
          target = t;
          break;
        }
    }
    if (target == column && pawn[index(row + 1, column)]) continue;
    if (target != column) board.pieces.push_back({row + 1, target});
    pawn[index(row, column)] = false;
    pawn[index(row + 1, target)] = visited[index(row + 1, target)] = true;
    row_of[i] = row + 1;
    column_of[i] = target;
  }
  r.shuffle(board.pieces);
  return board;
}

// A small board of either kind, for stress tests: up to SIZE + 2 rows and columns, held to the
// task's 108; any SIZE from 1 up, so a growing SIZE keeps giving boards of the largest sizes.
inline pawns::BoardInput random_board(TestRandom& r, std::int64_t size) {
  const std::int64_t clamped = std::clamp<std::int64_t>(size, 1, max_side);
  const std::int64_t n = r.between(2, clamped + 2), m = r.between(2, clamped + 2);
  if (r.chance(50)) return random_pieces(r, n, m, r.between(0, n * m / 2));
  return clearable(r, n, m, r.between(0, 3 * n * m), static_cast<int>(r.between(30, 100)));
}

}  // namespace pawns_gen
