// Exact triangle solver: trian.in -> trian.out. tri_sol_b is built from this same file.
#include <fstream>

#include "tasks/triangle/exact_solver.hpp"

int main() {
  // A missing input leaves the stream failed: every number then reads as 0.
  std::ifstream in("trian.in");
  std::ofstream out("trian.out");
  return triangle::solve(in, out);
}
