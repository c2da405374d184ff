// The cells that hold own pawns, as a two-level bitset over the cell index
// (row - 1) * m + (column - 1): the search visits pawns by row, then column, which is the order
// of that index. Set, clear: O(1); next pawn at or after an index: O(cells / 4096) word tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pawns {

class PawnCells {
 public:
  explicit PawnCells(std::size_t cells)
      : words_((cells + 63) / 64, 0), summary_((words_.size() + 63) / 64, 0), end_(cells) {}

  void set(std::size_t cell) {
    words_[cell / 64] |= bit(cell);
    summary_[cell / 4096] |= bit(cell / 64);
  }
  void clear(std::size_t cell) {
    std::uint64_t& word = words_[cell / 64];
    word &= ~bit(cell);
    if (word == 0) summary_[cell / 4096] &= ~bit(cell / 64);
  }

  // The smallest pawn cell >= from, or end() when there is none.
  std::size_t next(std::size_t from) const {
    if (from >= end_) return end_;
    std::size_t w = from / 64;
    const std::uint64_t here = words_[w] & (~std::uint64_t{0} << (from % 64));
    if (here != 0) return w * 64 + static_cast<std::size_t>(lowest_bit(here));
    // The next nonempty word, through the summary.
    ++w;
    std::size_t s = w / 64;
    std::uint64_t marks = s < summary_.size() ? summary_[s] & (~std::uint64_t{0} << (w % 64)) : 0;
    while (marks == 0) {
      if (++s >= summary_.size()) return end_;
      marks = summary_[s];
    }
    w = s * 64 + static_cast<std::size_t>(lowest_bit(marks));
    const std::size_t cell = w * 64 + static_cast<std::size_t>(lowest_bit(words_[w]));
    return cell < end_ ? cell : end_;
  }

  std::size_t end() const { return end_; }

 private:
  // Index of the lowest set bit of a nonzero word.
  static int lowest_bit(std::uint64_t word) {
#if defined(__GNUC__)
    return __builtin_ctzll(word);
#else
    int index = 0;
    for (; (word & 1) == 0; word >>= 1) ++index;
    return index;
#endif
  }
  static std::uint64_t bit(std::size_t i) {
    return std::uint64_t{1} << (i % 64);
  }

  std::vector<std::uint64_t> words_;    // one bit per cell
  std::vector<std::uint64_t> summary_;  // one bit per nonzero word
  std::size_t end_;
};

}  // namespace pawns
