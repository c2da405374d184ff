// Test generator of the triangle task: one test of eight integers, all legs nonzero and every
// corner coordinate below 2^25 in magnitude, of a chosen kind (random, touching, collinear,
// one inside the other, crossing without corners inside, far out, near misses, and contacts
// that rounding in double puts within a tolerance's reach). Each kind is
// drawn in a small frame and then moved by a random symmetry of the grid (mirror, swap of the
// axes, swap of the triangles) that keeps the verdict. Constant time.
#pragma once

#include <algorithm>
#include <cmath>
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

// The bound of every corner coordinate, 2^25 - 1.
inline constexpr std::int64_t coordinate_limit = (std::int64_t{1} << 25) - 1;

inline std::int64_t gcd(std::int64_t a, std::int64_t b) {
  while (b != 0) {
    a %= b;
    std::swap(a, b);
  }
  return a < 0 ? -a : a;
}

// x with b x = 1 (mod a), 0 <= x < a, for coprime a > 1 and b > 0.
inline std::int64_t inverse_mod(std::int64_t b, std::int64_t a) {
  std::int64_t old_r = b % a, r = a, old_s = 1, s = 0;
  while (r != 0) {
    const std::int64_t q = old_r / r;
    old_r -= q * r;
    std::swap(old_r, r);
    old_s -= q * s;
    std::swap(old_s, s);
  }
  return ((old_s % a) + a) % a;
}

// The precision kinds: contacts exact in integers that lie within a rounding error of a
// tolerance in double, the first triangle's legs up to `most` (from most / 2). Built with the
// first triangle's right angle at the origin and opening up and right (then turned and moved);
// the second triangle always opens away from the first, so the contact asked about is the only
// one.
//   precision-leg         the second's right angle on a leg of the first
//   precision-hypotenuse  the second's right angle on a lattice point inside the first's
//                         hypotenuse
//   precision-segment     the hypotenuses on one line, sharing a segment
//   precision-near        the second's right angle one unit off the first's hypotenuse (legs
//                         coprime, the nearest lattice point outside: no common point)
inline std::optional<Test> precision_draw(const std::string& kind, TestRandom& r,
                                          std::int64_t most) {
  const std::int64_t low = std::max<std::int64_t>(most / 2, 1);
  Test t{};
  // Legs p g and q g with coprime p and q (at most 1000) and g as large as fits.
  const auto multiple_legs = [&](std::int64_t& p, std::int64_t& q, std::int64_t& g) {
    do {
      p = r.between(1, std::min<std::int64_t>(1000, most));
      q = r.between(1, std::min<std::int64_t>(1000, most));
    } while (gcd(p, q) != 1);
    const std::int64_t longer = std::max(p, q);
    g = r.between(std::max<std::int64_t>(1, low / longer),
                  std::max<std::int64_t>(1, most / longer));
  };
  if (kind == "precision-leg") {
    t.first = {0, 0, r.between(low, most), r.between(low, most)};
    const std::int64_t along = r.between(0, t.first.a);
    t.second = {along, 0, nonzero(r, std::max<std::int64_t>(1, most / 2)), -r.between(1, most)};
  } else if (kind == "precision-hypotenuse") {
    std::int64_t p, q, g;
    multiple_legs(p, q, g);
    if (g < 2) g = 2;  // a lattice point strictly inside the hypotenuse
    t.first = {0, 0, p * g, q * g};
    const std::int64_t step = r.between(1, g - 1);
    t.second = {p * (g - step), q * step, r.between(1, most), r.between(1, most)};
  } else if (kind == "precision-segment") {
    // The second's hypotenuse runs over the first's line from step t0 - h to t0 (0 at the
    // first's corner (p g, 0)), so the two share the part from max(0, t0 - h) to t0.
    std::int64_t p, q, g;
    multiple_legs(p, q, g);
    t.first = {0, 0, p * g, q * g};
    const std::int64_t t0 = r.between(1, g), h = r.between(1, g);
    t.second = {p * (g - t0 + h), q * t0, -p * h, -q * h};
  } else if (kind == "precision-near") {
    std::int64_t a = r.between(std::max<std::int64_t>(low, 2), std::max<std::int64_t>(most, 2)),
                 b = r.between(low, most);
    while (gcd(a, b) != 1) ++b;
    // b x + a y = a b + 1: the lattice points nearest the hypotenuse outside it.
    const std::int64_t x = b % a == 0 ? 0 : inverse_mod(b, a);
    const std::int64_t y = (a * b + 1 - b * x) / a;
    t.first = {0, 0, a, b};
    t.second = {x, y, r.between(1, most), r.between(1, most)};
  } else {
    return std::nullopt;
  }
  // A random symmetry of the grid, then anywhere in the plane where every corner stays within
  // the bounds.
  const bool mirror_x = r.chance(50), mirror_y = r.chance(50), swap_axes = r.chance(50);
  for (Triangle* q : {&t.first, &t.second}) {
    if (mirror_x) q->x = -q->x, q->a = -q->a;
    if (mirror_y) q->y = -q->y, q->b = -q->b;
    if (swap_axes) std::swap(q->x, q->y), std::swap(q->a, q->b);
  }
  std::int64_t low_x = 0, high_x = 0, low_y = 0, high_y = 0;
  for (const Triangle* q : {&t.first, &t.second}) {
    low_x = std::min({low_x, q->x, q->x + q->a}), high_x = std::max({high_x, q->x, q->x + q->a});
    low_y = std::min({low_y, q->y, q->y + q->b}), high_y = std::max({high_y, q->y, q->y + q->b});
  }
  const std::int64_t dx = r.between(-coordinate_limit - low_x, coordinate_limit - high_x),
                     dy = r.between(-coordinate_limit - low_y, coordinate_limit - high_y);
  for (Triangle* q : {&t.first, &t.second}) q->x += dx, q->y += dy;
  if (r.chance(50)) std::swap(t.first, t.second);
  return t;
}

// How far from the line through O and E a point P of that line lands when computed in double
// with the line's unit normal, as plain floating-point code does: its rounding error, zero in
// exact arithmetic. Either direction of the line.
inline double rounding_error(std::int64_t ox, std::int64_t oy, std::int64_t ex, std::int64_t ey,
                             std::int64_t px, std::int64_t py) {
  const auto one_way = [&](double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
    const double nx = -dy / length, ny = dx / length;
    const double side =
        nx * static_cast<double>(px) + ny * static_cast<double>(py) - (nx * x0 + ny * y0);
    return side < 0 ? -side : side;
  };
  const double x0 = static_cast<double>(ox), y0 = static_cast<double>(oy),
               x1 = static_cast<double>(ex), y1 = static_cast<double>(ey);
  return std::max(one_way(x0, y0, x1, y1), one_way(x1, y1, x0, y0));
}

// The rounding error at the contact of a drawn precision test: each corner of either triangle
// that lies on the other's hypotenuse line, against that line. Zero for the legs' contacts,
// which double holds exactly.
inline double contact_error(const Test& t) {
  double worst = 0;
  for (const auto& [s, q] : {std::pair{t.first, t.second}, std::pair{t.second, t.first}}) {
    const std::int64_t ox = s.x + s.a, oy = s.y, ex = s.x, ey = s.y + s.b;
    for (const auto& [px, py] :
         {std::pair{q.x, q.y}, std::pair{q.x + q.a, q.y}, std::pair{q.x, q.y + q.b}})
      if ((px - ox) * (ey - oy) == (py - oy) * (ex - ox))
        worst = std::max(worst, rounding_error(ox, oy, ex, ey, px, py));
  }
  return worst;
}

// Of 64 draws, the one whose contact double rounds furthest from the exact answer.
inline std::optional<Test> precision_pair(const std::string& kind, TestRandom& r,
                                          std::int64_t most) {
  std::optional<Test> best;
  double best_error = -1;
  for (int draw = 0; draw < 64; ++draw) {
    const auto t = precision_draw(kind, r, most);
    if (!t) return std::nullopt;
    const double error = contact_error(*t);
    if (error > best_error) best = t, best_error = error;
  }
  return best;
}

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
  } else if (kind.rfind("precision-", 0) == 0) {
    // Legs of about 32 times the size, up to the bounds.
    // Turned and placed by precision_pair itself, where the rounding is measured.
    return precision_pair(kind, r, std::min(32 * range, coordinate_limit));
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
