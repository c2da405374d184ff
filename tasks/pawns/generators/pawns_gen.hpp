// Test generator of the pawns task. Boards keep the limits all solvers share (n, m at most 108,
// k + m at most 1200) and have a pawn in every column. Kinds:
//   board N M K        K pieces on random cells of rows 2..N (N, M 1 to 108; K at most the
//                      cells of rows 2..N and 1200 - M)
//   clearable N M S    S (0 to 10^7) random legal moves of the pawns from an empty board,
//                      where every diagonal move leaves a piece on its target cell: replaying
//                      the moves clears the board, and with many captures the pieces form long
//                      chains (N, M 1 to 108)
//   crowded N M S      a stack of pawns climbs the column beside an edge of the board: pawns
//                      of the next columns join it there by captures, then every pawn of the
//                      stack goes up past its highest piece to take a piece of the edge column,
//                      which only the stack can reach, so three or more pawns (up to 30) must go
//                      up one column step; one such side, both on boards of 6 or more columns;
//                      then S random moves of the other pawns, as clearable does (N 7 to 108,
//                      or 6 on a board of 3 columns, whose middle column has two edges; M 3 to
//                      108)
//   random SIZE        a small board of the board or clearable kind, for stress tests (SIZE 1
//                      or more)
//   mixed SIZE         a small board of the board, clearable or crowded kind, for stress tests
//                      (SIZE 1 or more; a crowded board has at least the rows and columns its
//                      stack needs)
// Every board of the clearable and crowded kinds can be cleared. In the four-number layout the
// pawns are listed in a random order. O(n * m + S) time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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

// The moves of a clearing, played from a board without pieces: a diagonal move leaves a piece on
// its target, which must be a cell no pawn has stood on (so that the piece cannot block an
// earlier forward move when the moves are replayed); a forward move needs a cell without a pawn.
class Replay {
 public:
  explicit Replay(pawns::BoardInput& board)
      : board_(board),
        visited_(static_cast<std::size_t>(board.n) * static_cast<std::size_t>(board.m), false),
        pawn_(visited_) {
    for (int c = 1; c <= board.m; ++c) visited_[index(1, c)] = pawn_[index(1, c)] = true;
  }

  bool pawn(int row, int column) const { return pawn_[index(row, column)]; }
  bool visited(int row, int column) const { return visited_[index(row, column)]; }
  int pieces() const { return static_cast<int>(board_.pieces.size()); }

  // The pawn at (row, column) goes straight ahead to row `to`.
  void forward(int row, int column, int to) {
    for (int r = row; r < to; ++r) move(r, column, r + 1, column);
  }

  // The pawn at (row, column) takes the piece at (row + 1, target).
  void capture(int row, int column, int target) {
    board_.pieces.push_back({row + 1, target});
    move(row, column, row + 1, target);
  }

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(board_.m) +
           static_cast<std::size_t>(column - 1);
  }

  void move(int row, int column, int to_row, int to_column) {
    pawn_[index(row, column)] = false;
    pawn_[index(to_row, to_column)] = visited_[index(to_row, to_column)] = true;
  }

  pawns::BoardInput& board_;
  std::vector<bool> visited_, pawn_;
};

// `count` distinct rows from [low, high], in increasing order; needs count <= high - low + 1.
inline std::vector<int> rows_among(TestRandom& r, int count, int low, int high) {
  std::vector<int> rows;
  for (int row = low; row <= high; ++row) rows.push_back(row);
  r.shuffle(rows);
  rows.resize(static_cast<std::size_t>(count));
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The rows a climbing stack of p pawns needs at least, with `edges` columns to take pieces in.
inline int stack_rows(int p, int edges) {
  return p + 1 + (p + edges - 1) / edges;
}

// The most pawns a climbing stack takes: its pieces stay well within k + m <= 1200 on both sides.
inline constexpr int max_stack = 30;

// The largest climbing stack of at most `columns` pawns that n rows hold (0 when none of three).
inline int largest_stack(int n, int columns, int edges) {
  int p = std::min(columns, max_stack);
  while (p >= 3 && stack_rows(p, edges) > n) --p;
  return p >= 3 ? p : 0;
}

// A stack of p pawns (3 or more, on columns 1 to p, or m - p + 1 to m when `right`) that must
// climb one column together. Counted from the board's edge: the pawn of column 1 and those of
// columns 3 to p (each by a staircase of captures towards the edge) each take a piece of column 2
// at a row of its own, so that p pawns stand in column 2; then each of them, the highest first,
// goes up past the highest of those pieces and takes a piece of column 1 (or of column 3 on a
// board of 3 columns, whose column 2 has an edge on both sides). Column 1's pieces can be taken
// from column 2 alone, and every point of column 2 lies below them, so p pawns go up the step
// above column 2's highest piece in every clearing. Needs n >= stack_rows(p, edges).
inline void climbing_stack(TestRandom& r, Replay& play, int n, int m, int p, bool right) {
  const auto column = [&](int from_edge) { return right ? m + 1 - from_edge : from_edge; };
  const int edges = m == 3 ? 2 : 1;
  const int slack = n - stack_rows(p, edges);
  const int lower = static_cast<int>(r.between(0, slack));
  // The rows at which the joining pawns take column 2's pieces; the highest is `top`.
  const std::vector<int> joins = rows_among(r, p - 1, 2, p + lower);
  const int top = joins.back();
  play.forward(1, column(1), joins[0] - 1);
  play.capture(joins[0] - 1, column(1), column(2));
  for (int from = 3; from <= p; ++from) {
    // Straight up, then one capture a column towards the edge per row, to column 2 at its row.
    const int join = joins[static_cast<std::size_t>(from - 2)];
    int row = join - (from - 2);
    play.forward(1, column(from), row);
    for (int c = from; c > 2; --c, ++row) play.capture(row, column(c), column(c - 1));
  }
  // The pieces the stack takes above `top`: (edge, row), for each edge its rows.
  const int room = n - top - 1;
  std::vector<std::pair<int, int>> targets;
  const int first =
      edges == 1 ? p : static_cast<int>(r.between(std::max(0, p - room), std::min(p, room)));
  for (const int row : rows_among(r, first, top + 2, n)) targets.push_back({1, row});
  for (const int row : rows_among(r, p - first, top + 2, n)) targets.push_back({3, row});
  r.shuffle(targets);
  std::vector<int> stack = joins;
  stack.insert(stack.begin(), 1);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const int from = stack[stack.size() - 1 - i];
    const auto [edge, row] = targets[i];
    play.forward(from, column(2), row - 1);
    play.capture(row - 1, column(2), column(edge));
  }
}

// A board of the crowded kind: a climbing stack at one side (both sides when m >= 6, each side
// drawing up to half the columns and p from 3 to its largest), then `steps` random moves of the
// pawns of the columns between them, as clearable makes them, with captures only within those
// columns. Needs m >= 3 and n >= 7 (6 when m = 3).
inline pawns::BoardInput crowded(TestRandom& r, std::int64_t n_in, std::int64_t m_in,
                                 std::int64_t steps) {
  auto board = empty_board(n_in, m_in);
  const int n = board.n, m = board.m;
  Replay play(board);
  int low = 1, high = m;  // the columns left to the random moves
  if (m == 3) {
    climbing_stack(r, play, n, m, 3, false);
    low = high + 1;
  } else if (m < 6) {
    const int p = static_cast<int>(r.between(3, largest_stack(n, m, 1)));
    const bool right = r.chance(50);
    climbing_stack(r, play, n, m, p, right);
    if (right)
      high = m - p;
    else
      low = p + 1;
  } else {
    const int left = static_cast<int>(r.between(3, largest_stack(n, m / 2, 1)));
    const int right = static_cast<int>(r.between(3, largest_stack(n, m - left, 1)));
    climbing_stack(r, play, n, m, left, false);
    climbing_stack(r, play, n, m, right, true);
    low = left + 1;
    high = m - right;
  }
  // The random moves: as clearable's, for the pawns of columns low to high, which never leave
  // those columns.
  std::vector<int> row_of(static_cast<std::size_t>(m) + 1, 1), column_of = row_of;
  for (int c = 1; c <= m; ++c) column_of[static_cast<std::size_t>(c)] = c;
  for (std::int64_t s = 0; low <= high && s < steps && play.pieces() + m < max_points; ++s) {
    const auto i = static_cast<std::size_t>(r.between(low, high));
    const int row = row_of[i], column = column_of[i];
    if (row == n) continue;
    int target = column;
    if (r.chance(70)) {
      const int side = r.chance(50) ? 1 : -1;
      for (const int t : {column + side, column - side})
        if (t >= low && t <= high && !play.visited(row + 1, t)) {
          target = t;
          break;
        }
    }
    if (target == column && play.pawn(row + 1, column)) continue;
    if (target != column)
      play.capture(row, column, target);
    else
      play.forward(row, column, row + 1);
    row_of[i] = row + 1;
    column_of[i] = target;
  }
  r.shuffle(board.pieces);
  return board;
}

// The smallest n the crowded kind takes for m columns.
inline std::int64_t crowded_rows(std::int64_t m) {
  return m == 3 ? 6 : 7;
}

// A small board of the board, clearable or crowded kind, for stress tests: up to SIZE + 2 rows
// and columns, held to the task's 108, and for the crowded kind at least the 3 columns and the
// 6 or 7 rows a climbing stack needs, so that the smallest sizes make the smallest such boards.
inline pawns::BoardInput mixed_board(TestRandom& r, std::int64_t size) {
  const std::int64_t clamped = std::clamp<std::int64_t>(size, 1, max_side);
  const std::int64_t n = r.between(2, clamped + 2), m = r.between(2, clamped + 2);
  const std::int64_t kind = r.between(0, 2);
  if (kind == 0) return random_pieces(r, n, m, r.between(0, n * m / 2));
  if (kind == 1)
    return clearable(r, n, m, r.between(0, 3 * n * m), static_cast<int>(r.between(30, 100)));
  const std::int64_t columns = std::max<std::int64_t>(m, 3);
  const std::int64_t rows = std::max(n, crowded_rows(columns));
  return crowded(r, rows, columns, r.between(0, rows * columns));
}

}  // namespace pawns_gen
