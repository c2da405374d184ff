// board_sol_d: pawns.in (three-number form) -> pawns.out, by greedy captures.
#include "tasks/pawns/board_sol_d/greedy_captures.hpp"
#include "tasks/pawns/solver_main.hpp"

int main() {
  return pawns::run_solver("board_sol_d", pawns::board_sol_d::solve);
}
