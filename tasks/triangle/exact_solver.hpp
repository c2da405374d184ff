// The exact triangle solver: reads x1 y1 a1 b1 x2 y2 a2 b2 as 64-bit integers and decides in
// three stages (extents, corners, edges) whether the two closed triangles share a point. O(1).
// Out of the exact range the arithmetic wraps: the verdict is then arbitrary but repeatable.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>

#include "tasks/triangle/exact_geometry.hpp"
#include "tasks/triangle/point.hpp"

namespace triangle {

// Smallest and largest coordinates of the corners. The starting values lie beyond every corner
// of the exact range, so there they never win.
struct Extent {
  std::int64_t min_x = 1'000'000'000'000'000'000, max_x = -1'000'000'000'000'000'000;
  std::int64_t min_y = 1'000'000'000'000'000'000, max_y = -1'000'000'000'000'000'000;
};

inline Extent extent_of(const Triangle& t) {
  Extent e;
  for (const Point& p : t.v) {
    if (p.x < e.min_x) e.min_x = p.x;
    if (p.x > e.max_x) e.max_x = p.x;
    if (p.y < e.min_y) e.min_y = p.y;
    if (p.y > e.max_y) e.max_y = p.y;
  }
  return e;
}

// Convex sets that share a point overlap in both extents; extents that only touch pass.
inline bool extents_apart(const Extent& e1, const Extent& e2) {
  if (e2.min_x > e1.max_x || e1.min_x > e2.max_x) return true;
  return e2.min_y > e1.max_y || e1.min_y > e2.max_y;
}

// The verdict for the eight numbers of one test: true for "YES".
inline bool exact_verdict(const std::array<std::int64_t, 8>& n) {
  const Triangle t1 = make_triangle(n[0], n[1], n[2], n[3]);
  const Triangle t2 = make_triangle(n[4], n[5], n[6], n[7]);
  if (extents_apart(extent_of(t1), extent_of(t2))) return false;

  const std::int64_t s1 = twice_area(t1), s2 = twice_area(t2);
  const ZeroLegs z1 = zero_legs(t1), z2 = zero_legs(t2);
  for (int i = 0; i < 3; ++i) {
    if (point_in_triangle(t1.v[i], t2, s2, z2)) return true;
    if (point_in_triangle(t2.v[i], t1, s1, z1)) return true;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (segments_meet(t1.v[i], t1.v[(i + 1) % 3], t2.v[j], t2.v[(j + 1) % 3])) return true;
    }
  }
  return false;
}

// One run: eight formatted 64-bit reads, then the bare verdict with no line end. A read that
// fails (no number, a number beyond 64 bits, the end of the input) stores 0 or the nearest
// 64-bit limit and leaves the stream failed, so every later value keeps its starting 0.
inline int solve(std::istream& in, std::ostream& out) {
  std::array<std::int64_t, 8> n{};
  for (std::int64_t& value : n) in >> value;
  out << (exact_verdict(n) ? "YES" : "NO");
  return 0;
}

}  // namespace triangle
