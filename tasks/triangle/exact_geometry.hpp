// Exact tests of the triangle task on 64-bit Points: whether two segments meet and whether a
// point lies in a closed right triangle, triangles shrunk to a segment or a point included.
// O(1): a handful of 64-bit products each. Exact for corner coordinates up to 2^29 in magnitude.
#pragma once

#include <array>
#include <cstdint>

#include "tasks/triangle/point.hpp"

namespace triangle {

// Corners V0 (the right angle), V1 = V0 + (a, 0), V2 = V0 + (0, b); edge Ei runs from Vi to
// V(i+1 mod 3).
struct Triangle {
  std::array<Point, 3> v;
};

inline Triangle make_triangle(std::int64_t x, std::int64_t y, std::int64_t a, std::int64_t b) {
  const Point v0{x, y};
  return {{v0, Point{wrap_add(x, a), y}, Point{x, wrap_add(y, b)}}};
}

// |cross(V1 - V0, V2 - V0)|, twice the area; |a * b| in the exact range, computed the general way.
inline std::int64_t twice_area(const Triangle& t) {
  return abs64(cross(t.v[1] - t.v[0], t.v[2] - t.v[0]));
}

// Which legs are zero, read off the corners. Checked in this order: a single point first, then
// a segment along the y axis (no a), then one along the x axis (no b).
struct ZeroLegs {
  bool both = false;  // V1 = V2: the triangle is the point V0
  bool no_a = false;  // V0 = V1: the segment V0 V2
  bool no_b = false;  // V0 = V2: the segment V0 V1
};

inline ZeroLegs zero_legs(const Triangle& t) {
  return {t.v[1] == t.v[2], t.v[0] == t.v[1], t.v[0] == t.v[2]};
}

inline bool same_strict_side(std::int64_t d1, std::int64_t d2) {
  return (d1 > 0 && d2 > 0) || (d1 < 0 && d2 < 0);
}

// X on the closed segment from A to B (A != B): on its line and within its extent. Checking the
// extent matters: a point further along the line does not belong to the segment.
inline bool point_on_segment(const Point& x, const Point& a, const Point& b) {
  if (cross(a - b, x - b) != 0) return false;
  const auto within = [](std::int64_t p, std::int64_t e1, std::int64_t e2) {
    return e1 <= e2 ? e1 <= p && p <= e2 : e2 <= p && p <= e1;
  };
  return within(x.x, a.x, b.x) && within(x.y, a.y, b.y);
}

// Whether the segments A B and C D meet, touching included. Two segments on one line are taken
// to meet without looking further: the solver only asks after the extent test, and two edges of
// these triangles can share a line only when each spans its triangle's whole extent along it,
// so they overlap. A zero-length segment is a point and meets the other only on it.
inline bool segments_meet(const Point& a, const Point& b, const Point& c, const Point& d) {
  if (a == b && c == d) return a == c;
  if (a == b) return point_on_segment(a, c, d);
  if (c == d) return point_on_segment(c, a, b);
  if (same_strict_side(cross(a - b, c - b), cross(a - b, d - b))) return false;
  return !same_strict_side(cross(c - d, a - d), cross(c - d, b - d));
}

// Whether X lies in the closed triangle t of twice-area s. With both legs nonzero: the three
// triangles X forms with the edges add up to s exactly when X is inside or on the boundary,
// and to more when X is outside. A triangle with a zero leg is the point or segment itself.
inline bool point_in_triangle(const Point& x, const Triangle& t, std::int64_t s,
                              const ZeroLegs& zero) {
  const auto& v = t.v;
  if (zero.both) return x == v[0];
  if (zero.no_a) return point_on_segment(x, v[0], v[2]);
  if (zero.no_b) return point_on_segment(x, v[0], v[1]);
  const std::int64_t sum =
      wrap_add(wrap_add(abs64(cross(v[0] - x, v[1] - x)), abs64(cross(v[1] - x, v[2] - x))),
               abs64(cross(v[2] - x, v[0] - x)));
  return sum == s;
}

}  // namespace triangle
