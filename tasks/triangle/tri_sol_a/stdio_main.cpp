// tri_sol_a in the form a judge runs: the test on standard input, the verdict on standard
// output, written exactly as to trian.out. tri_sol_b is built from this same file.
#include <iostream>

#include "tasks/triangle/exact_solver.hpp"

int main() {
  return triangle::solve(std::cin, std::cout);
}
