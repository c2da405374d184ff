// Mistake: only the edges are tested against each other; a triangle lying wholly inside the
// other, edges apart, is taken to be apart.
#include <algorithm>
#include <cstdint>
#include <iostream>

namespace {

using i64 = std::int64_t;

struct P {
  i64 x, y;
};

int orient(const P& o, const P& a, const P& b) {
  // For coordinates below 2^25 in magnitude, differences stay below 2^26 and each product below
  // 2^52, so 64 bits hold the result exactly.
  const i64 c = (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  return (c > 0) - (c < 0);
}

bool on_segment(const P& p, const P& a, const P& b) {
  return orient(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool segments_meet(const P& a, const P& b, const P& c, const P& d) {
  // Strict crossings only: a touching end makes a product 0. With (0,0)-(2,0) and (1,0)-(1,3), c
  // gives 0 and on_segment(c, a, b) finds the contact.
  if (orient(a, b, c) * orient(a, b, d) < 0 && orient(c, d, a) * orient(c, d, b) < 0) return true;
  return on_segment(c, a, b) || on_segment(d, a, b) || on_segment(a, c, d) || on_segment(b, c, d);
}

bool share_a_point(const P (&s)[3], const P (&t)[3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (segments_meet(s[i], s[(i + 1) % 3], t[j], t[(j + 1) % 3])) return true;
  return false;
}

}  // namespace

int main() {
  i64 v[8];
  for (i64& x : v)
    if (!(std::cin >> x)) return 1;
  P t[2][3];
  for (int k = 0; k < 2; ++k) {
    // The legs are signed offsets from the right-angle corner: 1 2 3 -4 gives (1,2), (4,2) and
    // (1,-2).
    const i64 x = v[4 * k], y = v[4 * k + 1], a = v[4 * k + 2], b = v[4 * k + 3];
    t[k][0] = {x, y};
    t[k][1] = {x + a, y};
    t[k][2] = {x, y + b};
  }
  std::cout << (share_a_point(t[0], t[1]) ? "YES" : "NO") << "\n";
}
