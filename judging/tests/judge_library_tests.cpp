// The judging library in process: the strict reader (by position, by token, as a stream, with
// roles and bounds), the comparisons, the checker mains' blame, and text shown inside a reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "judging/arguments.hpp"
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
      {"3 99999999999999999999\n", lf,
       "expected m between 1 and 100, found '99999999999999999999' (out of range)"},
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

// The whole 64-bit range, canonical decimals only, at both ends: the reader, the plain parser
// and a generator's arguments agree on every row.
TEST(JudgeReader, ReadsTheWhole64BitRange) {
  constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  enum Is { read, out_of_range, not_decimal };
  const struct {
    const char* token;
    Is is;
    std::int64_t value;
  } cases[] = {
      {"9223372036854775807", read, max},
      {"-9223372036854775808", read, min},
      {"9223372036854775806", read, max - 1},
      {"-9223372036854775807", read, min + 1},
      {"1000000000000000000", read, 1000000000000000000},
      {"-1000000000000000000", read, -1000000000000000000},
      {"0", read, 0},
      {"9223372036854775808", out_of_range, 0},
      {"-9223372036854775809", out_of_range, 0},
      {"18446744073709551616", out_of_range, 0},
      {"99999999999999999999999999999999999999999999999999999999999999999999999", out_of_range, 0},
      {"-99999999999999999999", out_of_range, 0},
      {"09223372036854775807", not_decimal, 0},
      {"+9223372036854775807", not_decimal, 0},
      {"-0", not_decimal, 0},
      {"-", not_decimal, 0},
      {"92233720368547758070x", not_decimal, 0},
  };
  for (const auto& c : cases) {
    const std::string fault =
        fault_of(std::string(c.token) + "\n", judge::LineEnds::lf, [&](Reader& in) {
          EXPECT_EQ(in.integer(min, max, "v"), c.value) << c.token;
          in.line_end();
        });
    switch (c.is) {
      case read:
        EXPECT_EQ(fault, "") << c.token;
        EXPECT_EQ(judge::parse_decimal(c.token), c.value) << c.token;
        break;
      case out_of_range:
        EXPECT_NE(fault.find("(out of range)"), std::string::npos) << c.token << " -> " << fault;
        EXPECT_EQ(judge::read_decimal(c.token).form, judge::DecimalForm::out_of_range) << c.token;
        break;
      case not_decimal:
        EXPECT_NE(fault.find("expected v (a decimal integer)"), std::string::npos)
            << c.token << " -> " << fault;
        break;
    }
  }
  // A generator's argument: the ends are taken, one past them is out of range (exit 2).
  const auto argument = [](const char* arg, std::int64_t low, std::int64_t high) {
    char name[] = "gen", value[32] = {};
    std::snprintf(value, sizeof value, "%s", arg);
    char* argv[] = {name, value};
    judge::GeneratorArguments args(2, argv, "N");
    return args.integer("N", low, high);
  };
  EXPECT_EQ(argument("9223372036854775807", 0, max), max);
  EXPECT_EQ(argument("-9223372036854775808", min, 0), min);
  EXPECT_EXIT(argument("9223372036854775808", 0, max), testing::ExitedWithCode(2),
              "N '9223372036854775808' is out of range");
  EXPECT_EXIT(argument("-9223372036854775809", min, 0), testing::ExitedWithCode(2),
              "is out of range");
  EXPECT_EXIT(argument("11", 0, 10), testing::ExitedWithCode(2), "is out of range");
  EXPECT_EXIT(argument("1x", 0, 10), testing::ExitedWithCode(2),
              "is not a whole number from 0 to 10");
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

// A file larger than the reader's window, read through a stream: positions, cut tokens and
// lines, and a fault far in keep their line and column.
TEST(JudgeReader, ReadsAFileAsAStream) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const std::string long_token(200000, 'x');
  const std::string text = "5\n" + long_token + " 7\r\n" + std::string(100000, '\n') + "8 y";
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  Reader in(file, judge::Role::output, judge::LineEnds::lf_or_crlf);
  EXPECT_EQ(in.integer(1, 9, "a"), 5);
  in.line_end();
  EXPECT_EQ(in.word("w", 10), "xxxxxxxxxx");
  EXPECT_TRUE(in.last_cut());
  in.blank();
  EXPECT_EQ(in.integer(1, 9, "b"), 7);
  EXPECT_EQ(in.token_integer(1, 9, "c"), 8);
  EXPECT_EQ(in.line(), 100003u);
  in.blank();
  try {
    in.integer(1, 9, "d");
    ADD_FAILURE() << "read a letter as a number";
  } catch (const ReadFault& fault) {
    EXPECT_EQ(fault.role(), judge::Role::output);
    EXPECT_STREQ(fault.what(), "line 100003, column 3: expected d (a decimal integer), found 'y'");
  }
  std::fclose(file);
}

TEST(JudgeReader, RecordsTheBoundsOfAnInput) {
  Reader in("3 -7 12\n");
  in.bounds().declare({"n", 1, 10});
  in.bounds().declare({"never read", 0, 5});
  in.integer({"n", 1, 10});
  in.blank();
  in.integer(-10, 10, "v");
  in.blank();
  in.check({"v", -10, 10}, in.integer(0, 99, "twelve") - 10);
  std::ostringstream report;
  in.bounds().print(report);
  EXPECT_EQ(report.str(),
            "n\t1\t10\t3\t3\nnever read\t0\t5\t\t\nv\t-10\t10\t-7\t2\ntwelve\t0\t99\t12\t12\n");
  EXPECT_THROW(in.check({"v", -10, 10}, 11), ReadFault);
  // An output's values are not a test's bounds.
  Reader out("4", judge::Role::output);
  out.integer(0, 9, "k");
  EXPECT_TRUE(out.bounds().seen().empty());
}

// r in [l, 10]: the bound of r takes its low end from l, read before it. A value on its own end
// is accepted, one past it refused with the end named; the limits report names the end by the
// earlier number and says which ends some value equals.
TEST(JudgeReader, HoldsAValueToAnEndGivenByAnEarlierNumber) {
  const judge::Bound end{"end", -100, 10};
  const auto intervals = [&](Reader& in) {
    while (!in.at_end()) {
      const auto l = in.integer(end);
      in.blank();
      in.integer(end.low_at("l", l));
      in.line_end();
    }
  };
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"5 5\n", ""},  // on its own low end
      {"5 10\n", ""},
      {"-100 -100\n", ""},
      {"5 4\n", "line 1, column 3: expected end between l = 5 and 10, found '4'"},
      {"5 7\n-3 -4\n", "line 2, column 4: expected end between l = -3 and 10, found '-4'"},
      {"5 11\n", "line 1, column 3: expected end between l = 5 and 10, found '11'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fault_of(c.text, judge::LineEnds::lf, intervals), c.fault) << c.text;

  // A bound "r" of its own, so the report shows it apart from l's.
  const judge::Bound r{"r", -100, 10};
  const auto report_of = [](const std::string& text, const std::function<void(Reader&)>& read) {
    Reader in(text);
    read(in);
    std::ostringstream report;
    in.bounds().print(report);
    return report.str();
  };
  const auto pairs = [&](Reader& in) {
    while (!in.at_end()) {
      const auto l = in.integer(end);
      in.blank();
      in.integer(r.low_at("l", l));
      in.line_end();
    }
  };
  // -3 sits on its own low end (l = -3), though 5 7 does not; no r reaches 10.
  EXPECT_EQ(report_of("5 7\n-3 -3\n", pairs), "end\t-100\t10\t-3\t5\nr\tl\t10\t-3\t7\tlow\n");
  EXPECT_EQ(report_of("5 10\n-3 6\n", pairs), "end\t-100\t10\t-3\t5\nr\tl\t10\t6\t10\thigh\n");
  EXPECT_EQ(report_of("4 6\n", pairs), "end\t-100\t10\t4\t4\nr\tl\t10\t6\t6\t\n");
  // Ends that differ from value to value without a name: the widest range, and the ends held
  // by some value's own end, never a smallest value below the first value's end.
  const auto unnamed = [&](Reader& in) {
    while (!in.at_end()) {
      const auto l = in.integer(end);
      in.blank();
      in.integer(judge::Bound{"r", l, 10});
      in.line_end();
    }
  };
  EXPECT_EQ(report_of("5 7\n-3 -3\n", unnamed), "end\t-100\t10\t-3\t5\nr\t-3\t10\t-3\t7\tlow\n");
}

// A value recorded for a bound it lies outside is a broken rule named by the bound, however the
// format records it: never a smallest value outside the range in the report.
TEST(JudgeReader, RefusesToRecordAValueOutsideItsBound) {
  Reader in("5\n");
  in.integer({"v", 5, 10});
  try {
    in.bounds().note({"v", 5, 10}, -3);
    ADD_FAILURE() << "recorded -3 for a bound of 5..10";
  } catch (const ReadFault& fault) {
    EXPECT_STREQ(fault.what(), "v is -3, not between 5 and 10");
  }
  EXPECT_EQ(in.bounds().seen().at(0).min, 5);
  EXPECT_THROW(in.check(judge::Bound{"w", 0, 9}.high_at("n", 3), 4), ReadFault);
}

// The role of the reader that found a fault decides the verdict.
TEST(JudgeChecker, BlamesTheRoleThatFailed) {
  const judge::CheckerRules pe{judge::judges_default, judge::presentation_error};
  const struct {
    const char* why;
    std::string input, output, answer;
    judge::CheckerRules rules;
    judge::Verdict verdict;
    const char* reason;
  } cases[] = {
      {"all read", "2", "2", "2", {}, judge::accepted, "2"},
      {"bad input", "x", "2", "2", {}, judge::checker_failure, "input: line 1, column 1"},
      {"bad answer", "2", "2", "", {}, judge::checker_failure, "reference answer: line 1"},
      {"bad output", "2", "02", "2", {}, judge::wrong_answer, "expected k (a decimal integer)"},
      {"bad output, form kept apart", "2", "", "2", pe, judge::presentation_error, "expected k"},
      {"quit", "9", "2", "2", {}, judge::wrong_answer, "nine"},
  };
  for (const auto& c : cases) {
    Reader in(c.input, judge::Role::input), out(c.output, judge::Role::output),
        ans(c.answer, judge::Role::answer);
    judge::Streams streams{in, out, ans, c.rules.comparison};
    auto check = [](judge::Streams& s) -> judge::Judgement {
      const auto n = s.input.integer(0, 9, "n");
      if (n == 9) judge::quit(judge::wrong_answer, "nine");
      s.answer.integer(0, 9, "k");
      return {judge::accepted, std::to_string(s.output.integer(0, 9, "k"))};
    };
    const judge::Judgement j = judge::judge_streams(streams, c.rules, check);
    EXPECT_EQ(judge::long_name(j.verdict), std::string(judge::long_name(c.verdict))) << c.why;
    EXPECT_NE(j.reason.find(c.reason), std::string::npos) << c.why << ": " << j.reason;
  }
}

// The changes preparation tools make to a reference answer, each accepted unless the problem
// declares the flag that forbids it; and real differences, never accepted.
TEST(JudgeCompare, GenericChangesOfTheAnswerFollowTheFlags) {
  const std::string answer = "Yes\n3\n1 2 L\n";
  enum Forbidden { none, space, letter_case, always };
  const struct {
    const char* change;
    std::string output;
    Forbidden forbidden_by;
  } cases[] = {
      {"unchanged", answer, none},
      {"a blank at the start", " " + answer, space},
      {"a blank at the end", answer + " ", space},
      {"an empty line at the start", "\n" + answer, space},
      {"an empty line at the end", answer + "\n", space},
      {"every blank a line end", "Yes\n3\n1\n2\nL\n", space},
      {"every line end a blank", "Yes 3 1 2 L ", space},
      {"CR LF line ends", "Yes\r\n3\r\n1 2 L\r\n", none},
      {"the final line end dropped", "Yes\n3\n1 2 L", none},
      {"letter case swapped", "yES\n3\n1 2 l\n", letter_case},
      {"a token changed", "Yes\n3\n1 2 R\n", always},
      {"a token more", answer + "4\n", always},
      {"a token less", "Yes\n3\n1 2\n", always},
      {"a token longer", "Yes\n3\n1 2 LL\n", always},
  };
  for (const bool space_sensitive : {false, true})
    for (const bool case_sensitive : {false, true}) {
      const judge::Comparison how{case_sensitive, space_sensitive};
      for (const auto& c : cases) {
        const bool forbidden = c.forbidden_by == always ||
                               (c.forbidden_by == space && space_sensitive) ||
                               (c.forbidden_by == letter_case && case_sensitive);
        const judge::Judgement j = judge::compare_texts(c.output, answer, how);
        EXPECT_EQ(j.verdict, forbidden ? judge::wrong_answer : judge::accepted)
            << c.change << " (space " << space_sensitive << ", case " << case_sensitive
            << "): " << j.reason;
      }
    }
  const judge::Comparison given =
      judge::with_args(judge::judges_default, {"space_change_sensitive", "float_tolerance"});
  EXPECT_EQ(judge::comparison_args(given), std::vector<std::string>{"space_change_sensitive"});
}

TEST(JudgeText, ShowsEveryByteOnOneLine) {
  EXPECT_EQ(judge::shown("a\tb\\c\r\n\x7f\xff"), "'a\\tb\\\\c\\r\\n\\x7f\\xff'");
  EXPECT_EQ(judge::shown("abcdef", 3), "'abc...'");
  EXPECT_FALSE(judge::read_file("/").has_value());  // a folder cannot be read
  EXPECT_FALSE(judge::read_file("no such file here").has_value());
  // Valid UTF-8 passes, every other byte is escaped.
  EXPECT_EQ(judge::valid_utf8("a\xc3\xa9\xff\xe2\x82\xed\xa0\x80"
                              "b"),
            "a\xc3\xa9\\xff\\xe2\\x82\\xed\\xa0\\x80b");
}

// A validator ends where the test ends, whatever its format reads: a reading that stops early
// leaves the rest as the broken rule, at the place it stopped.
TEST(JudgeValidator, HoldsEveryTestToItsEnd) {
  // "n" and its line end; the format itself never asks for the end of the text.
  const auto forgets_the_end = [](Reader& in) {
    in.integer(1, 9, "n");
    in.line_end();
  };
  const struct {
    const char* text;
    int exit_code;
    const char* printed;
  } cases[] = {
      {"3\n", 0, ""},
      {"3\n4\n", 1, "line 2, column 1: expected the end of the text, found '4'\n"},
      {"3\n\n", 1, "line 2, column 1: expected the end of the text, found '\\n'\n"},
      {"x\n", 1, "line 1, column 1: expected n (a decimal integer), found 'x'\n"},
  };
  for (const auto& c : cases) {
    Reader in(c.text, judge::LineEnds::lf_or_crlf);
    testing::internal::CaptureStdout();
    const int exit_code = judge::validate_test(in, forgets_the_end, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.text;
    EXPECT_EQ(exit_code, c.exit_code) << c.text;
  }
}

// The rest of a stream larger than the reader's window, seen whole without being taken.
TEST(JudgeReader, ShowsTheRestOfAStreamWithoutTakingIt) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const std::string rest = std::string(150000, '7') + "\n" + std::string(70000, ' ') + "x";
  const std::string text = "5\n" + rest;
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  Reader in(file, judge::Role::input);
  EXPECT_EQ(in.integer(1, 9, "a"), 5);
  in.line_end();
  EXPECT_EQ(in.remaining(), rest);
  EXPECT_EQ(in.remaining(), rest);
  EXPECT_EQ(in.word("w", 3), "777");
  EXPECT_EQ(in.line(), 2u);
  EXPECT_EQ(in.remaining().size(), rest.size() - 150000);
  std::fclose(file);
  Reader none("");
  EXPECT_EQ(none.remaining(), "");
}

// The one UTF-8 rule: shortest forms of U+0000 to U+10FFFF without surrogates. The rows past
// the first ones are what a check of lead and continuation bytes alone lets through.
TEST(JudgeText, HoldsTextToStrictUtf8) {
  const struct {
    std::string text;
    std::optional<std::size_t> fault_at;
  } cases[] = {
      {"", std::nullopt},
      {"plain\n", std::nullopt},
      {"a\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf", std::nullopt},  // up to U+10FFFF
      {"ab\x80", 2},                                                               // stray byte
      {"a\xe2\x82", 1},                                                            // cut short
      {"\xc3(", 0},             // not a continuation
      {"\xff", 0},              // never a lead byte
      {"ok\xe0\x80\xaf", 2},    // overlong '/' in three bytes
      {"\xf0\x80\x80\xaf", 0},  // overlong '/' in four bytes
      {"\xc0\xaf", 0},          // overlong '/' in two bytes
      {"x\xed\xa0\x80", 1},     // a surrogate, U+D800
      {"\xed\xbf\xbf", 0},      // a surrogate, U+DFFF
      {"\xf4\x90\x80\x80", 0},  // past U+10FFFF
  };
  for (const auto& c : cases)
    EXPECT_EQ(judge::utf8_fault_at(c.text), c.fault_at) << judge::shown(c.text);
}

// The one loop over decimal digits, at the ends of the unsigned range a generator's seed takes.
TEST(JudgeText, ReadsDigitsUpToALimit) {
  constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  const struct {
    const char* digits;
    std::uint64_t limit;
    judge::DecimalForm form;
    std::uint64_t value;
  } cases[] = {
      {"18446744073709551615", most, judge::DecimalForm::integer, most},
      {"18446744073709551616", most, judge::DecimalForm::out_of_range, 0},
      {"000000000000000000000000018446744073709551615", most, judge::DecimalForm::integer, most},
      {"99999999999999999999999999", most, judge::DecimalForm::out_of_range, 0},
      {"999999999999999999999x", most, judge::DecimalForm::not_decimal, 0},
      {"", most, judge::DecimalForm::not_decimal, 0},
      {"+1", most, judge::DecimalForm::not_decimal, 0},
      {"-1", most, judge::DecimalForm::not_decimal, 0},
      {"1 ", most, judge::DecimalForm::not_decimal, 0},
      {"5", 5, judge::DecimalForm::integer, 5},
      {"6", 5, judge::DecimalForm::out_of_range, 0},
      {"10", 9, judge::DecimalForm::out_of_range, 0},
  };
  for (const auto& c : cases) {
    const judge::Digits digits = judge::read_digits(c.digits, c.limit);
    EXPECT_EQ(digits.form, c.form) << c.digits;
    EXPECT_EQ(digits.value, c.value) << c.digits;
  }
  const auto seed = [](const char* arg) {
    char name[] = "gen", value[64] = {};
    std::snprintf(value, sizeof value, "%s", arg);
    char* argv[] = {name, value};
    judge::GeneratorArguments args(2, argv, "SEED");
    return args.seed("SEED");
  };
  EXPECT_EQ(seed("18446744073709551615"), most);
  EXPECT_EQ(seed("0"), 0u);
  for (const char* refused : {"18446744073709551616", "-1", "+1", "", "1e3"})
    EXPECT_EXIT(seed(refused), testing::ExitedWithCode(2),
                "is not a whole number from 0 to 18446744073709551615")
        << refused;
}

}  // namespace
