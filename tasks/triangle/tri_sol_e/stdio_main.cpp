// tri_sol_e in the form a judge runs: the test on standard input, the verdict on standard
// output, written exactly as to trian.out.
#include <iostream>

#include "tasks/triangle/tri_sol_e/extended_verdict.hpp"

int main() {
  return tri_sol_e::solve(std::cin, std::cout);
}
