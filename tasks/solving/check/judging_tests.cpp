// The solving checker and validator, run as built programs.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

TEST(SolvingValidate, AcceptsEveryBundledTest) {
  expect_accepts_bundled_tests("tasks/solving/solving.task");
}

TEST(SolvingValidate, RejectsEachBrokenRule) {
  expect_rejects("solving_validate", {
                                         {"1\n", "the test ends before number 2"},
                                         {"101 0\n", "n = 101"},
                                         {"2 5\n10 1\n", "ends before number 5"},
                                         {"1 5\n10 1 7\n", "text after the last pair"},
                                         {"-1 0\n7\n", "text after the last pair"},
                                         {"1 2147483648\n0 0\n", "number 2 is not a valid integer"},
                                         {"1 0\n0 1O\n", "number 4 is not a valid integer"},
                                     });
}

TEST(SolvingValidate, AcceptsWhatTheSolverReads) {
  const struct {
    const char* why;
    std::string test;
  } cases[] = {
      {"no tasks", "0 5\r\n"},
      {"n below 0 means no tasks", "-3 -4\r\n"},
      {"the smallest n", "-2147483648 0\n"},
      {"hexadecimal at the ends of the range", "2 -2147483648\n0 $7FFFFFFF\n-x10 0\n"},
  };
  for (const auto& c : cases) EXPECT_TRUE(validate("solving_validate", c.test).exited(0)) << c.why;
  // What star_gen writes for a negative N is a test of the task.
  const auto star = process::run({.program = process::bin_path("star_gen"), .args = {"5", "-3"}});
  ASSERT_TRUE(star.exited(0)) << star.err;
  const auto r = validate("solving_validate", star.out);
  EXPECT_TRUE(r.exited(0)) << r.out;
}

TEST(SolvingCheck, ComparesTheOneNumber) {
  const std::string input = "0 5\r\n";
  expect_checks("solving_check",
                {
                    {input, "2\r\n", "2\r\n", 0, "the reference's bytes"},
                    {input, "2\n", "2\r\n", 0, "LF line end"},
                    {input, "2", "2\r\n", 0, "no line end"},
                    {input, " 2 \n\n", "2\r\n", 0, "blanks around the number"},
                    {input, "3\r\n", "2\r\n", 1, "another number", "expected '2', found '3'"},
                    {input, "02\r\n", "2\r\n", 1, "a leading zero", "found '02'"},
                    {input, "", "2\r\n", 1, "empty output", "found the end of the output"},
                    {input, "2\r\n2\r\n", "2\r\n", 1, "a second number", "token 2"},
                    {input, "2\x01\r\n", "2\r\n", 1, "a control byte", "found '2\\x01'"},
                    {input, std::nullopt, "2\r\n", 1, "no output file", "cannot read the output"},
                    {input, "", "", 3, "empty reference", "empty reference answer"},
                    {input, "2\r\n", std::nullopt, 3, "no reference", "reference answer"},
                    {"", "2\r\n", "2\r\n", 3, "empty input", "empty input"},
                    {std::nullopt, "2\r\n", "2\r\n", 3, "no input", "input"},
                });
}

// A folder stands where a file goes: it cannot be read.
TEST(SolvingCheck, UnreadableFilesAreBlamedWhereTheyBelong) {
  const auto run = [](std::vector<std::string> args) {
    return process::run({.program = process::bin_path("solving_check"),
                         .args = std::move(args),
                         .files = {{"in", "0 5\r\n"}, {"ans", "2\r\n"}}});
  };
  EXPECT_TRUE(run({"in", ".", "ans"}).exited(1));
  EXPECT_TRUE(run({"in", "ans", "."}).exited(3));
  EXPECT_TRUE(run({".", "ans", "ans"}).exited(3));
  EXPECT_TRUE(run({"in", "ans"}).exited(3));
}

}  // namespace
