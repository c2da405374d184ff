// board_sol_e in the form a judge runs: the test on standard input, the answer on standard
// output, written exactly as to pawns.out.
#include "tasks/pawns/board_sol_e/greedy_moves.hpp"
#include "tasks/pawns/solver_main.hpp"

int main() {
  return pawns::run_solver_stdio("board_sol_e", pawns::board_sol_e::solve);
}
