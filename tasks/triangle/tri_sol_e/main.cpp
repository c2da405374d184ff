// tri_sol_e: reads "trian.in", writes "YES" or "NO" with no line end to "trian.out".
#include <fstream>

#include "tasks/triangle/tri_sol_e/extended_verdict.hpp"

int main() {
  std::ifstream in("trian.in");
  std::ofstream out("trian.out");
  return tri_sol_e::solve(in, out);
}
