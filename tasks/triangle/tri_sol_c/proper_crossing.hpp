// The tests of tri_sol_c: edges count as crossing only when they cut through each other, and
// a corner on the other triangle's boundary counts as lying in it. Each test is O(1).
#pragma once

#include "tasks/triangle/double_search.hpp"

namespace tri_sol_c {

using triangle_double::cross;
using triangle_double::opposite_signs;
using triangle_double::Point;

// Touching, an end on the other segment and collinear overlap all answer false.
inline bool segments_cross_properly(Point a, Point b, Point c, Point d) {
  return opposite_signs(cross(a, b, c), cross(a, b, d)) &&
         opposite_signs(cross(c, d, a), cross(c, d, b));
}

// Zeros count on both sides, so edges and corners belong to the triangle. For a triangle with
// a zero leg every point on the line through it passes (every point at all for a single point).
inline bool point_in_closed_triangle(Point p, Point a, Point b, Point c) {
  const double s1 = cross(p, a, b), s2 = cross(p, b, c), s3 = cross(p, c, a);
  return (s1 <= 0 && s2 <= 0 && s3 <= 0) || (s1 >= 0 && s2 >= 0 && s3 >= 0);
}

inline int solve(std::istream& in, std::ostream& out) {
  return triangle_double::solve<segments_cross_properly, point_in_closed_triangle>(in, out);
}

}  // namespace tri_sol_c
