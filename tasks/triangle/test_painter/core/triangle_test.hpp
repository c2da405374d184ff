// A typed triangle test: reading its eight 32-bit numbers with the failure rules of a formatted
// stream read, the corners of its triangles, and the bounding box the drawing is scaled to.
// Everything is O(length of the text); sums and widths wrap around in 32 bits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace painter {

// One right triangle: corner (x, y), signed legs a along x and b along y.
struct Triangle {
  std::int32_t x = 0, y = 0, a = 0, b = 0;
};

struct TriangleTest {
  std::array<Triangle, 2> triangles;
};

// 32-bit signed sum that wraps around instead of overflowing.
inline std::int32_t wrapping_add(std::int32_t p, std::int32_t q) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p) + static_cast<std::uint32_t>(q));
}
inline std::int32_t wrapping_sub(std::int32_t p, std::int32_t q) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p) - static_cast<std::uint32_t>(q));
}

// Reads x1 y1 a1 b1 x2 y2 a2 b2: each number is whitespace, an optional sign and decimal digits
// that fit 32 bits. Anything after the eighth number is ignored. Empty when any of the eight
// fails to read (no digit, out of range, end of text): the stream refuses every later read.
std::optional<TriangleTest> read_test(std::string_view text);

// Smallest and largest x and y. The box starts at 1000 / -1000, not at the type's extremes,
// so it always spans at least that square's edge on the side the test does not reach.
struct BoundingBox {
  std::int32_t min_x = 1000, max_x = -1000, min_y = 1000, max_y = -1000;

  // Takes in x, x + a, y and y + b of one triangle.
  void widen(const Triangle& t);
  // largest - smallest, wrapped to 32 bits as the drawing computes it.
  std::int32_t width() const { return wrapping_sub(max_x, min_x); }
  std::int32_t height() const { return wrapping_sub(max_y, min_y); }
};

BoundingBox box_of(const TriangleTest& test);

}  // namespace painter
