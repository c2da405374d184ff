// solving_sol in the form a judge runs: the test on standard input, the count on standard
// output. A run-time error goes to standard error, with its code as the exit code.
#include <iostream>

#include "tasks/solving/solving_sol/solving_sol.hpp"

int main() {
  const int code = solve_solving(*std::cin.rdbuf(), std::cout);
  if (code != 0) std::cerr << runtime_error_line(code) << std::flush;
  return code;
}
