// tri_sol_d: reads "trian.in", writes "YES" or "NO" and a line end to "trian.out".
#include <fstream>

#include "tasks/triangle/tri_sol_d/closed_crossing.hpp"

int main() {
  std::ifstream in("trian.in");
  std::ofstream out("trian.out");
  return tri_sol_d::solve(in, out);
}
