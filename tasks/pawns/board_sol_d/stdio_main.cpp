// board_sol_d in the form a judge runs: the test on standard input, the answer on standard
// output, written exactly as to pawns.out.
#include "tasks/pawns/board_sol_d/greedy_captures.hpp"
#include "tasks/pawns/solver_main.hpp"

int main() {
  return pawns::run_solver_stdio("board_sol_d", pawns::board_sol_d::solve);
}
