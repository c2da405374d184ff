// Depth-first search over pawns board positions for the first clearing sequence, in the fixed
// order: pawns by row from 1, then column from 1; for each pawn F, then R, then L. A position
// whose base-3 key (64-bit, wrapping) was seen before is not expanded again. A try costs O(1):
// the key changes in two cells, so the child's key is known, and looked up, before the move is
// made; a bitset finds the next pawn; tries that must find their key in the set are skipped for
// as long as no two positions have met under one key (on boards of up to 55 cells the set keeps
// enough of each exact key to tell). Time and memory grow with the number of distinct keys.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/board_moves.hpp"
#include "tasks/pawns/board_sol_b/pawn_cells.hpp"
#include "tasks/pawns/board_sol_b/visited_keys.hpp"

namespace pawns {

// Cell codes of the exhaustive search's board.
enum : std::int32_t { empty_cell = 0, piece_cell = 1, pawn_cell = 2 };

// The board is 200 by 200 cells, used from row 1 and column 1: a capture from column m probes
// column m + 1, so m stays at most 198; rows go up to 199.
inline constexpr int search_board_size = 200;
inline constexpr int search_max_rows = search_board_size - 1;
inline constexpr int search_max_columns = search_board_size - 2;

// The board as one array: cell (row, column) at row * 200 + column, so the cells ahead of a
// pawn are one stride on, and the order of places is the search's order of pawns. Rows and
// columns 0 and beyond the board stay 0.
class SearchBoard {
 public:
  static constexpr std::size_t stride = search_board_size;

  static std::size_t place(int row, int column) {
    return static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column);
  }
  static int row_of(std::size_t place) { return static_cast<int>(place / stride); }
  static int column_of(std::size_t place) { return static_cast<int>(place % stride); }

  std::int32_t& operator[](std::size_t place) { return codes_[place]; }
  std::int32_t at(int row, int column) const { return codes_[place(row, column)]; }
  std::int32_t& at(int row, int column) { return codes_[place(row, column)]; }

 private:
  std::array<std::int32_t, stride * stride> codes_{};
};

// Pawns in row 1 first, then the pieces over them. The input must keep to search_max_rows and
// search_max_columns with every cell inside the board.
inline std::unique_ptr<SearchBoard> starting_board(const BoardInput& input) {
  auto board = std::make_unique<SearchBoard>();
  for (const int column : input.pawn_columns) board->at(1, column) = pawn_cell;
  for (const Cell& piece : input.pieces) board->at(piece.row, piece.column) = piece_cell;
  return board;
}

// A position's base-3 key in 128 bits. Up to 80 cells (3^80 < 2^127) it is exact, so it tells
// any two positions apart; its low 64 bits are the state key, which wraps beyond 40 cells.
__extension__ typedef unsigned __int128 ExactKey;

// Weight of each place of rows 1..n, columns 1..m in the key: 3^((row - 1) * m + (column - 1)),
// wrapping modulo 2^64 or 2^128 (Key), as the key is read row by row. Other places of rows 0 to
// n weigh 0.
template <class Key>
std::vector<Key> key_weights(int n, int m) {
  std::vector<Key> weights(static_cast<std::size_t>(std::max(n, 0) + 1) * SearchBoard::stride, 0);
  Key power = 1;
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= m; ++c) {
      weights[SearchBoard::place(r, c)] = power;
      power *= 3;
    }
  return weights;
}

// The bits of the exact key above the state key's key_bits on a board of this many cells: the
// length of (3^cells - 1) >> key_bits, or 128 beyond 80 cells, where the exact key wraps too.
inline int high_part_bits(std::int64_t cells, int key_bits) {
  if (cells > 80) return 128;
  ExactKey largest = 0;  // 3^cells - 1, every cell 2
  for (std::int64_t i = 0; i < cells; ++i) largest = largest * 3 + 2;
  int bits = 0;
  for (ExactKey high = largest >> key_bits; high != 0; high >>= 1) ++bits;
  return bits;
}

// The moves are the path to the first position without pieces.
struct SearchOutcome : BoardAnswer {
  std::uint64_t positions = 0;  // distinct keys expanded
};

namespace detail {

// The search with keys of type Key: ExactKey where the set keeps high parts (high_bits at most
// VisitedKeys::max_high_bits), else the 64-bit key alone, high_bits unused.
template <class Key>
SearchOutcome search_positions(const BoardInput& input, int key_bits, int high_bits) {
  const int n = input.n, m = input.m;
  const std::unique_ptr<SearchBoard> board_storage = starting_board(input);
  SearchBoard& board = *board_storage;
  const std::vector<Key> weight = key_weights<Key>(n, m);
  const std::uint64_t key_mask = ~std::uint64_t{0} >> (64 - key_bits);
  constexpr std::size_t ahead = SearchBoard::stride;

  // Pawns before this place stand in rows 1 to n - 1, the only ones that move.
  const std::size_t movable_end = n >= 1 ? SearchBoard::place(n, 0) : 0;
  PawnCells pawns(n >= 1 ? SearchBoard::place(n, 0) : 0);
  Key key = 0;
  int pieces_left = 0;
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= m; ++c) {
      const std::size_t place = SearchBoard::place(r, c);
      key += static_cast<Key>(board[place]) * weight[place];
      if (board[place] == pawn_cell && r < n) pawns.set(place);
      if (board[place] == piece_cell) ++pieces_left;
    }
  }

  // The set keeps the high part of each exact key where it fits, and a look-up that finds the
  // state key held by another position ends the skipping of tries (see below).
  constexpr bool keep_high = sizeof(Key) > sizeof(std::uint64_t);
  VisitedKeys visited(keep_high ? high_bits : 0);
  bool skip_allowed = keep_high;
  // Adds the state key of the position; false when it was seen before.
  const auto visit = [&](Key exact) {
    const std::uint64_t state_key = static_cast<std::uint64_t>(exact) & key_mask;
    std::uint32_t high = 0;
    if constexpr (keep_high) high = static_cast<std::uint32_t>(exact >> key_bits);
    const KeyLookup found = visited.insert(state_key, high);
    if (found == KeyLookup::held_by_other) skip_allowed = false;
    return found == KeyLookup::added;
  };

  SearchOutcome outcome;
  visit(key);
  outcome.positions = 1;
  if (pieces_left == 0) {
    outcome.cleared = true;
    return outcome;
  }

  // One frame per position on the path: its key, the place of the pawn whose moves are being
  // tried, which of its moves is next (0 F, 1 R, 2 L), and the place before which pawns try
  // only F (see below).
  struct Frame {
    Key key;
    std::uint32_t place;
    std::uint32_t tried;
    std::uint32_t skip_to;
  };
  std::vector<Frame> frames{{key, 0, 0, 0}};

  // Say every position whose key is in the set and is not on the path has been searched to the
  // end, together with every position reachable from it. Say position P was reached from Q by a
  // move Z of the pawn at place s. At Q, every move X of a pawn before s was tried before Z, so
  // Q + X is such a searched position; when X is also allowed at P, P + X = Q + X + Z is
  // reachable from it and is in the set. X is allowed at both unless it is the F of the pawn
  // right behind s into the cell that Z left. So at P only that F and the moves of the pawns
  // after s need a look-up: the others would be found in the set and change nothing.
  // This holds while a key found in the set always stands for the same position (always, up to
  // 40 cells). Once a look-up finds its key held by another position, the positions reachable
  // from the one not expanded need not be in the set, and from then on new positions look up
  // every try. Positions already on the path keep their skips: what those rest on was searched
  // before they were reached, and the set only grows.
  std::vector<Move>& path = outcome.moves;

  // Pawns that reach row n never move again, so they leave the set of movable pawns.
  const auto move_pawn = [&](std::size_t from, std::size_t to) {
    pawns.clear(from);
    if (to < movable_end) pawns.set(to);
  };
  const auto undo_last_move = [&] {
    const Move move = path.back();
    path.pop_back();
    const std::size_t from = SearchBoard::place(move.row, move.column);
    const std::size_t to =
        from + ahead + (move.letter == 'R' ? 1 : 0) - (move.letter == 'L' ? 1 : 0);
    board[to] = move.letter == 'F' ? empty_cell : piece_cell;
    board[from] = pawn_cell;
    if (move.letter != 'F') ++pieces_left;
    if (to < movable_end) pawns.clear(to);
    pawns.set(from);
  };

  while (!frames.empty()) {
    Frame& frame = frames.back();
    // The next allowed move of this position whose position has not been seen.
    std::size_t from = 0, to = 0;
    char letter = 0;
    Key child_key = 0;
    while (letter == 0) {
      from = pawns.next(frame.place);
      if (from >= movable_end) break;
      const std::uint32_t attempt = frame.tried;
      const std::size_t front = from + ahead;
      // The next move of this pawn worth trying: R or L only onto a piece. A pawn before skip_to
      // is the one right behind the place the last move left: F only. Moves tried below are
      // taken back before the next look here, so the cells still read the same then.
      std::uint32_t next = 3;
      if (from >= frame.skip_to) {
        if (attempt == 0 && board[front + 1] == piece_cell)
          next = 1;
        else if (attempt <= 1 && board[front - 1] == piece_cell)
          next = 2;
      }
      if (next == 3) {
        frame.place = std::max(static_cast<std::uint32_t>(from + 1), frame.skip_to);
        frame.tried = 0;
      } else {
        frame.place = static_cast<std::uint32_t>(from);
        frame.tried = next;
      }
      const Key without_pawn = frame.key - 2 * weight[from];
      if (attempt == 0) {
        to = front;
        if (board[to] != empty_cell) continue;
        child_key = without_pawn + 2 * weight[to];
      } else {
        to = attempt == 1 ? front + 1 : front - 1;
        assert(board[to] == piece_cell);
        child_key = without_pawn + weight[to];
      }
      // A position seen before fails at once, without the move being made.
      if (!visit(child_key)) continue;
      letter = attempt == 0 ? 'F' : attempt == 1 ? 'R' : 'L';
    }
    if (letter == 0) {
      // Every move of this position failed: back to the position before it.
      frames.pop_back();
      if (frames.empty()) break;
      undo_last_move();
      continue;
    }

    if (letter != 'F') --pieces_left;
    board[from] = empty_cell;
    board[to] = pawn_cell;
    move_pawn(from, to);
    path.push_back({SearchBoard::row_of(from), SearchBoard::column_of(from), letter});
    ++outcome.positions;
    if (pieces_left == 0) {
      outcome.cleared = true;
      return outcome;
    }
    if (skip_allowed) {
      const auto after = static_cast<std::uint32_t>(from + 1);
      const std::size_t behind = from - ahead;
      const bool pawn_behind = pawns.next(behind) == behind;
      frames.push_back(
          {child_key, pawn_behind ? static_cast<std::uint32_t>(behind) : after, 0, after});
    } else {
      frames.push_back({child_key, 0, 0, 0});
    }
  }
  outcome.moves.clear();
  return outcome;
}

}  // namespace detail

// key_bits: the state key is the base-3 key modulo 2^key_bits. The task's key is 64 bits; a
// narrower key makes positions share keys on small boards, which is how the tests reach the
// search's behaviour when they do.
inline SearchOutcome find_clearing_sequence(const BoardInput& input, int key_bits = 64) {
  assert(key_bits >= 1 && key_bits <= 64);
  const std::int64_t cells = static_cast<std::int64_t>(std::max(input.n, 0)) * std::max(input.m, 0);
  const int high_bits = high_part_bits(cells, key_bits);
  if (high_bits <= VisitedKeys::max_high_bits)
    return detail::search_positions<ExactKey>(input, key_bits, high_bits);
  return detail::search_positions<std::uint64_t>(input, key_bits, 0);
}

}  // namespace pawns
