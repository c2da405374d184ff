// board_sol_e: pawns.in (four-number form) -> pawns.out, by greedy moves.
#include "tasks/pawns/board_sol_e/greedy_moves.hpp"
#include "tasks/pawns/solver_main.hpp"

int main() {
  return pawns::run_solver("board_sol_e", pawns::board_sol_e::solve);
}
