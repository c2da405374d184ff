// The tests of tri_sol_d: closed segments meet when they cross or an end of one lies on the
// other, and a corner lies in a triangle only when strictly inside. Each test is O(1).
#pragma once

#include "tasks/triangle/double_search.hpp"

namespace tri_sol_d {

using triangle_double::cross;
using triangle_double::opposite_signs;
using triangle_double::Point;

// At most 0 exactly when O lies on the closed segment PQ, given that O is on the line PQ.
inline double dot(Point o, Point p, Point q) {
  return (p.x - o.x) * (q.x - o.x) + (p.y - o.y) * (q.y - o.y);
}

// Collinear overlap is found through an end lying on the other segment, and a segment of zero
// length meets another exactly when its point lies on it.
inline bool segments_meet(Point a, Point b, Point c, Point d) {
  const double c1 = cross(a, b, c), c2 = cross(a, b, d);
  const double c3 = cross(c, d, a), c4 = cross(c, d, b);
  if (opposite_signs(c1, c2) && opposite_signs(c3, c4)) return true;
  if (c3 == 0 && dot(a, c, d) <= 0) return true;  // A on CD
  if (c4 == 0 && dot(b, d, c) <= 0) return true;  // B on CD
  if (c1 == 0 && dot(c, a, b) <= 0) return true;  // C on AB
  if (c2 == 0 && dot(d, b, a) <= 0) return true;  // D on AB
  return false;
}

// A point on an edge or at a corner is not inside, and nothing is inside a triangle with a
// zero leg; the crossing test covers those cases.
inline bool point_strictly_inside(Point p, Point a, Point b, Point c) {
  const double s1 = cross(p, a, b), s2 = cross(p, b, c), s3 = cross(p, c, a);
  return (s1 < 0 && s2 < 0 && s3 < 0) || (s1 > 0 && s2 > 0 && s3 > 0);
}

inline int solve(std::istream& in, std::ostream& out) {
  return triangle_double::solve<segments_meet, point_strictly_inside>(in, out);
}

}  // namespace tri_sol_d
