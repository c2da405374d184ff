// The standard checkers run as built programs: each rule's accepting and rejecting cases, the
// blame of a bad reference, the rule's words refused when wrong, and the judge's main agreeing
// with the package's on the same cases.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

// Every case below shares this input, since what varies is how the output compares with the
// answer.
const std::string input = "1 2\n";

// A row gives the input, the output, the reference answer, the expected exit code, a label and, in
// some rows, a piece of the message. The list after the rows is the rule with its argument.
TEST(StandardCheck, EachRuleAcceptsAndRejects) {
  expect_checks("standard_check",
                {
                    {input, "3  4\r\n5", "3 4\n5\n", 0, "any white space"},
                    {input, "3 4", "3 4 5\n", 1, "a token missing", "found the end of the output"},
                    {input, "Ab", "ab\n", 1, "case counts", "expected 'ab', found 'Ab'"},
                },
                {"tokens"});
  expect_checks("standard_check",
                {
                    {input, "3 4\r\n5", "3 4\n5\n", 0, "either line end, the last optional"},
                    {input, "3  4\n5\n", "3 4\n5\n", 1, "blanks count", "line 1"},
                },
                {"lines"});
  // A word that is neither yes nor no ends in exit 1 when the output holds it but in exit 3 when
  // the reference does, so a solver is not blamed for a bad answer file.
  expect_checks("standard_check",
                {
                    {input, " yes\n", "YES\n", 0, "any case"},
                    {input, "NO\n", "YES\n", 1, "the other word", "expected yes, found no"},
                    {input, "YES YES\n", "YES\n", 1, "a second word", "the end of the text"},
                    {input, "maybe\n", "NO\n", 1, "another word", "YES or NO"},
                    {input, "YES\n", "perhaps\n", 3, "a bad reference", "reference answer"},
                },
                {"yes-no"});
  // With 1e-6, 1.0000005 is off by 5e-7 and passes, while 1.000002 is off by 2e-6 and fails.
  // 1000000.5 is off by 0.5 and passes because 0.5 / 1000000 is 5e-7. 1e0 counts as a number, so
  // its row fails at the word y.
  expect_checks("standard_check",
                {
                    {input, "1.0000005 x\n", "1 x\n", 0, "within the tolerance"},
                    {input, "1000000.5\n", "1000000\n", 0, "relative to a large answer"},
                    {input, "1.000002\n", "1\n", 1, "beyond it", "within"},
                    {input, "1e0 y\n", "1 x\n", 1, "a word differs", "expected 'x'"},
                    {input, "nan\n", "1\n", 1, "not a number", "expected a number"},
                    {input, "0x1\n", "1\n", 1, "hexadecimal", "expected a number"},
                    {input, "1 2\n", "1\n", 1, "one token more", "the end of the output"},
                },
                {"numbers", "1e-6"});
}

TEST(StandardCheck, RefusesAWrongRule) {
  // Output and answer are equal here, so exit 3 comes from the rule and not from a difference
  // between the texts. The first element spells out its type because the bare braces after it have
  // none to deduce.
  for (const std::vector<std::string>& rule : {std::vector<std::string>{"digits"},
                                               {"numbers"},
                                               {"numbers", "x"},
                                               {"numbers", "2"},
                                               {"tokens", "1e-6"}})
    expect_checks("standard_check", {{input, "1\n", "1\n", 3, rule[0], "standard_check:"}}, rule);
}

// The judge's form: the rule as output_validator_args, 42 or 43, and a judge's flag after it.
TEST(StandardOutputValidator, JudgesAsThePackagesCheckerDoes) {
  const struct {
    std::vector<std::string> args;
    std::string output, answer;
    int code;
  } cases[] = {
      {{"numbers", "1e-6"}, "0.5000001\n", "0.5\n", 42},
      {{"numbers", "1e-6"}, "0.51\n", "0.5\n", 43},
      {{"yes-no"}, "no\n", "NO\n", 42},
      {{"yes-no"}, "yes\n", "NO\n", 43},
      {{"lines", "case_sensitive"}, "a b\n", "a b\n", 42},
      {{"lines"}, "a  b\n", "a b\n", 43},
      {{"tokens"}, "a\n b\n", "a b\n", 42},
      {{"sometimes"}, "a\n", "a\n", 1},
  };
  for (const auto& c : cases) {
    // The two files and the feedback folder come first, and the rule's words follow them.
    std::vector<std::string> args{"in", "ans", "feedback/"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The output arrives on standard input. The empty .keep file is there so that the feedback
    // folder exists.
    const auto r =
        process::run({.program = process::bin_path("standard_output_validator"),
                      .args = args,
                      .files = {{"in", input}, {"ans", c.answer}, {"feedback/.keep", ""}},
                      .stdin_data = c.output});
    EXPECT_TRUE(r.exited(c.code)) << c.args[0] << " " << c.output << ": exit " << r.exit_code << " "
                                  << r.err;
  }
}

}  // namespace
