// The triangle checker and validator, run as built programs.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

TEST(TriangleValidate, AcceptsEveryBundledTest) { expect_accepts_bundled_tests("tasks/triangle/triangle.task"); }

TEST(TriangleValidate, RejectsEachBrokenRule) {
  expect_rejects("triangle_validate", {
                                          {"0 0 4 4 1 1 1\n", "expected 8 integers, found 7"},
                                          {"0 0 4 4 1 1 1 1 9\n", "found 9"},
                                          {"0 0 4 4 1 1 1 x\n", "not a decimal integer"},
                                          {"0 0 4.0 4 1 1 1 1\n", "not a decimal integer"},
                                          {"0 0 0 4 1 1 1 1\n", "triangle 1 has a zero leg"},
                                          {"0 0 4 4 1 1 1 0\n", "triangle 2 has a zero leg"},
                                          {"33554432 0 -1 1 0 0 1 1\n", "outside (-2^25, 2^25)"},   // x itself
                                          {"0 0 1 1 33554431 0 1 1\n", "outside (-2^25, 2^25)"},    // x + a
                                          {"0 0 1 1 0 -33554431 1 -1\n", "outside (-2^25, 2^25)"},  // y + b
                                      });
  // The widest test inside the range passes, with any spacing and a painter's line end.
  EXPECT_TRUE(validate("triangle_validate", "33554431 -33554431 -67108862 1\t0 0\n1 1\r\n").exited(0));
}

TEST(TriangleCheck, JudgesTheVerdictWord) {
  const std::string input = "0 0 4 4 1 1 1 1\n";
  expect_checks("triangle_check", {
                                      {input, "YES", "YES", 0},       {input, "NO\n", "NO", 0},
                                      {input, "YES\r\n", "YES\n", 0}, {input, "NO", "YES", 1},
                                      {input, "YES\n", "NO", 1},      {input, "yes", "YES", 2},
                                      {input, "", "NO", 2},           {input, "YES\n\n", "YES", 2},
                                      {input, " YES", "YES", 2},      {input, "YES NO", "YES", 2},
                                      {input, "YES", "MAYBE", 3},
                                  });
  const auto missing = process::run({.program = process::bin_path("triangle_check"), .args = {"in", "out", "ans"}});
  EXPECT_TRUE(missing.exited(3)) << missing.out;
}

}  // namespace
