// board_sol_c: pawns.in (three-number form) -> pawns.out, by matching and column passes.
#include "tasks/pawns/board_sol_c/column_passes.hpp"
#include "tasks/pawns/solver_main.hpp"

int main() {
  using namespace pawns::board_sol_c;
  return abort_on_invariant_failure([] { return pawns::run_solver("board_sol_c", solve); });
}
