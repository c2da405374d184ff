// Brute-force answer to the triangle question: do the two closed triangles share a point?
// A separating-axis test in exact integers, written apart from the solvers so tests can check
// them against it. Handles triangles shrunk to segments or points. Cost: a few dozen products.
//
// Exact when every input number has magnitude at most 2^29 (so every corner coordinate is at
// most 2^30, every edge direction at most 2^31 and every projection at most 2^62).
#pragma once

#include <array>
#include <cstdint>

namespace oracle {

struct Vec {
  std::int64_t x, y;
};

// The numbers x1 y1 a1 b1 x2 y2 a2 b2 of one test; true when the closed triangles meet.
//
// Two convex sets are disjoint exactly when their Minkowski difference misses the origin, and
// then some edge normal of that difference separates them. Its edges run along edges of the
// two triangles; when it is flat (a segment) the segment's own direction may be the only
// separating axis, and when it is a point an axis direction separates. So trying the normals
// and directions of every edge, plus both coordinate axes, finds a separation if one exists;
// an extra axis can never separate sets that meet.
inline bool triangles_share_point(const std::array<std::int64_t, 8>& v) {
  std::array<std::array<Vec, 3>, 2> corners{};
  for (int t = 0; t < 2; ++t) {
    const std::int64_t x = v[4 * t], y = v[4 * t + 1], a = v[4 * t + 2], b = v[4 * t + 3];
    corners[t] = {Vec{x, y}, Vec{x + a, y}, Vec{x, y + b}};
  }
  std::array<Vec, 14> axes{Vec{1, 0}, Vec{0, 1}};
  int axis_count = 2;
  for (const auto& tri : corners) {
    for (int i = 0; i < 3; ++i) {
      const Vec d{tri[(i + 1) % 3].x - tri[i].x, tri[(i + 1) % 3].y - tri[i].y};
      if (d.x == 0 && d.y == 0) continue;
      axes[axis_count++] = d;
      axes[axis_count++] = Vec{-d.y, d.x};
    }
  }
  for (int k = 0; k < axis_count; ++k) {
    const Vec& axis = axes[k];
    std::int64_t lo[2], hi[2];
    for (int t = 0; t < 2; ++t) {
      lo[t] = hi[t] = axis.x * corners[t][0].x + axis.y * corners[t][0].y;
      for (int i = 1; i < 3; ++i) {
        const std::int64_t p = axis.x * corners[t][i].x + axis.y * corners[t][i].y;
        if (p < lo[t]) lo[t] = p;
        if (p > hi[t]) hi[t] = p;
      }
    }
    if (hi[0] < lo[1] || hi[1] < lo[0]) return false;
  }
  return true;
}

}  // namespace oracle
