// board_sol_c: the matching of board_sol_a built from the other side (every point, pawns first,
// looks for a piece to take), then passes over the columns that move at most one pawn per
// column per pass, stepping pawns forward when they have nothing to take.
// Cost: O((m + k)^2) edges and matching searches of O(edges) each; O(n * m) per pass.
#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <istream>
#include <ostream>
#include <vector>

#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/board_moves.hpp"
#include "tasks/pawns/departure_points.hpp"
#include "tasks/pawns/kuhn_matching.hpp"

namespace pawns::board_sol_c {

// The board is 110 by 110 and a pass looks one column right of column m and one row above
// row n; 2010 entries hold the pawns' starting cells and the pieces.
inline constexpr int board_size = 110;
inline constexpr Limits limits = [] {
  Limits l;
  l.max_rows = board_size - 2;
  l.max_columns = board_size - 2;
  l.max_points = 2010;
  return l;
}();

// One of the two facts the method relies on did not hold: the matching takes no more than the
// k pieces (cnt == k, line 144 of the diagnostic), and every pass moves a pawn (done, line 113).
// Input within the task's guarantees never breaks them; main reports the failure and aborts.
struct InvariantFailure {
  const char* expression;
  int line;
};

// Board indexed column first; codes 0 empty, 1 own pawn, i + 2 piece number i.
class Board {
 public:
  int& at(int column, int row) {
    return cells_[static_cast<std::size_t>(column) * board_size + static_cast<std::size_t>(row)];
  }

 private:
  std::array<int, board_size * board_size> cells_{};
};

// Runs a main flow; a broken invariant is reported the way a failed assertion is, and the
// process aborts.
template <class Flow>
int abort_on_invariant_failure(Flow flow) {
  try {
    return flow();
  } catch (const InvariantFailure& failure) {
    std::cerr << "Assertion failed: " << failure.expression << ", file board_sol_c, line "
              << failure.line << std::endl;
    std::abort();
  }
}

inline constexpr int empty = 0, own_pawn = 1, first_piece = 2;

// Points 0..m-1: the starting cells of columns 1..m; m..m+k-1: the pieces in input order.
inline std::vector<Cell> points_of(const BoardInput& input) {
  std::vector<Cell> points;
  for (int x = 1; x <= input.m; ++x) points.push_back(Cell{1, x});
  points.insert(points.end(), input.pieces.begin(), input.pieces.end());
  return points;
}

// The moves: passes over columns 1..m until k pieces are taken. In each column the lowest pawn
// that can move does: R onto a piece labelled R, else L onto one labelled L, else F.
inline std::vector<Move> make_passes(Board& board, int n, int m, int k,
                                     const std::vector<char>& label) {
  const auto labelled = [&](int code, char side) {
    return code >= first_piece && label[static_cast<std::size_t>(code - first_piece)] == side;
  };
  std::vector<Move> moves;
  int taken = 0;
  while (taken < k) {
    bool done = false;
    for (int x = 1; x <= m; ++x)
      for (int y = 1; y <= n; ++y) {
        if (board.at(x, y) != own_pawn) continue;
        char letter = 0;
        int target = x;
        if (labelled(board.at(x + 1, y + 1), 'R'))
          letter = 'R', target = x + 1;
        else if (labelled(board.at(x - 1, y + 1), 'L'))
          letter = 'L', target = x - 1;
        else if (y < n && board.at(x, y + 1) == empty)
          letter = 'F';
        if (letter == 0) continue;  // this pawn cannot move; look further up the column
        moves.push_back(Move{y, x, letter});
        board.at(x, y) = empty;
        board.at(target, y + 1) = own_pawn;
        if (letter != 'F') ++taken;
        done = true;
        break;  // at most one move per column per pass
      }
    if (!done) throw InvariantFailure{"done", 113};
  }
  return moves;
}

inline int solve(std::istream& in, std::ostream& out) {
  const BoardInput input = read_three_number_form(in, limits);
  const int n = input.n, m = input.m > 0 ? input.m : 0;
  const int k = static_cast<int>(input.pieces.size());

  const std::vector<Cell> points = points_of(input);
  const auto targets = neighbour_lists(points, points.size(), Look::above);

  // Every point searches in turn, pawns first. A point has taken nothing when its turn comes
  // (a path only passes through points that have had their turn), so all of them search.
  KuhnMatching matching(targets, points.size());
  int cnt = 0;
  for (std::size_t i = 0; i < points.size(); ++i) cnt += matching.search_from(static_cast<int>(i));
  if (cnt < k) {
    out << "No\n";
    return 0;
  }
  if (cnt != k) throw InvariantFailure{"cnt == k", 144};

  // A piece taken by the point in the column to its right is taken by an L move.
  std::vector<char> label(static_cast<std::size_t>(k));
  for (int i = 0; i < k; ++i) {
    const int a = m + i;
    const int s = matching.owner()[static_cast<std::size_t>(a)];
    const bool from_right = s >= 0 && points[static_cast<std::size_t>(s)].column ==
                                          points[static_cast<std::size_t>(a)].column + 1;
    label[static_cast<std::size_t>(i)] = from_right ? 'L' : 'R';
  }

  Board board;
  for (int x = 1; x <= m; ++x) board.at(x, 1) = own_pawn;
  for (int i = 0; i < k; ++i)
    board.at(input.pieces[static_cast<std::size_t>(i)].column,
             input.pieces[static_cast<std::size_t>(i)].row) = first_piece + i;

  write_positive_answer(out, "Yes", make_passes(board, n, m, k, label));
  return 0;
}

}  // namespace pawns::board_sol_c
