// tri_sol_c: reads "trian.in", writes "YES" or "NO" and a line end to "trian.out".
#include <fstream>

#include "tasks/triangle/tri_sol_c/proper_crossing.hpp"

int main() {
  std::ifstream in("trian.in");
  std::ofstream out("trian.out");
  return tri_sol_c::solve(in, out);
}
