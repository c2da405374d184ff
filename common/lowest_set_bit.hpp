// The index of the lowest set bit of a nonzero 64-bit word, by a de Bruijn multiplication:
// the isolated bit times the sequence puts a distinct 6-bit pattern in the top bits, which a
// 64-entry table maps back to the index. O(1), standard C++17 only.
#pragma once

#include <array>
#include <cstdint>

namespace lowest_set_bit_detail {

// Its top six bits are 0 and every 6-bit window of it is distinct, so each shift by 0 to 63
// leaves a different pattern in the top six bits.
inline constexpr std::uint64_t de_bruijn = 0x03f79d71b4cb0a89ULL;

constexpr std::array<int, 64> make_table() {
  std::array<int, 64> table{};
  for (int i = 0; i < 64; ++i) table[static_cast<std::size_t>((de_bruijn << i) >> 58)] = i;
  return table;
}

inline constexpr std::array<int, 64> table = make_table();

}  // namespace lowest_set_bit_detail

// word must not be 0.
inline int lowest_set_bit(std::uint64_t word) {
  using namespace lowest_set_bit_detail;
  return table[static_cast<std::size_t>(((word & (0 - word)) * de_bruijn) >> 58)];
}
