// tri_sol_e's rule in extended precision (64-bit significand): a segment test by slopes, areas
// by Heron's formula, a corner test that compares areas within 1e-6, and a decision by which
// legs are zero. Values are rounded to double at exactly three places, marked below. Cost: O(1).
#pragma once

#include <array>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <utility>

namespace tri_sol_e {

static_assert(std::numeric_limits<long double>::digits == 64,
              "tri_sol_e needs a long double with a 64-bit significand (the x87 80-bit format)");
// IEEE formats for both types: infinities and NaN are values, so no conversion or overflow
// below leaves the set of representable values.
static_assert(std::numeric_limits<long double>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "tri_sol_e needs IEEE floating point");

using Real = long double;

struct Point {
  Real x = 0, y = 0;
};

inline constexpr double tolerance = 1e-6;

// Division as IEEE defines it, also for a zero divisor (parallel lines): +-infinity, or NaN for
// 0 / 0 and NaN / 0. The operator itself leaves a zero divisor undefined.
inline Real divide(Real n, Real d) {
  if (d != 0) return n / d;
  if (std::isnan(n) || n == 0) return std::numeric_limits<Real>::quiet_NaN();
  const Real inf = std::numeric_limits<Real>::infinity();
  return std::signbit(n) != std::signbit(d) ? -inf : inf;
}

// Rounding place 1: the squared distance is rounded to double before its square root.
inline Real distance(Point p, Point q) {
  const Real dx = p.x - q.x, dy = p.y - q.y;
  return std::sqrt(static_cast<Real>(static_cast<double>(dx * dx + dy * dy)));
}

// Heron's formula. Rounding place 2: the product is rounded to double before its square root;
// a product that rounds below zero (a flat triangle and unlucky rounding) gives NaN.
inline Real area(Point p, Point q, Point r) {
  const Real d1 = distance(p, q), d2 = distance(p, r), d3 = distance(q, r);
  const Real s = (d1 + d2 + d3) * 0.5L;
  const Real product = (((s - d1) * s) * (s - d2)) * (s - d3);
  return std::sqrt(static_cast<Real>(static_cast<double>(product)));
}

// Rounding place 3: the area difference is rounded to double before the tolerance compare.
// A NaN difference fails the compare, so the corner does not lie in the triangle.
inline bool corner_in_triangle(Point p, Point v0, Point v1, Point v2) {
  const Real d = ((area(v0, v1, v2) - area(p, v0, v1)) - area(p, v2, v1)) - area(p, v2, v0);
  return std::fabs(static_cast<double>(d)) <= tolerance;
}

// Closed segments AB and CD, by the slopes of their lines. Parallel non-vertical segments give
// an infinite or NaN crossing abscissa, which fails every compare: they never meet.
inline bool segments_meet(Point a, Point b, Point c, Point d) {
  if (a.x > b.x) std::swap(a, b);
  if (c.x > d.x) std::swap(c, d);
  const bool ab_vertical = a.x == b.x, cd_vertical = c.x == d.x;
  if (ab_vertical && a.y > b.y) std::swap(a, b);
  if (cd_vertical && c.y > d.y) std::swap(c, d);
  if (ab_vertical && cd_vertical) return a.x == c.x && a.y <= d.y && c.y <= b.y;
  if (cd_vertical) {
    const Real k = divide(b.y - a.y, b.x - a.x);
    const Real h = (b.y - k * b.x) + k * c.x;  // height of AB's line at C.x
    return c.y <= h && h <= d.y && a.x <= c.x && c.x <= b.x;
  }
  if (ab_vertical) {
    const Real k = divide(d.y - c.y, d.x - c.x);
    const Real h = (d.y - k * d.x) + k * a.x;  // height of CD's line at A.x
    return a.y <= h && h <= b.y && c.x <= a.x && a.x <= d.x;
  }
  const Real k1 = divide(b.y - a.y, b.x - a.x), k2 = divide(d.y - c.y, d.x - c.x);
  const Real c1 = b.y - k1 * b.x, c2 = d.y - k2 * d.x;
  const Real u = divide(c1 - c2, k2 - k1);  // abscissa of the lines' crossing
  return a.x <= u && u <= b.x && c.x <= u && u <= d.x;
}

// Corners V0 = (x, y), V1 = (x + a, y), V2 = (x, y + b), each sum in extended precision.
inline std::array<Point, 3> corners(Real x, Real y, Real a, Real b) {
  return {Point{x, y}, Point{x + a, y}, Point{x, y + b}};
}

// Edges in the order V0V1, V0V2, V1V2; the outer triangle's edges run in the outer loop.
inline bool some_edge_pair_meets(const std::array<Point, 3>& outer,
                                 const std::array<Point, 3>& inner) {
  constexpr int edges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& e : edges) {
    for (const auto& f : edges) {
      if (segments_meet(outer[e[0]], outer[e[1]], inner[f[0]], inner[f[1]])) return true;
    }
  }
  return false;
}

inline bool some_corner_lies_in(const std::array<Point, 3>& corners_of,
                                const std::array<Point, 3>& triangle) {
  for (const Point& p : corners_of) {
    if (corner_in_triangle(p, triangle[0], triangle[1], triangle[2])) return true;
  }
  return false;
}

// The eight numbers grouped by kind, element 0 for triangle 1 and element 1 for triangle 2.
struct Numbers {
  std::array<Real, 2> x{}, y{}, a{}, b{};
};

// The decision table: which legs are exactly zero picks the one test that is made.
inline bool verdict(const Numbers& t) {
  const auto t1 = corners(t.x[0], t.y[0], t.a[0], t.b[0]);
  const auto t2 = corners(t.x[1], t.y[1], t.a[1], t.b[1]);
  const bool t1_full = t.a[0] != 0 && t.b[0] != 0;
  // The diagonal runs from (x, y) to (x + a, y + b); it covers a triangle with a zero leg.
  const auto diagonals_meet = [&] {
    return segments_meet(Point{t.x[0], t.y[0]}, Point{t.x[0] + t.a[0], t.y[0] + t.b[0]},
                         Point{t.x[1], t.y[1]}, Point{t.x[1] + t.a[1], t.y[1] + t.b[1]});
  };
  if (t.a[1] == 0) {
    if (!t1_full) return diagonals_meet();
    return t.b[1] != 0 ? some_edge_pair_meets(t2, t1) : some_corner_lies_in(t2, t1);
  }
  if (t.b[1] != 0) return some_corner_lies_in(t1, t2);
  return t1_full ? some_edge_pair_meets(t1, t2) : diagonals_meet();
}

// Reads x1 y1 a1 b1 x2 y2 a2 b2 as long doubles (integers below 2^64 in magnitude exactly)
// and writes the bare verdict. Values never read, as with an empty input, stay 0.
inline int solve(std::istream& in, std::ostream& out) {
  Numbers t;
  for (int i = 0; i < 2; ++i) in >> t.x[i] >> t.y[i] >> t.a[i] >> t.b[i];
  out << (verdict(t) ? "YES" : "NO");
  out.flush();
  return 0;
}

}  // namespace tri_sol_e
