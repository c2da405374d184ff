// Crowded three-number boards at the solvers' table limits, for tests and benchmarks.
// Both are seeded and reproducible. O(n * m) to build.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/format.hpp"

namespace pawns::boards {

inline std::string three_number_text(int n, int m, const std::vector<Cell>& cells) {
  BoardInput board{n, m, {}, cells};
  for (int column = 1; column <= m; ++column) board.pawn_columns.push_back(column);
  return write_test(board, Layout::three);
}

// Pieces on every cell of pairs of columns from the left, rows 2 up, until k are placed (k
// even). Both pawns of a pair zigzag up through the pair, so the board can always be cleared,
// and the matching's augmenting paths run through long chains of pieces. Input order shuffled.
inline std::string full_column_pairs(int n, int m, int k, unsigned seed) {
  std::vector<Cell> cells;
  for (int column = 1; column + 1 <= m; column += 2)
    for (int row = 2; row <= n && static_cast<int>(cells.size()) + 2 <= k; ++row) {
      cells.push_back({row, column});
      cells.push_back({row, column + 1});
    }
  std::mt19937 rng(seed);
  std::shuffle(cells.begin(), cells.end(), rng);
  return three_number_text(n, m, cells);
}

// k distinct pieces on random cells of rows 2 to n.
inline std::string random_pieces(int n, int m, int k, unsigned seed) {
  std::vector<Cell> cells;
  for (int row = 2; row <= n; ++row)
    for (int column = 1; column <= m; ++column) cells.push_back({row, column});
  std::mt19937 rng(seed);
  std::shuffle(cells.begin(), cells.end(), rng);
  cells.resize(std::min(cells.size(), static_cast<std::size_t>(k)));
  return three_number_text(n, m, cells);
}

}  // namespace pawns::boards
