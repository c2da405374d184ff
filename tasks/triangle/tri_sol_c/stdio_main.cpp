// tri_sol_c in the form a judge runs: the test on standard input, the verdict on standard
// output, written exactly as to trian.out.
#include <iostream>

#include "tasks/triangle/tri_sol_c/proper_crossing.hpp"

int main() {
  return tri_sol_c::solve(std::cin, std::cout);
}
