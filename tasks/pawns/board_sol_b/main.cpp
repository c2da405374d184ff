// board_sol_b: pawns.in (four-number form) -> pawns.out, by exhaustive search.
#include "tasks/pawns/board_sol_b/board_sol_b.hpp"
#include "tasks/pawns/solver_main.hpp"

int main() {
  return pawns::run_solver("board_sol_b", pawns::board_sol_b::solve);
}
