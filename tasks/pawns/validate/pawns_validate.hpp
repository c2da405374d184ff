// Validator of the pawns task: a valid test in its layout that also keeps the limits all five
// solvers share, so it can be given to every one of them: n and m at most 108, k + m at most
// 1200, and (in the four-number layout) a pawn in every column. Linear in the test.
#pragma once

#include <string>
#include <string_view>

#include "tasks/pawns/check/pawns_board.hpp"

namespace pawns_validate {

inline constexpr std::int64_t max_side = 108;               // the 110 by 110 boards, used from 1
inline constexpr std::int64_t max_pieces_and_pawns = 1200;  // the points table of the reference

inline std::string validate(std::string_view text, pawns::Layout layout) {
  std::string why;
  const auto test = pawns::parse_test(text, layout, why);
  if (!test) return why;
  if (test->n > max_side || test->m > max_side)
    return "board " + std::to_string(test->n) + " by " + std::to_string(test->m) +
           " exceeds 108 by 108";
  const auto k = static_cast<std::int64_t>(test->pieces.size());
  if (k + test->m > max_pieces_and_pawns)
    return "k + m = " + std::to_string(k + test->m) + " exceeds 1200";
  if (layout == pawns::Layout::four && !pawns::fills_first_row(*test))
    return "the pawns do not fill row 1 (" + std::to_string(test->pawn_columns.size()) +
           " pawns on " + std::to_string(test->m) +
           " columns), so the three-number solvers cannot read the test";
  return "";
}

}  // namespace pawns_validate
