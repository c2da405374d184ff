// Input validator of the exported solving problem: a line "n s" with 0 <= n <= 100, then n lines
// "r g"; every number a decimal integer in [-10^6, 10^6], single blanks, LF line ends.
// Exit 42 valid, 43 not.
#include <cstdint>
#include <string>

#include "judging/judge_interface.hpp"

int main() {
  return judge_interface::validate_input([](judge_interface::StrictReader& in) {
    const std::int64_t bound = 1000000;
    const std::int64_t n = in.integer(0, 100, "n");
    in.space();
    in.integer(-bound, bound, "the starting level s");
    in.line_end();
    for (std::int64_t i = 1; i <= n; ++i) {
      in.integer(-bound, bound, "the requirement of task " + std::to_string(i));
      in.space();
      in.integer(-bound, bound, "the gain of task " + std::to_string(i));
      in.line_end();
    }
  });
}
