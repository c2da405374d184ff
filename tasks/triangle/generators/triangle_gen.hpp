// Test generator of the triangle task: one test of eight integers, all legs nonzero and every
// corner coordinate below 2^25 in magnitude, of a chosen kind (random, touching, collinear,
// one inside the other, crossing without corners inside, far out, near misses). Each kind is
// drawn in a small frame and then moved by a random symmetry of the grid (mirror, swap of the
// axes, swap of the triangles) that keeps the verdict. Constant time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "judging/random.hpp"

namespace triangle_gen {

struct Triangle {
  std::int64_t x, y, a, b;
};

struct Test {
  Triangle first, second;
};

inline std::int64_t nonzero(TestRandom& r, std::int64_t most) {
  const std::int64_t v = r.between(1, most);
  return r.chance(50) ? v : -v;
}

inline Triangle random_triangle(TestRandom& r, std::int64_t range) {
  return {r.between(-range, range), r.between(-range, range), nonzero(r, range), nonzero(r, range)};
}

// A lattice point of the closed triangle's boundary: a corner, a point of a leg, or a lattice
// point of the hypotenuse.
inline std::pair<std::int64_t, std::int64_t> boundary_point(TestRandom& r, const Triangle& t) {
  switch (r.between(0, 3)) {
    case 0:
      return {t.x, t.y};
    case 1:
      return r.chance(50) ? std::pair{t.x + t.a, t.y} : std::pair{t.x, t.y + t.b};
    case 2:
      return {t.x + (t.a > 0 ? r.between(0, t.a) : -r.between(0, -t.a)), t.y};
    default: {
      // Lattice points of the hypotenuse from (x + a, y) to (x, y + b) step by (-a, b) / g.
      std::int64_t g = t.a < 0 ? -t.a : t.a, h = t.b < 0 ? -t.b : t.b;
      while (h != 0) {
        g %= h;
        std::swap(g, h);
      }
      const std::int64_t step = r.between(0, g);
      return {t.x + t.a - t.a / g * step, t.y + t.b / g * step};
    }
  }
}

// The largest size; up to it every kind stays inside the exact range.
inline constexpr std::int64_t max_size = std::int64_t{1} << 20;

// The kinds of test; every one takes the seed and a size from 1 to max_size that scales its
// coordinates (a size outside is taken as the nearest end).
inline std::optional<Test> make(const std::string& kind, TestRandom& r, std::int64_t size) {
  const std::int64_t range = std::clamp<std::int64_t>(size, 1, max_size);
  Test t{};
  if (kind == "random") {
    t = {random_triangle(r, range), random_triangle(r, range)};
  } else if (kind == "touching") {
    // The second triangle's right-angle corner lies on the first one's boundary.
    t.first = random_triangle(r, range);
    const auto [px, py] = boundary_point(r, t.first);
    t.second = {px, py, nonzero(r, range), nonzero(r, range)};
  } else if (kind == "collinear") {
    // Legs along one line, or hypotenuses along one line, overlapping, touching or apart.
    t.first = random_triangle(r, range);
    if (r.chance(50)) {
      const std::int64_t shift = t.first.a * r.between(-2, 2) + r.between(-1, 1);
      t.second = {t.first.x + shift, t.first.y, nonzero(r, range), nonzero(r, range)};
    } else {
      // Legs k times the first's, same or opposite way (sign s), corner at (x + u a, y + w b):
      // the hypotenuse lies on the first's line exactly when u + w = 1 - s k.
      const std::int64_t k = r.between(1, 2), s = r.chance(50) ? 1 : -1, u = r.between(-2, 2),
                         w = 1 - s * k - u;
      const Triangle& f = t.first;
      t.second = {f.x + u * f.a, f.y + w * f.b, s * k * f.a, s * k * f.b};
      if (r.chance(30)) t.second.x += r.chance(50) ? 1 : -1;  // or next to that line, parallel
    }
  } else if (kind == "inside") {
    // A small triangle strictly inside a large one: shrink towards the right-angle corner.
    const std::int64_t big = 4 * range + 8;
    t.first = {r.between(-range, range), r.between(-range, range), big, big};
    const std::int64_t sx = r.between(1, big / 4), sy = r.between(1, big / 4);
    t.second = {t.first.x + sx, t.first.y + sy, r.between(1, big / 4), r.between(1, big / 4)};
  } else if (kind == "crossing") {
    // Two thin triangles laid as a plus sign: their edges cross, and no corner of either lies
    // in the other.
    const std::int64_t h = 3 * range + 6, w = r.between(2, h / 2);
    const std::int64_t dx = r.between(-1, 1), dy = r.between(-1, 1);
    t.first = {dx, -h + dy, w, 2 * h};
    t.second = {-h, 0, 2 * h, w};
  } else if (kind == "far") {
    // A random pair blown up to the edge of the exact range.
    const std::int64_t limit = (std::int64_t{1} << 25) - 1;
    const std::int64_t scale = limit / (4 * range + 4);
    const Triangle a = random_triangle(r, range), b = random_triangle(r, range);
    const auto blow = [&](const Triangle& q) {
      return Triangle{q.x * scale, q.y * scale, q.a * scale, q.b * scale};
    };
    t = {blow(a), blow(b)};
  } else if (kind == "near") {
    // A corner one lattice step off the first triangle's hypotenuse, or on it, at a large scale.
    const std::int64_t big = r.between(range + 1, (std::int64_t{1} << 24) - 1);
    t.first = {0, 0, big, big};
    const std::int64_t along = r.between(1, big - 1), off = r.between(-1, 1);
    t.second = {along + off, big - along, nonzero(r, range), nonzero(r, range)};
    if (off >= 0) t.second.a = t.second.a < 0 ? -t.second.a : t.second.a;  // open away from it
  } else {
    return std::nullopt;
  }
  // A random symmetry of the grid and a shift; none of them changes the verdict.
  const bool mirror_x = r.chance(50), mirror_y = r.chance(50), swap_axes = r.chance(50),
             swap_triangles = r.chance(50);
  const std::int64_t limit = (std::int64_t{1} << 25) - 1;
  for (Triangle* q : {&t.first, &t.second}) {
    if (mirror_x) q->x = -q->x, q->a = -q->a;
    if (mirror_y) q->y = -q->y, q->b = -q->b;
    if (swap_axes) std::swap(q->x, q->y), std::swap(q->a, q->b);
  }
  if (swap_triangles) std::swap(t.first, t.second);
  std::int64_t low = limit, high = -limit;
  for (const Triangle* q : {&t.first, &t.second})
    for (const std::int64_t c : {q->x, q->y, q->x + q->a, q->y + q->b})
      low = std::min(low, c), high = std::max(high, c);
  const std::int64_t room_low = -limit - low,
                     room_high = limit - high;  // the shifts that stay inside
  const std::int64_t shift_low = std::max(room_low, -range),
                     shift_high = std::min(room_high, range);
  if (shift_low <= shift_high) {
    const std::int64_t shift_x = r.between(shift_low, shift_high),
                       shift_y = r.between(shift_low, shift_high);
    for (Triangle* q : {&t.first, &t.second}) q->x += shift_x, q->y += shift_y;
  }
  return t;
}

inline std::string format(const Test& t) {
  std::string out;
  for (const Triangle& q : {t.first, t.second})
    for (const std::int64_t v : {q.x, q.y, q.a, q.b}) out += std::to_string(v) + ' ';
  out.back() = '\n';
  return out;
}

}  // namespace triangle_gen
