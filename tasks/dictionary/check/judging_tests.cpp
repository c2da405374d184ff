// The dictionary checker and validators, run as built programs.
#include <filesystem>
#include <fstream>

#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

TEST(DictionaryValidate, AcceptsEveryBundledTest) {
  expect_accepts_bundled_tests("tasks/dictionary/dictionary.task");
}

TEST(DictionaryValidate, RejectsEachBrokenRule) {
  expect_rejects("dictionary_validate",
                 {
                     {"0\n", "expected n between 1 and 100005"},
                     {"100006\n", "expected n between 1 and 100005"},
                     {"01\n", "expected n (a decimal integer)"},
                     {"1\nword\n1O\nx\n", "line 3, column 1: expected k (a decimal integer)"},
                     {"1\nword\n-1\nx\n", "expected k between 0 and 100005"},
                     {"1\nword\n1 \nx\n", "line 3, column 2: expected a line end"},
                     {"1\nword\n0\n", "no translation at all"},
                     {"2\nw\n1\nx\nv\n100005\n", "more than 100005 translations in all"},
                     {"1\nword\n", "expected k, found the end of the text"},
                     {"1\nword\n2\nx\n", "line 5, column 1: expected a line end"},
                     {"1\nword\n1\nx\nextra\n", "line 5, column 1: expected the end of the text"},
                     {"1\nw\n1\nt", "line 4, column 2: expected a line end"},
                     {"1\nabcdefghijklmnop\n1\nx\n", "line 2: a word longer than 15 bytes"},
                 });
}

// A word holds printable characters and blanks in UTF-8 and nothing else.
TEST(DictionaryValidate, AcceptsExactlyTheCharactersOfAWord) {
  // The accepted rows sit right at the edges: U+FDCF and U+FDF0 enclose the refused range U+FDD0
  // to U+FDEF, and five three-byte characters make exactly 15 bytes, since length is counted in
  // bytes and not in characters. Byte positions in the messages count from 1, so the stray byte
  // after a is byte 2.
  const struct {
    const char* why;
    std::string word;
    const char* fault;  // "" when accepted
  } cases[] = {
      {"blanks and an empty word", " a b ", ""},
      {"two-byte, three-byte and four-byte characters", "\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e", ""},
      {"the last characters before and after the noncharacters", "\xef\xb7\x8f\xef\xb7\xb0", ""},
      {"the replacement character", "\xef\xbf\xbd", ""},
      {"fifteen bytes", "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac", ""},
      {"a tab", "a\tb", "U+0009"},
      {"delete", "a\x7f", "U+007F"},
      {"a C1 control", "\xc2\x85", "U+0085"},
      {"a carriage return in a word", "a\rb", "U+000D"},
      {"line separator", "\xe2\x80\xa8", "U+2028"},
      {"paragraph separator", "\xe2\x80\xa9", "U+2029"},
      {"byte-order mark",
       "\xef\xbb\xbf"
       "a",
       "U+FEFF"},
      {"noncharacter U+FDD0", "\xef\xb7\x90", "U+FDD0"},
      {"noncharacter U+FDEF", "\xef\xb7\xaf", "U+FDEF"},
      {"noncharacter U+FFFE", "\xef\xbf\xbe", "U+FFFE"},
      {"noncharacter U+FFFF", "\xef\xbf\xbf", "U+FFFF"},
      {"noncharacter U+1FFFF", "\xf0\x9f\xbf\xbf", "U+1FFFF"},
      {"noncharacter U+10FFFE", "\xf4\x8f\xbf\xbe", "U+10FFFE"},
      {"a stray continuation byte", "a\x80", "not UTF-8 at byte 2"},
      {"an overlong form", "\xc0\xaf", "not UTF-8 at byte 1"},
      {"a surrogate", "\xed\xa0\x80", "not UTF-8 at byte 1"},
      {"a sequence cut short", "\xe2\x82", "not UTF-8 at byte 1"},
      {"sixteen bytes",
       "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac"
       "a",
       "longer than 15 bytes"},
  };
  for (const auto& c : cases) {
    for (const bool as_source : {true, false}) {
      const std::string test =
          as_source ? "1\n" + c.word + "\n1\nx\n" : "2\nw\n0\nv\n1\n" + c.word + "\n";
      const auto r = validate("dictionary_validate", test);
      // The fault is a C string, so it is wrapped to compare its characters and not its address.
      if (std::string(c.fault).empty()) {
        EXPECT_TRUE(r.exited(0)) << c.why << ": " << r.out;
      } else {
        EXPECT_TRUE(r.exited(1)) << c.why;
        EXPECT_NE(r.out.find(c.fault), std::string::npos) << c.why << ": " << r.out;
        // A fault inside a word is reported by its line with no column, hence the colon right
        // after the number.
        EXPECT_NE(r.out.find(as_source ? "line 2:" : "line 6:"), std::string::npos) << r.out;
      }
    }
  }
}

// The lax reading takes what the solver takes: empty words, blanks in words, long lines (cut
// to 15 bytes), blank lines and hexadecimal before a count, text after a count, bytes that are
// no UTF-8, and a last line without its end.
TEST(DictionaryValidate, LaxReadingTakesWhatTheSolverReads) {
  // Read laxly, this is n = 2, then an empty source word with one translation, then a 17-letter
  // word cut to 15 bytes. Two blank lines and $2 give it two translations, the second of them
  // empty. The final line of blanks is left over and tolerated, unlike other text after the last
  // entry.
  const std::string quirks = "2 entries\n\n1\n a b \r\nabcdefghijklmnopq\n\n\n$2\nx\xff\n\n  \n";
  // The strict reading must refuse the same text, or the lax run below would prove nothing about
  // --lax.
  EXPECT_TRUE(validate("dictionary_validate", quirks).exited(1));
  EXPECT_TRUE(validate("dictionary_validate", quirks, "", {"--lax"}).exited(0));
  EXPECT_TRUE(validate("dictionary_validate", "1\nw\n1\nt", "", {"--lax"}).exited(0));
  // Lax still has limits. A count of -1 is taken as no translations, so that row fails on the
  // empty total and not on the range of k as in the strict reading. Text may follow a count after
  // a blank, as in the first line of the quirks, but 1O with a letter O is no integer.
  expect_rejects("dictionary_validate",
                 {
                     {"0\n", "n is 0, not between 1 and 100005"},
                     {"one\n", "the number of entries is not a valid integer"},
                     {"1\nword\n1O\nx\n", "line 3: the count of entry 1 is not a valid integer"},
                     {"2\nword\n-1\nother\n0\n", "no translation at all"},
                     {"1\nw\n100006\n", "more than 100005 translations"},
                     {"1\nword\n", "ends where the count of entry 1 is expected"},
                     {"1\nword\n2\nx\n", "ends where translation 2 of entry 1 is expected"},
                     {"2\nword\n1\nx\n", "ends where the source word of entry 2 is expected"},
                     {"1\nword\n1\nx\nextra\n", "line 5: text after the last entry"},
                 },
                 {"--lax"});
  // The words are ab, x and two empty ones, so lengths run from 0 to 2. The counts are 2 and 0,
  // which makes two translations in all.
  const auto limits = validate("dictionary_validate", "2\nab\n2\nx\n\n\n0\n", "", {"--limits"});
  EXPECT_TRUE(limits.exited(0)) << limits.out;
  // Each line is name, lowest allowed, highest allowed, smallest seen and largest seen. The whole
  // text is compared, so the order of the bounds and the tabs count too.
  EXPECT_EQ(limits.out,
            "n\t1\t100005\t2\t2\nword length\t0\t15\t0\t2\nk\t0\t100005\t0\t2\n"
            "translations\t1\t100005\t2\t2\n");
}

TEST(DictionaryValidate, ExportedValidatorKeepsToLineFeeds) {
  // An empty translation is valid here as well. The second test differs in its CR LF ends, which
  // the package's validator takes and this one refuses with 43.
  EXPECT_TRUE(validate("dictionary_input_validator", "1\na b\n1\n\n").exited(42));
  EXPECT_TRUE(validate("dictionary_input_validator", "1\r\na\r\n1\r\nt\r\n").exited(43));
  EXPECT_TRUE(validate("dictionary_input_validator", "1\n\xef\xbb\xbf\n1\nt\n").exited(43));
}

// Words may differ in blanks and letter case alone, so lines are compared whole and exactly.
TEST(DictionaryCheck, ComparesTheLinesWhateverTheirEnds) {
  const std::string input = "1\nhouse\n2\nHaus\nmaison\n";
  const std::string answer = "1\r\nhouse\r\n2\r\nHaus\r\nmaison\r\n";
  // Exit 1 blames the output, even when its file is missing; exit 3 is for an empty reference or
  // an empty input. A carriage return with no line feed after it stays part of its line, so the
  // first line becomes 1\rhouse, shown escaped in the reason.
  expect_checks("dictionary_check",
                {
                    {input, answer, answer, 0, "the reference's bytes"},
                    {input, "1\nhouse\n2\nHaus\nmaison\n", answer, 0, "LF line ends"},
                    {input, "1\r\nhouse\r\n2\r\nHaus\r\nmaison", answer, 0, "no last line end"},
                    {input, "1\nhouse\r\n2\nHaus\r\nmaison\n", answer, 0, "both styles"},
                    {input, "1\r\nhouse\r\n2\r\nmaison\r\nHaus\r\n", answer, 1, "order",
                     "line 4: expected 'Haus', found 'maison'"},
                    {input, "1\r\nhouse\r\n2\r\nhaus\r\nmaison\r\n", answer, 1, "letter case",
                     "line 4: expected 'Haus', found 'haus'"},
                    {input, "1\r\nhouse \r\n2\r\nHaus\r\nmaison\r\n", answer, 1, "a trailing blank",
                     "line 2: expected 'house', found 'house '"},
                    {input, "1\r\nhouse\r\n2\r\nHaus\r\n", answer, 1, "a line missing",
                     "line 5: expected 'maison', found the end of the output"},
                    {input, answer + "\r\n", answer, 1, "an empty line more",
                     "line 6: expected the end of the output, found ''"},
                    {input, "\n" + answer, answer, 1, "an empty line before", "line 1"},
                    {input, "1\rhouse\r\n2\r\nHaus\r\nmaison\r\n", answer, 1,
                     "a bare carriage return", "line 1: expected '1', found '1\\rhouse'"},
                    {input, "", answer, 1, "empty output", "found the end of the output"},
                    {input, std::nullopt, answer, 1, "no output file", "cannot read the output"},
                    {input, "", "", 3, "empty reference", "empty reference answer"},
                    {"", answer, answer, 3, "empty input", "empty input"},
                });
  // An empty last line is there only with its line end.
  const std::string with_empty_line = "1\r\nx\r\n1\r\n\r\n";
  // A line end closes a line and does not open another: the reference has four lines, the last one
  // empty, and the second output has three. The input does not belong to this reference, which is
  // no matter, as the core compares output with answer.
  expect_checks("dictionary_check",
                {
                    {input, "1\nx\n1\n\n", with_empty_line, 0, "empty last line, LF"},
                    {input, "1\nx\n1\n", with_empty_line, 1, "empty last line missing", "line 4"},
                });
  const auto r =
      process::run({.program = process::bin_path("dictionary_check"), .args = {"in", "out"}});
  // A call without an answer path is a failure of the checker, not a wrong answer.
  EXPECT_TRUE(r.exited(3)) << r.out;
}

// The same core behind the judge's interface: exit 42 or 43, the reason in judgemessage.txt as
// valid UTF-8, a failure of the judging as exit 1.
TEST(DictionaryCheck, OutputValidatorSpeaksToTheJudge) {
  // The answer is the input turned round: w with translation t becomes t with translation w, in
  // four lines.
  const std::string input = "1\nw\n1\nt\n", answer = "1\r\nt\r\n1\r\nw\r\n";
  const struct {
    const char* why;
    std::string output;
    // Without a value, no answer file is written for the run.
    std::optional<std::string> answer;
    int code;
    const char* message;
  } cases[] = {
      {"accepted", "1\nt\n1\nw\n", answer, 42, "4 lines match\n"},
      {"letter case", "1\nT\n1\nw\n", answer, 43, "line 2: expected 't', found 'T'\n"},
      {"bytes that are not UTF-8 escaped", "1\n\xff\xc3\xa9\n", answer, 43,
       "line 2: expected 't', found '\\xff\\xc3\\xa9'\n"},
      {"no answer file", "1\n", std::nullopt, 1, ""},
  };
  for (const auto& c : cases) {
    // The judge's case_sensitive flag follows the paths and must not be refused as an unknown
    // argument.
    process::Run run{.program = process::bin_path("dictionary_output_validator"),
                     .args = {"in", "ans", "feedback/", "case_sensitive"},
                     .files = {{"in", input}, {"feedback/.keep", ""}},
                     .stdin_data = c.output};
    if (c.answer) run.files["ans"] = *c.answer;
    const auto r = process::run(run);
    EXPECT_TRUE(r.exited(c.code)) << c.why << ": exit " << r.exit_code << " " << r.err;
    // On 42 and 43 the message file is compared whole, line end included. In the row with raw
    // bytes even the well-formed \xc3\xa9 is escaped, because the reason escapes each byte above
    // 126. On exit 1 the reason goes to standard error, where the test asks just for some text.
    if (c.code != 1) {
      EXPECT_EQ(r.files.at("feedback/judgemessage.txt"), c.message) << c.why;
    } else {
      EXPECT_NE(r.err, "") << c.why;
    }
  }
}

}  // namespace
