// Input validator of the exported triangle problem: one line of eight decimal integers
// x1 y1 a1 b1 x2 y2 a2 b2 separated by single blanks and ended by LF, every leg nonzero and
// every corner coordinate below 2^25 in magnitude. Exit 42 valid, 43 not.
#include <cstdint>
#include <string>

#include "judging/judge_interface.hpp"

int main() {
  return judge_interface::validate_input([](judge_interface::StrictReader& in) {
    const std::int64_t bound = (std::int64_t{1} << 25) - 1;  // every corner coordinate within it
    const char* names[] = {"x1", "y1", "a1", "b1", "x2", "y2", "a2", "b2"};
    std::int64_t v[8];
    for (int i = 0; i < 8; ++i) {
      if (i > 0) in.space();
      // A leg reaches at most 2 * bound from a corner inside the bound.
      const std::int64_t limit = i % 4 < 2 ? bound : 2 * bound;
      v[i] = in.integer(-limit, limit, names[i]);
    }
    in.line_end();
    for (int t = 0; t < 2; ++t) {
      const std::int64_t* n = v + 4 * t;
      const std::string which = "triangle " + std::to_string(t + 1);
      if (n[2] == 0 || n[3] == 0) in.fail(which + " has a zero leg");
      if (n[0] + n[2] < -bound || n[0] + n[2] > bound || n[1] + n[3] < -bound ||
          n[1] + n[3] > bound)
        in.fail(which + " has a corner outside [-(2^25 - 1), 2^25 - 1]");
    }
  });
}
