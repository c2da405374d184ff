/*
 * Checks lowest_set_bit against known indices, then against a plain bit-by-bit scan.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "common/lowest_set_bit.hpp"

namespace {

// Needs a nonzero word, or the shift would pass 63.
int lowest_set_bit_by_loop(std::uint64_t word) {
  int i = 0;
  while ((word >> i & 1) == 0) ++i;
  return i;
}

TEST(LowestSetBit, EverySingleBitAndRandomWords) {
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(lowest_set_bit(std::uint64_t{1} << i), i);
    EXPECT_EQ(lowest_set_bit(~std::uint64_t{0} << i), i);
  }
  std::mt19937_64 rng(7);
  for (int n = 0; n < 10000; ++n) {
    // Bit 0 is forced on, so a shift of at most 63 never leaves zero.
    const std::uint64_t word = (rng() | 1) << (rng() % 64);
    EXPECT_EQ(lowest_set_bit(word), lowest_set_bit_by_loop(word)) << word;
  }
}

}  // namespace
