// A test of the triangle task as the statement gives it: one line of eight integers
// x1 y1 a1 b1 x2 y2 a2 b2 separated by single blanks, every leg nonzero and every corner
// coordinate within 2^25 - 1 in magnitude, the range in which all five solvers are exact (the
// double-precision ones are the narrowest). Read by the package's validator, the exported input
// validator and the drawing program; written by write_test. Constant work. C++17.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "judging/reader.hpp"

namespace triangle_format {

// Every corner coordinate lies in [-corner_limit, corner_limit].
inline constexpr std::int64_t corner_limit = (std::int64_t{1} << 25) - 1;

inline const judge::Bound x{"x", -corner_limit, corner_limit};
inline const judge::Bound y{"y", -corner_limit, corner_limit};
// A leg reaches at most 2 * corner_limit from a corner inside the limits.
inline const judge::Bound a{"a", -2 * corner_limit, 2 * corner_limit};
inline const judge::Bound b{"b", -2 * corner_limit, 2 * corner_limit};
inline const judge::Bound corner{"corner coordinate", -corner_limit, corner_limit};

// The corner at the right angle and the two signed legs.
struct RightTriangle {
  std::int64_t x = 0, y = 0, a = 0, b = 0;
};

using Test = std::array<RightTriangle, 2>;

inline Test read_test(judge::Reader& in) {
  for (const auto* bound : {&x, &y, &a, &b, &corner}) in.bounds().declare(*bound);
  Test test;
  for (std::size_t i = 0; i < 2; ++i) {
    RightTriangle& t = test[i];
    if (i > 0) in.blank();
    t.x = in.integer(x);
    in.blank();
    t.y = in.integer(y);
    in.blank();
    t.a = in.integer(a);
    in.blank();
    t.b = in.integer(b);
  }
  in.line_end();
  in.end();
  for (std::size_t i = 0; i < 2; ++i) {
    const RightTriangle& t = test[i];
    const std::string name = "triangle " + std::to_string(i + 1);
    if (t.a == 0 || t.b == 0) in.fault(name + " has a zero leg");
    // |x|, |a| are within 2^27 after reading, so the sums cannot overflow.
    for (const std::int64_t c : {t.x, t.y, t.x + t.a, t.y + t.b}) {
      if (c < corner.low || c > corner.high)
        in.fault(name + " has the corner coordinate " + std::to_string(c) +
                 ", outside [-(2^25 - 1), 2^25 - 1]");
      in.check(corner, c);
    }
  }
  return test;
}

inline std::string write_test(const Test& test) {
  std::string text;
  for (const RightTriangle& t : test)
    for (const std::int64_t v : {t.x, t.y, t.a, t.b})
      text += (text.empty() ? "" : " ") + std::to_string(v);
  return text + "\n";
}

}  // namespace triangle_format
