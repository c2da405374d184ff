// The judging library in process: the strict reader, the fixed-answer comparisons, and text
// shown inside a reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "judging/judge.hpp"

namespace {

using judge::Reader;
using judge::ReadFault;

// Runs `read` on the text; returns "" when it reads without a fault, else the fault.
std::string fault_of(const std::string& text, judge::LineEnds ends,
                     const std::function<void(Reader&)>& read) {
  Reader in(text, ends);
  try {
    read(in);
  } catch (const ReadFault& fault) {
    return fault.what();
  }
  return "";
}

TEST(JudgeReader, ReadsByPosition) {
  // "n m" on one line with exactly one blank, then the end.
  const auto header = [](Reader& in) {
    in.integer(1, 100, "n");
    in.blank();
    in.integer(1, 100, "m");
    in.line_end();
    in.end();
  };
  const auto lf = judge::LineEnds::lf, both = judge::LineEnds::lf_or_crlf;
  const struct {
    const char* text;
    judge::LineEnds ends;
    const char* fault;  // "" when read
  } cases[] = {
      {"3 4\n", lf, ""},
      {"3 4\r\n", both, ""},
      {"3 4\r\n", lf, "line 1, column 4: expected a line end, found '\\r'"},
      {"3  4\n", lf, "line 1, column 3: expected m, found ' '"},
      {"3\t4\n", lf, "line 1, column 2: expected a blank, found '\\t'"},
      {" 3 4\n", lf, "line 1, column 1: expected n"},
      {"3 4", lf, "line 1, column 4: expected a line end, found the end of the text"},
      {"3 4\n\n", lf, "line 2, column 1: expected the end of the text, found '\\n'"},
      {"3 04\n", lf, "column 3: expected m (a decimal integer), found '04'"},
      {"-0 4\n", lf, "expected n (a decimal integer), found '-0'"},
      {"+3 4\n", lf, "expected n (a decimal integer), found '+3'"},
      {"3 101\n", lf, "column 3: expected m between 1 and 100, found '101'"},
      {"3 99999999999999999999\n", lf, "expected m (a decimal integer)"},
      {"3 4x\n", lf, "expected m (a decimal integer), found '4x'"},
  };
  for (const auto& c : cases) {
    const std::string fault = fault_of(c.text, c.ends, header);
    if (std::string(c.fault).empty()) {
      EXPECT_EQ(fault, "") << c.text;
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.text << " -> " << fault;
    }
  }
}

TEST(JudgeReader, ReadsByToken) {
  Reader in(" 7\r\n\t-12  word\n\n");
  EXPECT_EQ(in.token_integer(0, 10, "a"), 7);
  EXPECT_EQ(in.token_integer(-20, 0, "b"), -12);
  EXPECT_EQ(in.token(), "word");
  EXPECT_EQ(in.line(), 2u);
  in.only_whitespace_left();
  EXPECT_EQ(fault_of("1 2 x", judge::LineEnds::lf,
                     [](Reader& r) {
                       r.token();
                       r.only_whitespace_left();
                     }),
            "line 1, column 3: expected the end of the text, found '2'");
  EXPECT_NE(fault_of("\n\n", judge::LineEnds::lf, [](Reader& r) { r.token_integer(0, 1, "k"); })
                .find("line 3, column 1: expected k, found the end of the text"),
            std::string::npos);
  Reader words("Yes NO");
  EXPECT_EQ(words.one_of("Yes|No", "a verdict"), "Yes");
  words.blank();
  EXPECT_THROW(words.one_of("Yes|No", "a verdict"), ReadFault);
  EXPECT_EQ(words.column(), 5u);  // a refused word is not consumed
  EXPECT_EQ(Reader("ab c\r\nd").rest_of_line(), "ab c\r");
}

TEST(JudgeCompare, LinesAndTokens) {
  const struct {
    const char* why;
    std::function<judge::Judgement(std::string_view, std::string_view)> compare;
    std::string output, answer;
    judge::Verdict verdict;
    const char* reason;
  } cases[] = {
      {"same lines, LF for CR LF", judge::compare_lines, "a\nb\n", "a\r\nb\r\n", judge::accepted,
       "2 lines match"},
      {"no last line end", judge::compare_lines, "a\r\nb", "a\r\nb\r\n", judge::accepted, ""},
      {"a bare CR stays in the line", judge::compare_lines, "2\r", "2\r\n", judge::wrong_answer,
       "line 1: expected '2', found '2\\r'"},
      {"a trailing blank", judge::compare_lines, "a \n", "a\n", judge::wrong_answer, "found 'a '"},
      {"an empty last line needs its line end", judge::compare_lines, "a\n", "a\n\n",
       judge::wrong_answer, "line 2: expected '', found the end of the output"},
      {"a long line is cut", judge::compare_lines, std::string(50, 'x'), "y", judge::wrong_answer,
       "found 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
      {"tokens across any whitespace", judge::compare_tokens, " 1\t2\r\n\n", "1 2\r\n",
       judge::accepted, "2 tokens match"},
      {"a token more", judge::compare_tokens, "1 2 3", "1 2", judge::wrong_answer,
       "token 3: expected the end of the output, found '3'"},
      {"a control byte shown", judge::compare_tokens, std::string("1\0", 2), "1",
       judge::wrong_answer, "found '1\\x00'"},
      {"bytes: line ends differ", judge::compare_bytes, "a\n", "a\r\n", judge::presentation_error,
       "line ends differ"},
      {"bytes: equal", judge::compare_bytes, "a\r\n", "a\r\n", judge::accepted, ""},
  };
  for (const auto& c : cases) {
    const judge::Judgement j = c.compare(c.output, c.answer);
    EXPECT_EQ(judge::long_name(j.verdict), std::string(judge::long_name(c.verdict))) << c.why;
    EXPECT_NE(j.reason.find(c.reason), std::string::npos) << c.why << ": " << j.reason;
  }
  std::string reason;
  EXPECT_EQ(judge::compare_exact("1\n", "2\n", reason), judge::wrong_answer);
  EXPECT_EQ(reason, "line 1: expected '2', found '1'");
}

TEST(JudgeText, ShowsEveryByteOnOneLine) {
  EXPECT_EQ(judge::shown("a\tb\\c\r\n\x7f\xff"), "'a\\tb\\\\c\\r\\n\\x7f\\xff'");
  EXPECT_EQ(judge::shown("abcdef", 3), "'abc...'");
  EXPECT_FALSE(judge::read_file("/").has_value());  // a folder cannot be read
  EXPECT_FALSE(judge::read_file("no such file here").has_value());
}

}  // namespace
