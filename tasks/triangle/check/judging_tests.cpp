// The triangle checker and validators, run as built programs.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

// Runs the triangle validators and the checker as separate programs and pins their exit codes and
// messages. The validator tests go from accepted texts through each broken rule to the --limits
// report and the exported variant, whose exit codes differ. The checker test then feeds input,
// output and reference answer together, and separates a wrong output from a broken reference or
// input.
TEST(TriangleValidate, AcceptsEveryBundledTest) {
  expect_accepts_bundled_tests("tasks/triangle/triangle.task");
}

TEST(TriangleValidate, RejectsEachBrokenRule) {
  // Each row pairs a test text with the reason expected for it. The last two rows have every
  // number within its own bounds and fail only on a sum: 33554431 + 1 gives the corner 33554432,
  // and -33554431 - 1 gives -33554432. The accepted test after the table lands exactly on the
  // bound, as 33554431 - 67108862 = -33554431.
  expect_rejects("triangle_validate",
                 {
                     {"0 0 4 4 1 1 1\n", "column 14: expected a blank, found '\\n'"},
                     {"0 0 4 4 1 1 1 1 9\n", "column 16: expected a line end"},
                     {"0 0 4 4 1 1 1 1", "expected a line end (LF or CR LF), found the end"},
                     {"0 0 4 4 1 1 1 1\n\n", "line 2, column 1: expected the end of the text"},
                     {"0 0 4 4 1 1 1 1 \n", "expected a line end"},
                     {"0  0 4 4 1 1 1 1\n", "column 3: expected y, found ' '"},
                     {"0\t0 4 4 1 1 1 1\n", "expected a blank, found '\\t'"},
                     {" 0 0 4 4 1 1 1 1\n", "column 1: expected x"},
                     {"0 0 4 4 1 1 1 x\n", "expected b (a decimal integer), found 'x'"},
                     {"0 0 4.0 4 1 1 1 1\n", "expected a (a decimal integer)"},
                     {"0 0 +4 4 1 1 1 1\n", "expected a (a decimal integer)"},
                     {"0 0 04 4 1 1 1 1\n", "expected a (a decimal integer)"},
                     {"-0 0 4 4 1 1 1 1\n", "expected x (a decimal integer)"},
                     {"0 0 0 4 1 1 1 1\n", "triangle 1 has a zero leg"},
                     {"0 0 4 4 1 1 1 0\n", "triangle 2 has a zero leg"},
                     {"33554432 0 -1 1 0 0 1 1\n", "expected x between -33554431 and 33554431"},
                     {"0 0 1 1 33554431 0 1 1\n", "triangle 2 has the corner coordinate 33554432"},
                     {"0 0 1 1 0 -33554431 1 -1\n", "corner coordinate -33554432"},
                 });
  // The widest test inside the range passes, with the painter's line end.
  EXPECT_TRUE(
      validate("triangle_validate", "33554431 -33554431 -67108862 1 0 0 1 1\r\n").exited(0));
  // The triangle task has no lax reading.
  EXPECT_TRUE(validate("triangle_validate", "0 0 1 1 5 5 1 1\n", "", {"--lax"}).exited(2));
}

TEST(TriangleValidate, ReportsTheBoundsOfAValidTest) {
  const auto r = validate("triangle_validate", "-5 6 6 4 -2 9 -4 -6\n", "", {"--limits"});
  EXPECT_TRUE(r.exited(0));
  // Each line holds a name, the allowed lowest and highest value, then the lowest and highest
  // found in this test. The corner line also covers the sums: -2 + -4 = -6 is the lowest and 6 + 4
  // = 10 the highest.
  EXPECT_EQ(r.out,
            "x\t-33554431\t33554431\t-5\t-2\n"
            "y\t-33554431\t33554431\t6\t9\n"
            "a\t-67108862\t67108862\t-4\t6\n"
            "b\t-67108862\t67108862\t-6\t4\n"
            "corner coordinate\t-33554431\t33554431\t-6\t10\n");
  // An invalid test is reported as without --limits.
  const auto bad = validate("triangle_validate", "0 0 0 4 1 1 1 1\n", "", {"--limits"});
  EXPECT_TRUE(bad.exited(1));
  // The whole output is compared, so a bounds table printed beside the reason would fail here.
  EXPECT_EQ(bad.out, "triangle 1 has a zero leg\n");
}

// The exported validator reads the same format with the judge's exit codes and LF only.
TEST(TriangleValidate, ExportedValidatorKeepsToLineFeeds) {
  // Here 42 means accepted and 43 rejected, unlike the 0 and 1 of triangle_validate, which also
  // takes the CR LF ending refused on the next line.
  EXPECT_TRUE(validate("triangle_input_validator", "0 0 4 4 1 1 1 1\n").exited(42));
  EXPECT_TRUE(validate("triangle_input_validator", "0 0 4 4 1 1 1 1\r\n").exited(43));
  EXPECT_TRUE(validate("triangle_input_validator", "0 0 0 4 1 1 1 1\n").exited(43));
}

// The answer is compared as judges compare by default: white space and letter case are free.
TEST(TriangleCheck, JudgesTheVerdictWord) {
  const std::string input = "0 0 4 4 1 1 1 1\n";
  // A row holds the input, the output, the reference answer, the exit code, a label and, in some
  // rows, text expected in the reason. The triangles of this input do meet, yet "NO" against a
  // reference of "NO" passes: the verdict comes from the reference, not from the geometry. Exit
  // code 3 is kept for a bad reference or input, so a missing or empty output is still a plain
  // wrong answer, 1.
  expect_checks("triangle_check",
                {
                    {input, "YES", "YES", 0, "no line end"},
                    {input, "NO\n", "NO", 0, "LF"},
                    {input, "YES\r\n", "YES\n", 0, "CR LF"},
                    {input, "NO", "YES", 1, "the other verdict", "expected 'YES', found 'NO'"},
                    {input, "YES\n", "NO", 1, "the other verdict, LF"},
                    {input, "yes", "YES", 0, "small letters"},
                    {input, "nO", "YES", 1, "the other verdict in mixed case"},
                    {input, "", "NO", 1, "empty output", "found the end of the output"},
                    {input, "YES\n\n", "YES", 0, "an empty line more"},
                    {input, " YES", "YES", 0, "a blank before"},
                    {input, "YES NO", "YES", 1, "two words", "token 2"},
                    {input, "YESS", "YES", 1, "a longer word"},
                    {input, "YES\r", "YES", 0, "a bare carriage return"},
                    {input, std::nullopt, "YES", 1, "no output file", "cannot read the output"},
                    {input, "YES", "MAYBE", 3, "a reference that is no verdict",
                     "reference answer: line 1, column 1: expected YES or NO"},
                    {input, "YES", "", 3, "empty reference", "empty reference answer"},
                    {"", "YES", "YES", 3, "empty input", "empty input"},
                    {std::nullopt, "YES", "YES", 3, "no input", "input"},
                });
}

}  // namespace
