// Validator of the triangle task: exactly eight decimal integers, every leg nonzero, and every
// corner coordinate below 2^25 in magnitude, the range in which all five solvers are exact
// (the double-precision ones are the narrowest). Linear in the test's length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "judging/text.hpp"

namespace triangle_validate {

// Corner coordinates must lie strictly inside (-2^25, 2^25).
inline constexpr std::int64_t coordinate_bound = std::int64_t{1} << 25;

// Empty when the test is good, else the first broken rule.
inline std::string validate(std::string_view test) {
  std::string why;
  const auto values = judge::parse_integers(test, why);
  if (!values) return why;
  if (values->size() != 8) return "expected 8 integers, found " + std::to_string(values->size());
  for (int t = 0; t < 2; ++t) {
    const std::int64_t* v = values->data() + 4 * t;
    const std::string name = "triangle " + std::to_string(t + 1);
    if (v[2] == 0 || v[3] == 0) return name + " has a zero leg";
    // |x|, |a| < 10^18 after parsing, so the sums below cannot overflow.
    const std::int64_t coordinates[] = {v[0], v[1], v[0] + v[2], v[1] + v[3]};
    for (const std::int64_t c : coordinates)
      if (c <= -coordinate_bound || c >= coordinate_bound)
        return name + " has the corner coordinate " + std::to_string(c) + ", outside (-2^25, 2^25)";
  }
  return "";
}

}  // namespace triangle_validate
