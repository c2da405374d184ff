// The dictionary checker and validator, run as built programs.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

TEST(DictionaryValidate, AcceptsEveryBundledTest) {
  expect_accepts_bundled_tests("tasks/dictionary/dictionary.task");
}

TEST(DictionaryValidate, RejectsEachBrokenRule) {
  expect_rejects("dictionary_validate",
                 {
                     {"0\n", "n = 0"},
                     {"100006\n", "n = 100006"},
                     {"one\n", "the number of entries is not a valid integer"},
                     {"1\nword\n1O\nx\n", "line 3: the count of entry 1 is not a valid integer"},
                     {"1\nword\n0\n", "no translation at all"},
                     {"2\nword\n-1\nother\n0\n", "no translation at all"},
                     {"1\nw\n100006\n", "more than 100005 translations"},
                     {"1\nword\n", "ends where the count of entry 1 is expected"},
                     {"1\nword\n2\nx\n", "ends where translation 2 of entry 1 is expected"},
                     {"2\nword\n1\nx\n", "ends where the source word of entry 2 is expected"},
                     {"1\nword\n1\nx\nextra\n", "line 5: text after the last entry"},
                 });
  // As the solver reads it: empty words, blanks in words, long lines (cut to 15 bytes), blank
  // lines and hexadecimal before a count, text after a count, and a last line without its end.
  EXPECT_TRUE(validate("dictionary_validate",
                       "2 entries\n\n1\n a b \r\nabcdefghijklmnopq\n\n\n$2\nx\n\n  \n")
                  .exited(0));
  EXPECT_TRUE(validate("dictionary_validate", "1\nw\n1\nt").exited(0));
}

TEST(DictionaryCheck, ComparesTheLinesWhateverTheirEnds) {
  const std::string input = "1\nhouse\n2\nHaus\nmaison\n";
  const std::string answer = "1\r\nhouse\r\n2\r\nHaus\r\nmaison\r\n";
  expect_checks("dictionary_check",
                {
                    {input, answer, answer, 0, "the reference's bytes"},
                    {input, "1\nhouse\n2\nHaus\nmaison\n", answer, 0, "LF line ends"},
                    {input, "1\r\nhouse\r\n2\r\nHaus\r\nmaison", answer, 0, "no last line end"},
                    {input, "1\nhouse\r\n2\nHaus\r\nmaison\n", answer, 0, "both styles"},
                    {input, "1\r\nhouse\r\n2\r\nmaison\r\nHaus\r\n", answer, 1, "order",
                     "line 4: expected 'Haus', found 'maison'"},
                    {input, "1\r\nhouse \r\n2\r\nHaus\r\nmaison\r\n", answer, 1, "a trailing blank",
                     "line 2: expected 'house', found 'house '"},
                    {input, "1\r\nhouse\r\n2\r\nHaus\r\n", answer, 1, "a line missing",
                     "line 5: expected 'maison', found the end of the output"},
                    {input, answer + "\r\n", answer, 1, "an empty line more",
                     "line 6: expected the end of the output, found ''"},
                    {input, "1\rhouse\r\n2\r\nHaus\r\nmaison\r\n", answer, 1,
                     "a bare carriage return", "line 1: expected '1', found '1\\rhouse'"},
                    {input, "", answer, 1, "empty output", "found the end of the output"},
                    {input, std::nullopt, answer, 1, "no output file", "cannot read the output"},
                    {input, "", "", 3, "empty reference", "empty reference answer"},
                    {"", answer, answer, 3, "empty input", "empty input"},
                });
  // An empty last line is there only with its line end.
  const std::string with_empty_line = "1\r\nx\r\n1\r\n\r\n";
  expect_checks("dictionary_check",
                {
                    {input, "1\nx\n1\n\n", with_empty_line, 0, "empty last line, LF"},
                    {input, "1\nx\n1\n", with_empty_line, 1, "empty last line missing", "line 4"},
                });
  const auto r =
      process::run({.program = process::bin_path("dictionary_check"), .args = {"in", "out"}});
  EXPECT_TRUE(r.exited(3)) << r.out;
}

}  // namespace
