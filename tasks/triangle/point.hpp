// Point of the triangle task in signed 64-bit coordinates, with the few operations the exact
// solvers build on: equality, difference, cross product and the 64-bit absolute value. O(1).
// Arithmetic wraps modulo 2^64 (through unsigned types), so no input can overflow a signed value.
#pragma once

#include <cstdint>

namespace triangle {

// Sums, differences and products modulo 2^64. Inside the solvers' exact range they equal the
// true results; outside it they give a defined (if meaningless) value instead of overflowing.
inline std::int64_t wrap_add(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
inline std::int64_t wrap_sub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
inline std::int64_t wrap_mul(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

struct Point {
  std::int64_t x = 0, y = 0;

  friend bool operator==(const Point& p, const Point& q) { return p.x == q.x && p.y == q.y; }
  friend bool operator!=(const Point& p, const Point& q) { return !(p == q); }
};

inline Point operator-(const Point& p, const Point& q) {
  return {wrap_sub(p.x, q.x), wrap_sub(p.y, q.y)};
}

// p.x * q.y - p.y * q.x: twice the signed area of the triangle (0, p, q).
inline std::int64_t cross(const Point& p, const Point& q) {
  return wrap_sub(wrap_mul(p.x, q.y), wrap_mul(p.y, q.x));
}

// |v|; the one value without a positive counterpart, the smallest 64-bit value, maps to itself.
inline std::int64_t abs64(std::int64_t v) {
  return v < 0 ? wrap_sub(0, v) : v;
}

}  // namespace triangle
