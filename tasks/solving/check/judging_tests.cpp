// The solving checker and validator, run as built programs.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

TEST(SolvingValidate, AcceptsEveryBundledTest) { expect_accepts_bundled_tests("tasks/solving/solving.task"); }

TEST(SolvingValidate, RejectsEachBrokenRule) {
  expect_rejects("solving_validate", {
                                         {"1\n", "the test ends before number 2"},
                                         {"101 0\n", "n = 101"},
                                         {"-1 0\n", "n = -1"},
                                         {"2 5\n10 1\n", "ends before number 5"},
                                         {"1 5\n10 1 7\n", "text after the last pair"},
                                         {"1 2147483648\n0 0\n", "number 2 is not a valid integer"},
                                         {"1 0\n0 1O\n", "number 4 is not a valid integer"},
                                     });
  // Token numbers as the solver reads them, hexadecimal included, at the ends of the range.
  EXPECT_TRUE(validate("solving_validate", "0 5\r\n").exited(0));
  EXPECT_TRUE(validate("solving_validate", "2 -2147483648\n0 $7FFFFFFF\n-x10 0\n").exited(0));
}

TEST(SolvingCheck, WantsTheReferenceBytes) {
  expect_checks("solving_check", {{"0 5\r\n", "2\r\n", "2\r\n", 0},
                                  {"0 5\r\n", "2\n", "2\r\n", 2},
                                  {"0 5\r\n", "2", "2\r\n", 2},
                                  {"0 5\r\n", "3\r\n", "2\r\n", 1},
                                  {"0 5\r\n", "", "2\r\n", 1},
                                  {"0 5\r\n", "2\r\n2\r\n", "2\r\n", 1}});
}

}  // namespace
