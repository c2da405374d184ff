// How a validator ends: exit 0 and nothing printed for a good test, exit 1 and the first broken
// rule on standard output for a bad one, exit 2 and a usage line on standard error when it was
// called wrongly and judged nothing. Standard library only, C++17.
#pragma once

#include <iostream>
#include <string>

namespace judge {

inline int validated(const std::string& why) {
  if (why.empty()) return 0;
  std::cout << why << '\n' << std::flush;
  return 1;
}

inline int validator_usage(const std::string& message) {
  std::cerr << message << '\n' << std::flush;
  return 2;
}

}  // namespace judge
