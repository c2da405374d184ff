// board_sol_b: the four-number form answered by the exhaustive search: "YES", the number of
// moves and the first clearing sequence found, or "NO" without a line end. Cost: that of the
// search, exponential in the number of pawns in the worst case.
#pragma once

#include <istream>
#include <ostream>

#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/board_moves.hpp"
#include "tasks/pawns/board_sol_b/exhaustive_search.hpp"

namespace pawns::board_sol_b {

// The 200 by 200 board; the move list and the visited set grow, so p and k are not bounded.
inline Limits limits() {
  Limits limits;
  limits.max_rows = search_max_rows;
  limits.max_columns = search_max_columns;
  return limits;
}

inline int solve(std::istream& in, std::ostream& out) {
  const BoardInput input = read_four_number_form(in, limits());
  const SearchOutcome outcome = find_clearing_sequence(input);
  if (outcome.cleared)
    write_positive_answer(out, "YES", outcome.moves);
  else
    out << "NO";
  return 0;
}

}  // namespace pawns::board_sol_b
