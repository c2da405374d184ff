// Mistake: the bounding boxes stand for the triangles; boxes that overlap beyond both
// hypotenuses make a common point that is not there.
#include <algorithm>
#include <cstdint>
#include <iostream>

namespace {

using i64 = std::int64_t;

struct P {
  i64 x, y;
};

bool share_a_point(const P (&s)[3], const P (&t)[3]) {
  const auto low = [](const P(&q)[3], i64 P::*c) { return std::min({q[0].*c, q[1].*c, q[2].*c}); };
  const auto high = [](const P(&q)[3], i64 P::*c) { return std::max({q[0].*c, q[1].*c, q[2].*c}); };
  return low(s, &P::x) <= high(t, &P::x) && low(t, &P::x) <= high(s, &P::x) &&
         low(s, &P::y) <= high(t, &P::y) && low(t, &P::y) <= high(s, &P::y);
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
