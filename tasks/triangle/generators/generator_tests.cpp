// triangle_gen refuses every argument list it cannot honour, and writes a test for the rest.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

TEST(TriangleGen, RefusesArgumentsItCannotHonour) {
  expect_generator("triangle_gen", {
                                       {{"random", "99999999999999999999", "5"}, true, "SEED"},
                                       {{"random", "18446744073709551616", "5"}, true, "SEED"},
                                       {{"random", "-1", "5"}, true, "SEED"},
                                       {{"random", "12x", "5"}, true, "SEED '12x'"},
                                       {{"random", "1", "0"}, true, "SIZE '0'"},
                                       {{"random", "1", "1048577"}, true, "SIZE '1048577'"},
                                       {{"random", "1", "+5"}, true, "SIZE"},
                                       {{"random", "1", " 5"}, true, "SIZE"},
                                       {{"round", "1", "5"}, true, "unknown KIND 'round'"},
                                       {{"random", "1"}, true, "missing argument SIZE"},
                                       {{}, true, "missing argument KIND"},
                                       {{"random", "1", "5", "6"}, true, "unexpected argument '6'"},
                                       {{"random", "18446744073709551615", "1048576"}, false},
                                       {{"near", "0", "1"}, false},
                                   });
}

}  // namespace
