// solving_gen refuses every argument list it cannot honour, and writes a test for the rest.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

// Runs the generator on both sides of its limits: each row pairs an argument list with whether it
// must be refused and, if so, the text naming the argument at fault.
TEST(SolvingGen, RefusesArgumentsItCannotHonour) {
  // Refused numbers sit one step past a limit, as N 101 against 100. For climb the least N is 40:
  // 19 rises, 20 falls and the final task.
  expect_generator("solving_gen",
                   {
                       {{"chain", "1", "5"}, true, "unknown KIND 'chain'"},
                       {{"random", "1", "101", "0", "5"}, true, "N '101'"},
                       {{"random", "1", "-1", "0", "5"}, true, "N '-1'"},
                       {{"random", "1", "5", "1000001", "5"}, true, "START '1000001'"},
                       {{"random", "1", "5", "0", "1000001"}, true, "RANGE '1000001'"},
                       {{"random", "1", "5", "0"}, true, "missing argument RANGE"},
                       {{"edges", "1", "5", "0", "3"}, true, "unexpected argument '3'"},
                       {{"climb", "1", "39"}, true, "N '39'"},
                       {{"climb", "x", "50"}, true, "SEED 'x'"},
                       {{"random", "1", "0", "-1000000", "0"}, false},
                       {{"edges", "18446744073709551615", "100", "1000000"}, false},
                       {{"climb", "1", "100"}, false},
                   });
}

}  // namespace
