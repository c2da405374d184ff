// board_sol_b in the form a judge runs: the test on standard input, the answer on standard
// output, written exactly as to pawns.out. (Kept here, beside the export, while the solver's
// own folder is being reworked; it belongs beside board_sol_b/main.cpp.)
#include "tasks/pawns/board_sol_b/board_sol_b.hpp"
#include "tasks/pawns/solver_main.hpp"

int main() {
  return pawns::run_solver_stdio("board_sol_b", pawns::board_sol_b::solve);
}
