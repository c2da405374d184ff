// The exhaustive search of board_sol_b step by step as first written: the key recomputed over
// the whole board at every position, an ordered set of signed 64-bit keys, one recursive call
// per move. O(n * m + log V) per position; the baseline of the fast search in benchmarks and
// tests. The recursion is one level per move, so keep it to small boards. As in the fast search,
// key_bits narrows the key below the task's 64 bits for tests in which positions share keys.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/board_moves.hpp"
#include "tasks/pawns/board_sol_b/exhaustive_search.hpp"

namespace pawns::literal {

class ExhaustiveSearch {
 public:
  ExhaustiveSearch(const BoardInput& input, int key_bits)
      : n_(input.n),
        m_(input.m),
        key_mask_(~std::uint64_t{0} >> (64 - key_bits)),
        board_(starting_board(input)) {}

  SearchOutcome run() {
    SearchOutcome outcome;
    outcome.cleared = search();
    if (outcome.cleared) outcome.moves = moves_;
    outcome.positions = visited_.size();
    return outcome;
  }

 private:
  std::int64_t state_key() const {
    std::uint64_t key = 0, power = 1;
    for (int i = 1; i <= n_; ++i)
      for (int j = 1; j <= m_; ++j) {
        key += static_cast<std::uint64_t>(at(i, j)) * power;
        power *= 3;
      }
    return static_cast<std::int64_t>(key & key_mask_);
  }

  std::int32_t& at(int row, int column) const { return board_->at(row, column); }

  bool search() {
    if (!visited_.insert(state_key()).second) return false;
    bool piece_left = false;
    for (int i = 1; i <= n_; ++i)
      for (int j = 1; j <= m_; ++j) piece_left = piece_left || at(i, j) == piece_cell;
    if (!piece_left) return true;
    for (int r = 1; r <= n_ - 1; ++r)
      for (int c = 1; c <= m_; ++c) {
        if (at(r, c) != pawn_cell) continue;
        if (at(r + 1, c) == empty_cell && try_move(r, c, c, 'F')) return true;
        if (at(r + 1, c + 1) == piece_cell && try_move(r, c, c + 1, 'R')) return true;
        if (at(r + 1, c - 1) == piece_cell && try_move(r, c, c - 1, 'L')) return true;
      }
    return false;
  }

  // Makes the move, searches on, and takes the move back unless the search succeeded.
  bool try_move(int r, int c, int to_column, char letter) {
    const std::int32_t target = at(r + 1, to_column);
    at(r + 1, to_column) = pawn_cell;
    at(r, c) = empty_cell;
    moves_.push_back({r, c, letter});
    if (search()) return true;
    moves_.pop_back();
    at(r, c) = pawn_cell;
    at(r + 1, to_column) = target;
    return false;
  }

  int n_, m_;
  std::uint64_t key_mask_;
  std::unique_ptr<SearchBoard> board_;
  std::vector<Move> moves_;
  std::set<std::int64_t> visited_;
};

inline SearchOutcome find_clearing_sequence(const BoardInput& input, int key_bits = 64) {
  return ExhaustiveSearch(input, key_bits).run();
}

}  // namespace pawns::literal
