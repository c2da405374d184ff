// board_sol_a: pawns.in (three-number form) -> pawns.out, by matching and row-by-row captures.
#include "tasks/pawns/board_sol_a/row_by_row.hpp"
#include "tasks/pawns/solver_main.hpp"

int main() {
  return pawns::run_solver("board_sol_a", pawns::board_sol_a::solve);
}
