// board_sol_c: pawns.in (three-number form) -> pawns.out, by matching and column passes.
#include <cstdlib>
#include <iostream>

#include "tasks/pawns/board_sol_c/column_passes.hpp"
#include "tasks/pawns/solver_main.hpp"

int main() {
  try {
    return pawns::run_solver("board_sol_c", pawns::board_sol_c::solve);
  } catch (const pawns::board_sol_c::InvariantFailure& failure) {
    std::cerr << "Assertion failed: " << failure.expression << ", file board_sol_c, line "
              << failure.line << std::endl;
    std::abort();
  }
}
