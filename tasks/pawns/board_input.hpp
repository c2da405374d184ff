// The two input layouts of pawns.in, each read into one plain BoardInput that every pawns
// solver starts from. The counts are checked against the solver's Limits before anything is
// stored, and every cell as it is read. Cost: O(n + m + p + k) time, O(p + k) memory.
#pragma once

#include <cstdint>
#include <istream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace pawns {

struct Cell {
  int row = 0;  // 1-based, as in pawns.in
  int column = 0;
};

struct BoardInput {
  int n = 0, m = 0;               // rows, columns, as read (may be 0 or negative)
  std::vector<int> pawn_columns;  // own pawns in row 1, input order (three-number form: 1..m)
  std::vector<Cell> pieces;       // opponent cells, input order
};

// What one solver's tables allow. A limit left at its default does not restrict. Counts that
// are negative mean no entries and count as 0 in every sum and product below.
struct Limits {
  static constexpr std::int64_t unlimited = std::numeric_limits<std::int64_t>::max();

  std::int64_t max_rows = unlimited;     // n
  std::int64_t max_columns = unlimited;  // m
  std::int64_t max_cells = unlimited;    // n * m
  std::int64_t max_pawns = unlimited;    // p (four-number form; the three-number form has m)
  std::int64_t max_pieces = unlimited;   // k
  std::int64_t max_points = unlimited;   // k + m (three-number form) or k + p (four-number)
  // true: every pawn and piece lies on the n by m board. false: it need only lie in the
  // solver's table, rows 1 to max_rows and columns 1 to max_columns (for a solver that
  // does not use n or m to index its board).
  bool cells_inside_board = true;
};

// Input that would index outside the solver's tables or the board. The message names the
// value and the limit, without the program's name.
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace detail {

// Formatted read of one int in file order; a value that is never read counts as 0.
inline int read_number(std::istream& in) {
  int value = 0;
  in >> value;
  return value;
}

inline std::int64_t count_of(int value) {
  return value < 0 ? 0 : value;
}

inline void check_at_most(std::int64_t value, std::int64_t limit, const std::string& what,
                          const std::string& unit) {
  if (value > limit)
    throw InputError(what + " = " + std::to_string(value) + " is more than " +
                     std::to_string(limit) + " " + unit);
}

inline void check_header(int n, int m, const Limits& limits) {
  check_at_most(n, limits.max_rows, "n", "rows");
  check_at_most(m, limits.max_columns, "m", "columns");
  check_at_most(count_of(n) * count_of(m), limits.max_cells, "n * m", "cells");
}

inline void check_cell(const BoardInput& board, const Limits& limits, Cell cell,
                       const std::string& what) {
  const std::int64_t rows = limits.cells_inside_board ? board.n : limits.max_rows;
  const std::int64_t columns = limits.cells_inside_board ? board.m : limits.max_columns;
  if (cell.row >= 1 && cell.row <= rows && cell.column >= 1 && cell.column <= columns) return;
  const std::string where =
      "(" + std::to_string(cell.row) + ", " + std::to_string(cell.column) + ")";
  if (limits.cells_inside_board)
    throw InputError(what + " at " + where + " is outside the " + std::to_string(board.n) + " by " +
                     std::to_string(board.m) + " board");
  throw InputError(what + " at " + where + " is outside rows 1 to " + std::to_string(rows) +
                   " and columns 1 to " + std::to_string(columns));
}

inline void read_pieces(std::istream& in, const Limits& limits, int k, BoardInput& board) {
  for (int i = 0; i < k; ++i) {
    Cell cell;
    cell.row = read_number(in);
    cell.column = read_number(in);
    check_cell(board, limits, cell, "piece " + std::to_string(i + 1));
    board.pieces.push_back(cell);
  }
}

}  // namespace detail

// n, m, k, then k (row, column) pairs; the own side is one pawn in every column of row 1.
inline BoardInput read_three_number_form(std::istream& in, const Limits& limits) {
  BoardInput board;
  board.n = detail::read_number(in);
  board.m = detail::read_number(in);
  const int k = detail::read_number(in);
  detail::check_header(board.n, board.m, limits);
  detail::check_at_most(detail::count_of(board.m), limits.max_pawns, "m", "pawns");
  detail::check_at_most(k, limits.max_pieces, "k", "pieces");
  detail::check_at_most(detail::count_of(k) + detail::count_of(board.m), limits.max_points, "k + m",
                        "pieces and pawns");
  for (int column = 1; column <= board.m; ++column) board.pawn_columns.push_back(column);
  detail::read_pieces(in, limits, k, board);
  return board;
}

// n, m, p, k, then p pawn columns, then k (row, column) pairs.
inline BoardInput read_four_number_form(std::istream& in, const Limits& limits) {
  BoardInput board;
  board.n = detail::read_number(in);
  board.m = detail::read_number(in);
  const int p = detail::read_number(in);
  const int k = detail::read_number(in);
  detail::check_header(board.n, board.m, limits);
  detail::check_at_most(p, limits.max_pawns, "p", "pawns");
  detail::check_at_most(k, limits.max_pieces, "k", "pieces");
  detail::check_at_most(detail::count_of(k) + detail::count_of(p), limits.max_points, "k + p",
                        "pieces and pawns");
  for (int i = 0; i < p; ++i) {
    const int column = detail::read_number(in);
    detail::check_cell(board, limits, Cell{1, column}, "pawn " + std::to_string(i + 1));
    board.pawn_columns.push_back(column);
  }
  detail::read_pieces(in, limits, k, board);
  return board;
}

}  // namespace pawns
