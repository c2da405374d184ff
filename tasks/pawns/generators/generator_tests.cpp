// pawns_gen refuses every argument list it cannot honour, and writes a test for the rest.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

// Pairs refused argument lists with accepted ones on either side of the limits main.cpp computes,
// so a bound that shifts by one fails a row. A refused row also names the text expected in the
// message, which ties the refusal to the intended argument.
TEST(PawnsGen, RefusesArgumentsItCannotHonour) {
  // K's bound is the smaller of (N - 1) * M and 1200 - M: a 4 by 4 board takes 12 pieces but not
  // 13, a 108 by 108 board 1092 but not 1093. For crowded, N 6 passes the range check yet is
  // refused with M 4, which needs 7 rows, and accepted with M 3. SIZE 1000000 is accepted because
  // the generator clamps it to 108.
  expect_generator(
      "pawns_gen",
      {
          {{"clearable", "three", "15", "4", "4"}, true, "missing argument STEPS"},
          {{"clearable", "three", "15", "4", "4", "20", "1"}, true, "unexpected argument '1'"},
          {{"clearable", "three", "15", "0", "4", "20"}, true, "N '0'"},
          {{"clearable", "three", "15", "4", "109", "20"}, true, "M '109'"},
          {{"clearable", "three", "15", "4", "4", "-1"}, true, "STEPS '-1'"},
          {{"clearable", "three", "15", "4", "4", "10000001"}, true, "STEPS"},
          {{"board", "three", "1", "4", "4", "13"}, true, "K '13'"},  // 12 cells
          {{"board", "three", "1", "108", "108", "1093"}, true, "K '1093'"},
          {{"board", "four", "1", "4", "4"}, true, "missing argument K"},
          {{"random", "three", "1", "0"}, true, "SIZE '0'"},
          {{"random", "three", "1"}, true, "missing argument SIZE"},
          {{"random", "three", "99999999999999999999", "5"}, true, "SEED"},
          {{"random", "five", "1", "5"}, true, "unknown LAYOUT 'five'"},
          {{"line", "three", "1", "5"}, true, "unknown KIND 'line'"},
          {{"board", "three", "1", "4", "x", "3"}, true, "M 'x'"},
          {{"board", "three", "1", "4", "4", "12"}, false},
          {{"board", "four", "1", "108", "108", "1092"}, false},
          {{"random", "four", "7", "1000000"}, false},
          {{"crowded", "three", "1", "6", "4", "0"}, true, "N '6' is too small"},
          {{"crowded", "three", "1", "5", "3", "0"}, true, "N '5'"},
          {{"crowded", "three", "1", "7", "2", "0"}, true, "M '2'"},
          {{"crowded", "three", "1", "7", "3"}, true, "missing argument STEPS"},
          {{"crowded", "four", "1", "7", "3", "10000001"}, true, "STEPS"},
          {{"crowded", "three", "1", "6", "3", "0"}, false},
          {{"crowded", "four", "1", "7", "4", "5"}, false},
          {{"crowded", "three", "1", "108", "108", "10000000"}, false},
          {{"mixed", "three", "1", "0"}, true, "SIZE '0'"},
          {{"mixed", "four", "7", "1000000"}, false},
      });
}

}  // namespace
