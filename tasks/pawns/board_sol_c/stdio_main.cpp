// board_sol_c in the form a judge runs: the test on standard input, the answer on standard
// output, written exactly as to pawns.out.
#include "tasks/pawns/board_sol_c/column_passes.hpp"
#include "tasks/pawns/solver_main.hpp"

int main() {
  using namespace pawns::board_sol_c;
  return abort_on_invariant_failure([] { return pawns::run_solver_stdio("board_sol_c", solve); });
}
