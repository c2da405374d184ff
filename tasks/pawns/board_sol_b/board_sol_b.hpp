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
inline constexpr Limits limits = [] {
  Limits table;
  table.max_rows = search_max_rows;
  table.max_columns = search_max_columns;
  return table;
}();

inline int solve(std::istream& in, std::ostream& out) {
  write_answer(out, find_clearing_sequence(read_four_number_form(in, limits)), "YES", "NO");
  return 0;
}

}  // namespace pawns::board_sol_b
