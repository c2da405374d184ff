// The star test for a seed and a size n: the line "n n-1", then one line per index 1..n, the
// centre's "0 0" and every other index's "centre weight". O(n) time, constant memory: the 100
// possible lines of a non-centre index are formatted once, so each index costs a draw and a copy.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>

#include "tasks/solving/star_gen/block_writer.hpp"
#include "tasks/solving/star_gen/star_random.hpp"

// "a b" and CR LF; two 32-bit numbers always fit a slot (at most 25 bytes).
inline Piece number_pair_line(std::int32_t a, std::int32_t b) {
  Piece line;
  char* p = line.bytes.data();
  char* const end = p + Piece::slot_size;
  p = std::to_chars(p, end, a).ptr;
  *p++ = ' ';
  p = std::to_chars(p, end, b).ptr;
  *p++ = '\r';
  *p++ = '\n';
  line.size = static_cast<std::size_t>(p - line.bytes.data());
  return line;
}

// False when a write failed; the test stops there.
inline bool write_star_test(std::int32_t seed, std::int32_t n, BlockWriter& out) {
  StarRandom random{static_cast<std::uint32_t>(seed)};
  const auto size = static_cast<std::uint32_t>(n);
  // Drawn even when n <= 0 (and then unused); for n > 0 it lies in 1..n.
  const std::uint32_t centre = random.draw(size) + 1u;
  // n - 1 wraps around at the smallest n.
  if (!out.put(number_pair_line(n, static_cast<std::int32_t>(size - 1u)))) return false;
  if (n <= 0) return true;

  // Index i's weight is 1000000 - draw, so the draw picks one of 100 ready lines.
  std::array<Piece, 100> weight_lines;
  for (std::int32_t d = 0; d < 100; ++d)
    weight_lines[static_cast<std::size_t>(d)] =
        number_pair_line(static_cast<std::int32_t>(centre), 1000000 - d);
  const auto put_weight_lines = [&](std::uint32_t count) {
    for (; count > 0; --count)
      if (!out.put(weight_lines[random.draw(100)])) return false;
    return true;
  };
  return put_weight_lines(centre - 1u) && out.put(number_pair_line(0, 0)) &&
         put_weight_lines(size - centre);
}
