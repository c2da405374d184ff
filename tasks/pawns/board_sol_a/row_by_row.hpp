// board_sol_a: every piece gets its own departure point (a pawn's starting cell or the cell of
// a piece below in a neighbour column) by Kuhn's matching; the pieces are then taken row by row,
// each by the highest pawn below it in the column its partner stands in.
// Cost: O(k * (k + m)) edges, O(k * edges) matching, O(n * m) board; each output line is flushed.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/board_moves.hpp"
#include "tasks/pawns/departure_points.hpp"
#include "tasks/pawns/kuhn_matching.hpp"

namespace pawns::board_sol_a {

// 1200 entries hold the pieces and the pawns' starting cells; the board grows to n by m, capped
// at the cells of a square board as wide as those tables allow, which keeps memory and the
// number of written moves (at most one per cell) bounded.
inline constexpr Limits limits = [] {
  Limits l;
  l.max_cells = 1200 * 1200;
  l.max_points = 1200;
  return l;
}();

// Board codes.
inline constexpr unsigned char empty = 0, own_pawn = 1, taken_from_left = 2, taken_from_right = 3;

// The board is n rows of m codes, row after row.
inline std::size_t cell_index(int row, int column, int m) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(m) +
         static_cast<std::size_t>(column);
}

// Points 0..k-1: the pieces in input order; k..k+m-1: the starting cells of columns 1..m.
// Rows and columns are 0-based here: row 0 is the own side.
inline std::vector<Cell> points_of(const BoardInput& input) {
  std::vector<Cell> points;
  for (const Cell& c : input.pieces) points.push_back(Cell{c.row - 1, c.column - 1});
  for (int j = 0; j < input.m; ++j) points.push_back(Cell{0, j});
  return points;
}

// The moves: takes the pieces row by row, lowest row first and left to right in a row, each by
// the nearest pawn below in its source column. Throws InputError if a piece finds no pawn, which
// a complete matching rules out unless two pieces share a cell.
inline std::vector<Move> take_row_by_row(std::vector<unsigned char>& board, int n, int m) {
  const auto cell = [&](int row, int column) -> unsigned char& {
    return board[cell_index(row, column, m)];
  };
  std::vector<Move> moves;
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      const unsigned char code = cell(i, j);
      if (code == empty || code == own_pawn) continue;
      const int s = code == taken_from_left ? j - 1 : j + 1;
      int q = i - 1;
      while (q >= 0 && s >= 0 && s < m && cell(q, s) != own_pawn) --q;
      if (q < 0 || s < 0 || s >= m)
        throw InputError("no own pawn below row " + std::to_string(i + 1) + " in column " +
                         std::to_string(s + 1) + " to take the piece at (" + std::to_string(i + 1) +
                         ", " + std::to_string(j + 1) + "); two pieces on one cell?");
      cell(q, s) = empty;
      cell(i, j) = own_pawn;
      for (int r = q; r <= i - 2; ++r) moves.push_back(Move{r + 1, s + 1, 'F'});
      moves.push_back(Move{i, s + 1, code == taken_from_left ? 'R' : 'L'});
    }
  return moves;
}

// Writes one line and flushes it, as every line of this solver's answer is.
inline void write_line(std::ostream& out, const std::string& line) {
  out << line << '\n' << std::flush;
}

inline int solve(std::istream& in, std::ostream& out) {
  const BoardInput input = read_three_number_form(in, limits);
  const int k = static_cast<int>(input.pieces.size());
  const int m = input.m > 0 ? input.m : 0;
  const int n = m > 0 && input.n > 0 ? input.n : 0;  // a board without columns has no cells

  const std::vector<Cell> points = points_of(input);
  std::vector<unsigned char> board(cell_index(n, 0, m), empty);
  for (int j = 0; j < m && n > 0; ++j) board[cell_index(0, j, m)] = own_pawn;
  for (std::size_t u = 0; u < input.pieces.size(); ++u)
    board[cell_index(points[u].row, points[u].column, m)] = taken_from_right;

  const auto candidates = neighbour_lists(points, static_cast<std::size_t>(k), Look::below);
  KuhnMatching matching(candidates, points.size());
  for (int u = 0; u < k; ++u) matching.search_from(u);

  int matched = 0;
  for (int owner : matching.owner()) matched += owner != -1;
  if (matched != k) {
    out << "No" << std::flush;
    return 0;
  }

  // Labels: a piece whose partner stands in the column to its left is taken by an R move.
  for (std::size_t v = 0; v < points.size(); ++v) {
    const int u = matching.owner()[v];
    if (u == -1) continue;
    const Cell piece = points[static_cast<std::size_t>(u)];
    if (points[v].column + 1 == piece.column)
      board[cell_index(piece.row, piece.column, m)] = taken_from_left;
  }

  // The moves are collected first so the count can lead them.
  const std::vector<Move> moves = take_row_by_row(board, n, m);
  write_line(out, "Yes");
  write_line(out, std::to_string(moves.size()));
  for (const Move& move : moves)
    write_line(out,
               std::to_string(move.row) + ' ' + std::to_string(move.column) + ' ' + move.letter);
  return 0;
}

}  // namespace pawns::board_sol_a
