// Mistake: doubles with a tolerance relative to the edges' lengths (1e-9 of their product):
// a corner one unit off a long hypotenuse counts as on it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>

namespace {

using i64 = std::int64_t;

struct P {
  i64 x, y;
};

// Gives the side of the line o-a on which b lies: 1 left, -1 right, 0 when the cross product is
// within eps. If a equals o, both are zero and the result is 0.
int orient(const P& o, const P& a, const P& b) {
  const double ax = static_cast<double>(a.x - o.x), ay = static_cast<double>(a.y - o.y);
  const double bx = static_cast<double>(b.x - o.x), by = static_cast<double>(b.y - o.y);
  const double c = ax * by - ay * bx;
  // Scaling by both lengths makes this a bound on the sine of the angle: two vectors 100000 long
  // give eps near 10, so a cross product of 5 yields 0.
  const double eps = 1e-9 * std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
  return (c > eps) - (c < -eps);
}

bool on_segment(const P& p, const P& a, const P& b) {
  return orient(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool segments_meet(const P& a, const P& b, const P& c, const P& d) {
  if (orient(a, b, c) * orient(a, b, d) < 0 && orient(c, d, a) * orient(c, d, b) < 0) return true;
  return on_segment(c, a, b) || on_segment(d, a, b) || on_segment(a, c, d) || on_segment(b, c, d);
}

bool inside(const P& p, const P (&t)[3]) {
  // The corners may run either way round, depending on the legs' signs, so p is rejected only when
  // the signs disagree; zeros count as inside.
  const int s1 = orient(t[0], t[1], p), s2 = orient(t[1], t[2], p), s3 = orient(t[2], t[0], p);
  const bool negative = s1 < 0 || s2 < 0 || s3<0, positive = s1> 0 || s2 > 0 || s3 > 0;
  return !(negative && positive);
}

bool share_a_point(const P (&s)[3], const P (&t)[3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (segments_meet(s[i], s[(i + 1) % 3], t[j], t[(j + 1) % 3])) return true;
  // Needed for nested triangles, whose edges never meet.
  for (int i = 0; i < 3; ++i)
    if (inside(s[i], t) || inside(t[i], s)) return true;
  return false;
}

}  // namespace

int main() {
  i64 v[8];
  for (i64& x : v)
    if (!(std::cin >> x)) return 1;
  P t[2][3];
  for (int k = 0; k < 2; ++k) {
    const i64 x = v[4 * k], y = v[4 * k + 1], a = v[4 * k + 2], b = v[4 * k + 3];
    t[k][0] = {x, y};
    t[k][1] = {x + a, y};
    t[k][2] = {x, y + b};
  }
  std::cout << (share_a_point(t[0], t[1]) ? "YES" : "NO") << "\n";
}
