// The solving checker and validators, run as built programs.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

TEST(SolvingValidate, AcceptsEveryBundledTest) {
  expect_accepts_bundled_tests("tasks/solving/solving.task");
}

TEST(SolvingValidate, RejectsEachBrokenRule) {
  expect_rejects("solving_validate",
                 {
                     {"1\n", "column 2: expected a blank, found '\\n'"},
                     {"101 0\n", "expected n between 0 and 100, found '101'"},
                     {"-1 0\n", "expected n between 0 and 100"},
                     {"1 1000001\n0 0\n", "expected s between -1000000 and 1000000"},
                     {"1 0\n-1000001 0\n", "expected r between -1000000 and 1000000"},
                     {"1 0\n0 01\n", "expected g (a decimal integer), found '01'"},
                     {"2 5\n10 1\n", "line 3, column 1: expected r, found the end of the text"},
                     {"1 5\n10 1 7\n", "line 2, column 5: expected a line end"},
                     {"1 5 10 1\n", "line 1, column 4: expected a line end"},
                     {"0 5", "expected a line end (LF or CR LF), found the end of the text"},
                     {"0 5\n\n", "line 2, column 1: expected the end of the text"},
                 });
  // The other side of the rules above: CR LF is accepted, n = 0 needs no pairs, and the limits
  // -1000000 and 1000000 themselves are in range.
  EXPECT_TRUE(validate("solving_validate", "0 5\r\n").exited(0));
  EXPECT_TRUE(validate("solving_validate", "2 -1000000\n1000000 -5\n-3 0\n").exited(0));
}

// The lax reading takes what the solver reads within its table.
TEST(SolvingValidate, LaxReadingTakesWhatTheSolverReads) {
  // Numbers here need only fit 32 bits: $7FFFFFFF is 2147483647, the largest, and -x10 is -16. An
  // n below 0 is read like 0, so no pairs follow it.
  const struct {
    const char* why;
    std::string test;
  } cases[] = {
      {"n below 0 means no tasks", "-3 -4\r\n"},
      {"the smallest n", "-2147483648 0\n"},
      {"all on one line", "1 0 0 1"},
      {"hexadecimal at the ends of the range", "2 -2147483648\n0 $7FFFFFFF\n-x10 0\n"},
  };
  // Each text runs twice. The strict refusal shows that the case depends on --lax, so a text that
  // both readings accept would fail here.
  for (const auto& c : cases) {
    EXPECT_TRUE(validate("solving_validate", c.test).exited(1)) << c.why;
    EXPECT_TRUE(validate("solving_validate", c.test, "", {"--lax"}).exited(0)) << c.why;
  }
  // The lax reading still has limits: n may go down to the 32-bit minimum but not above 100,
  // 2147483648 is one more than 32 bits hold, and "1O" ends in a letter, not a zero.
  expect_rejects("solving_validate",
                 {
                     {"1\n", "the test ends where the starting level is expected"},
                     {"101 0\n", "n is 101, not between -2147483648 and 100"},
                     {"2 5\n10 1\n", "ends where the requirement of task 2 is expected"},
                     {"1 5\n10 1 7\n", "text after the last pair"},
                     {"1 2147483648\n0 0\n", "the starting level is not a valid integer"},
                     {"1 0\n0 1O\n", "line 2: the gain of task 1 is not a valid integer"},
                 },
                 {"--lax"});
  // What star_gen writes for a negative N is a test the solver reads.
  const auto star = process::run({.program = process::bin_path("star_gen"), .args = {"5", "-3"}});
  // A fatal check, since without the generator's output the validation below would judge nothing
  // useful.
  ASSERT_TRUE(star.exited(0)) << star.err;
  const auto r = validate("solving_validate", star.out, "", {"--lax"});
  EXPECT_TRUE(r.exited(0)) << r.out;
}

TEST(SolvingValidate, ReportsBoundsAndKeepsTheExportToLineFeeds) {
  const auto none = validate("solving_validate", "0 7\n", "", {"--limits"});
  EXPECT_TRUE(none.exited(0));
  // With n = 0 no pair is read, so r and g have no smallest or largest value and their last two
  // fields stay empty, tabs kept; s was read once, so both of its fields are 7.
  EXPECT_EQ(none.out,
            "n\t0\t100\t0\t0\ns\t-1000000\t1000000\t7\t7\nr\t-1000000\t1000000\t\t\n"
            "g\t-1000000\t1000000\t\t\n");
  // This program answers with 42 for a valid test and 43 for an invalid one. It refuses the CR LF
  // line ends that solving_validate accepts.
  EXPECT_TRUE(validate("solving_input_validator", "1 5\n10 1\n").exited(42));
  EXPECT_TRUE(validate("solving_input_validator", "1 5\r\n10 1\r\n").exited(43));
}

// The answer is compared as judges compare by default.
TEST(SolvingCheck, ComparesTheOneNumber) {
  const std::string input = "0 5\r\n";
  // Each row holds the input, the output, the reference and the exit code: 0 for a match, 1 when
  // the output is at fault, 3 when the input or the reference is. An absent file (nullopt) is told
  // apart from an empty one. Tokens are compared as text, so "02" differs from "2", and a
  // reference of two numbers gives 3 even though the output differs from it too.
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
                    {input, "2", "2 2\r\n", 3, "a reference of two numbers", "reference answer"},
                    {input, "", "", 3, "empty reference", "empty reference answer"},
                    {input, "2\r\n", std::nullopt, 3, "no reference", "reference answer"},
                    {"", "2\r\n", "2\r\n", 3, "empty input", "empty input"},
                    {std::nullopt, "2\r\n", "2\r\n", 3, "no input", "input"},
                });
}

// A folder stands where a file goes: it cannot be read.
TEST(SolvingCheck, UnreadableFilesAreBlamedWhereTheyBelong) {
  // Arguments go in the order input, output, reference. Passing "ans" as the output too makes it
  // match the reference, so only the folder "." can cause the failure.
  const auto run = [](std::vector<std::string> args) {
    return process::run({.program = process::bin_path("solving_check"),
                         .args = std::move(args),
                         .files = {{"in", "0 5\r\n"}, {"ans", "2\r\n"}}});
  };
  EXPECT_TRUE(run({"in", ".", "ans"}).exited(1));
  EXPECT_TRUE(run({"in", "ans", "."}).exited(3));
  EXPECT_TRUE(run({".", "ans", "ans"}).exited(3));
  // A missing argument also gives 3, so a wrong call is not counted against the output.
  EXPECT_TRUE(run({"in", "ans"}).exited(3));
}

}  // namespace
