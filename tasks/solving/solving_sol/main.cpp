// solving_sol: the number of tasks solved greedily, from "solving.in" to "solving.out".
#include <iostream>

#include "tasks/solving/solving_sol/solving_sol.hpp"

int main() {
  return run_solving_files(std::cout);
}
