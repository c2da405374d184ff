// The search shared by the two double-precision triangle solvers: eight doubles in, corners
// with each sum rounded to double, nine edge-pair tests, then six corner tests; the first
// success answers "YES". The two tests are template parameters. Cost: O(1), at most 15 tests.
#pragma once

#include <array>
#include <istream>
#include <ostream>

namespace triangle_double {

struct Point {
  double x = 0, y = 0;
};

// Corners V0 = (x, y), V1 = (x + a, y), V2 = (x, y + b), the right angle at V0.
struct Triangle {
  std::array<Point, 3> v;
};

// Doubled signed area of O, P, Q: positive when O, P, Q turn counter-clockwise.
inline double cross(Point o, Point p, Point q) {
  return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

// One of u and v below 0 and the other above 0: the two points lie strictly on opposite sides.
inline bool opposite_signs(double u, double v) {
  return (u < 0 && v > 0) || (u > 0 && v < 0);
}

inline Triangle make_triangle(double x, double y, double a, double b) {
  return Triangle{{Point{x, y}, Point{x + a, y}, Point{x, y + b}}};
}

using SegmentTest = bool (*)(Point a, Point b, Point c, Point d);
using CornerTest = bool (*)(Point p, Point a, Point b, Point c);

// Edges in the order V0V1, V0V2, V1V2, as corner index pairs.
inline constexpr std::array<std::array<int, 2>, 3> edge_order{{{0, 1}, {0, 2}, {1, 2}}};

template <SegmentTest segments_meet, CornerTest corner_in_triangle>
bool triangles_meet(const Triangle& t1, const Triangle& t2) {
  for (const auto& e1 : edge_order) {
    for (const auto& e2 : edge_order) {
      if (segments_meet(t1.v[e1[0]], t1.v[e1[1]], t2.v[e2[0]], t2.v[e2[1]])) return true;
    }
  }
  for (const Point& p : t2.v) {
    if (corner_in_triangle(p, t1.v[0], t1.v[1], t1.v[2])) return true;
  }
  for (const Point& p : t1.v) {
    if (corner_in_triangle(p, t2.v[0], t2.v[1], t2.v[2])) return true;
  }
  return false;
}

// Reads x1 y1 a1 b1 x2 y2 a2 b2 by formatted extraction and writes the verdict and a line end.
// A failed extraction stores 0 and stops the stream, so every value never reached stays 0.
template <SegmentTest segments_meet, CornerTest corner_in_triangle>
int solve(std::istream& in, std::ostream& out) {
  std::array<double, 8> n{};
  for (double& value : n) in >> value;
  const Triangle t1 = make_triangle(n[0], n[1], n[2], n[3]);
  const Triangle t2 = make_triangle(n[4], n[5], n[6], n[7]);
  out << (triangles_meet<segments_meet, corner_in_triangle>(t1, t2) ? "YES" : "NO") << '\n';
  out.flush();
  return 0;
}

}  // namespace triangle_double
