// The generator's linear congruential sequence: every draw first advances a 32-bit state,
// then scales it into the requested range by one 64-bit multiplication. O(1) per draw.
// The constants and the scaling fix every test the generator prints, so they never change.
#pragma once

#include <cstdint>

struct StarRandom {
  std::uint32_t state = 0;

  // A number in 0 .. range - 1 (0 for range 0): the upper half of state * range.
  // A negative range reaches here as its two's-complement bits, so the range is unsigned.
  std::uint32_t draw(std::uint32_t range) {
    state = state * 134775813u + 1u;  // unsigned: wraps modulo 2^32
    return static_cast<std::uint32_t>((std::uint64_t{state} * range) >> 32);
  }
};
