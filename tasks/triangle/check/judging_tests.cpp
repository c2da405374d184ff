// The triangle checker and validator, run as built programs.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

TEST(TriangleValidate, AcceptsEveryBundledTest) {
  expect_accepts_bundled_tests("tasks/triangle/triangle.task");
}

TEST(TriangleValidate, RejectsEachBrokenRule) {
  expect_rejects("triangle_validate",
                 {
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
  EXPECT_TRUE(
      validate("triangle_validate", "33554431 -33554431 -67108862 1\t0 0\n1 1\r\n").exited(0));
}

TEST(TriangleCheck, JudgesTheVerdictWord) {
  const std::string input = "0 0 4 4 1 1 1 1\n";
  expect_checks("triangle_check",
                {
                    {input, "YES", "YES", 0, "no line end"},
                    {input, "NO\n", "NO", 0, "LF"},
                    {input, "YES\r\n", "YES\n", 0, "CR LF"},
                    {input, "NO", "YES", 1, "the other verdict", "expected YES, found NO"},
                    {input, "YES\n", "NO", 1, "the other verdict, LF"},
                    {input, "yes", "YES", 2, "small letters"},
                    {input, "", "NO", 2, "empty output", "empty output"},
                    {input, "YES\n\n", "YES", 2, "an empty line more"},
                    {input, " YES", "YES", 2, "a blank before"},
                    {input, "YES NO", "YES", 2, "two words"},
                    {input, "YES\r", "YES", 2, "a bare carriage return", "found '\\r'"},
                    {input, std::nullopt, "YES", 1, "no output file", "cannot read the output"},
                    {input, "YES", "MAYBE", 3, "a reference that is no verdict"},
                    {input, "YES", "", 3, "empty reference", "empty reference answer"},
                    {"", "YES", "YES", 3, "empty input", "empty input"},
                    {std::nullopt, "YES", "YES", 3, "no input", "input"},
                });
}

}  // namespace
