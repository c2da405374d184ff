// dict_sol: the documented examples and error reports through the built program, and a seeded
// cross-check of the fast program against the literal form on rough random dictionaries.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "driver/process.hpp"
#include "tasks/dictionary/dict_sol/dict_sol.hpp"
#include "tasks/dictionary/literal/exchange_sort.hpp"
#include "tasks/dictionary/literal/random_dictionary.hpp"

namespace {

using namespace std::string_literals;

// The full text of standard error for a bad number, compared byte for byte, so its CR LF ends and
// the closing blank line count. The module name in it must match the program's file name or the
// name handed to solve_dictionary.
const std::string bad_number_report =
    "Exception EInOutError in module dict_sol at 0040A3F2.\r\nInvalid numeric input.\r\n\r\n";

// Runs the built program in its own process with input as its standard input. Output is captured
// unless a test asks for another mode.
process::Result run_dict_sol(const std::string& input,
                             process::Stdout mode = process::Stdout::capture) {
  return process::run({.program = process::bin_path("dict_sol", PACKAGE_BIN_DIR),
                       .stdin_data = input,
                       .stdout_mode = mode});
}

// Output lines joined with the program's line end.
std::string lines(const std::vector<std::string>& all) {
  std::string text;
  for (const auto& l : all) text += l + "\r\n";
  return text;
}

// One run that must succeed: exit code 0, exactly the expected output and an empty standard error.
// The why text is shown when a check fails.
struct Example {
  const char* why;
  std::string input;
  std::string expected;
};

TEST(DictSol, Examples) {
  // Take "5\nfoo\n3\nbar": foo gets bar and two empty words, and entries 2 to 5 read an empty
  // source and a count of 0. Two distinct words remain, the empty one with foo twice and bar with
  // foo once.
  const std::vector<Example> examples = {
      {"one entry, one translation", "1\nhouse\n1\nhaus\n", lines({"1", "haus", "1", "house"})},
      {"same translation in two entries: both sources in input order",
       "2\nzebra\n1\nx\napple\n1\nx\n", lines({"1", "x", "2", "zebra", "apple"})},
      {"k of 0 gives no translations", "2\nfirst\n0\nsecond\n1\nw\n",
       lines({"1", "w", "1", "second"})},
      {"negative k gives no translations", "2\nfirst\n-5\nsecond\n1\nw\n",
       lines({"1", "w", "1", "second"})},
      {"lines over 15 bytes are cut and the next line is the next item",
       "1\nabcdefghijklmnopqrstuvwxyz\n1\n0123456789ABCDEFGH\n",
       lines({"1", "0123456789ABCDE", "1", "abcdefghijklmno"})},
      {"capitals first, a word before the longer words that begin with it, bytes above 127 last",
       "1\ns\n5\nb\n\xe9t\xe9\nba\nB\nb\n",
       lines({"4", "B", "1", "s", "b", "2", "s", "s", "ba", "1", "s", "\xe9t\xe9", "1", "s"})},
      {"a trailing blank makes another word", "2\np\n1\ncat \nq\n1\ncat\n",
       lines({"2", "cat", "1", "q", "cat ", "1", "p"})},
      {"blank lines before a count are skipped, a blank word line is the smallest word",
       "\n\n  \t\n2\nsrc\n\n\n3\nz\n\n \n",
       lines({"3", "", "1", "src", " ", "1", "src", "z", "1", "src"})},
      {"CR LF line ends; a stray carriage return is dropped and not counted",
       "1\r\nsr\rc\r\n1\r\n\r12345678901234\r56\r\n", lines({"1", "123456789012345", "1", "src"})},
      {"text after a number is discarded with its line; hexadecimal counts",
       "$1 entries follow\nw\n+0x2 translations\nb\na\n",
       lines({"2", "a", "1", "w", "b", "1", "w"})},
      {"a translation listed twice is a member twice", "2\nq\n1\nt\np\n2\nt\nt\n",
       lines({"1", "t", "3", "q", "p", "p"})},
      {"no translation at all", "3\na\n0\nb\n-1\nc\n0\n", lines({"0"})},
      {"n of 0", "0\n", lines({"0"})},
      {"empty input", "", lines({"0"})},
      {"input ending early: missing words are empty, missing numbers 0", "5\nfoo\n3\nbar",
       lines({"2", "", "2", "foo", "foo", "bar", "1", "foo"})},
      {"input ending after the count: all translations empty", "9\nonly\n3\n",
       lines({"1", "", "3", "only", "only", "only"})},
      {"the end-of-input translations follow the empty words read before", "2\na\n1\n\nb\n2\n",
       lines({"1", "", "3", "a", "b", "b"})},
  };
  for (const auto& e : examples) {
    const auto r = run_dict_sol(e.input);
    EXPECT_TRUE(r.exited(0)) << e.why;
    EXPECT_EQ(r.out, e.expected) << e.why;
    EXPECT_EQ(r.err, "") << e.why;
  }
}

// The last input has a complete first entry before the lone "-", so the empty output also shows
// that nothing is written until all the input has been read. 2147483648 is one more than a signed
// 32-bit integer holds.
TEST(DictSol, BadNumberReportsAndWritesNothing) {
  const std::vector<std::string> inputs = {
      "abc\n",
      "1\nword\n1x\nt\n",
      "1\nword\n2147483648\n",
      "1\nw\n" + std::string(32, '0') + "1\nt\n",  // 33 bytes: too long for a number
      "1\nw\n$\n",
      "2\na\n1\nt\nb\n-\n",
  };
  for (const auto& input : inputs) {
    const auto r = run_dict_sol(input);
    EXPECT_TRUE(r.exited(1)) << input;
    EXPECT_EQ(r.out, "") << input;
    EXPECT_EQ(r.err, bad_number_report) << input;
  }
}

// Calls the solver in-process because the module name is an argument there; "x" is no number, so
// the report that carries the name is produced.
TEST(DictSol, ModuleNameIsTheFileNameWithoutFolder) {
  std::ostringstream out, err;
  std::istringstream in("x");
  EXPECT_EQ(solve_dictionary(in, out, err, program_file_name("/some/where/inverter")), 1);
  EXPECT_EQ(
      err.str(),
      "Exception EInOutError in module inverter at 0040A3F2.\r\nInvalid numeric input.\r\n\r\n");
  EXPECT_EQ(program_file_name("dict_sol"), "dict_sol");
}

// The totals are 1 + 2147483647 = 2147483648, one over the limit. Each count alone is a valid
// number, so this ends in its own message and not in the bad number report.
TEST(DictSol, TranslationCountBeyond32Bits) {
  // The count past the end of the input is only counted, so this costs no memory.
  const auto r = run_dict_sol("2\na\n1\nx\nb\n2147483647\n");
  EXPECT_TRUE(r.exited(1));
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "dict_sol: more than 2147483647 translations\n");
}

// The input stops after the count, so all 200000 translations are the empty word: one group, a
// blank line for its word, then w once per translation.
TEST(DictSol, LargeCountAtTheEndOfTheInput) {
  const auto r = run_dict_sol("1\nw\n200000\n");
  ASSERT_TRUE(r.exited(0));
  std::string expected = "1\r\n\r\n200000\r\n";
  for (int i = 0; i < 200000; ++i) expected += "w\r\n";
  EXPECT_EQ(r.out, expected);
}

TEST(DictSol, FailedReadOrWriteIsAnError) {
  // The input is a valid one from the examples, so only the failing write can cause the error.
  for (const auto mode : {process::Stdout::closed, process::Stdout::full_device}) {
    const auto r = run_dict_sol("1\nhouse\n1\nhaus\n", mode);
    EXPECT_TRUE(r.exited(1));
    EXPECT_EQ(r.err, "dict_sol: cannot write to standard output\n");
  }
  // A folder as standard input opens but cannot be read; it must not pass for an empty input.
  const auto r =
      process::run({.program = "/bin/sh",
                    .args = {"-c", process::bin_path("dict_sol", PACKAGE_BIN_DIR) + " < ."}});
  EXPECT_TRUE(r.exited(1));
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "dict_sol: cannot read standard input\n");
}

// The program as first written: word lines read literally, the exchange sort, grouping from
// one group of size one. std::nullopt for a bad number.
std::optional<std::string> literal_dict_sol(const std::string& input) {
  // The two readers below share this buffer and each goes on where the last one stopped, so they
  // must be called in the order of the input's layout.
  std::istringstream stream(input);
  std::streambuf& in = *stream.rdbuf();
  const auto number = [&in]() -> std::optional<std::int32_t> {
    // After a valid token the rest of the line goes too, its line feed included, so that the next
    // read starts on a fresh line. A bad token needs no skipping, as the caller returns at once.
    const auto v = read_token_number(in);
    if (v)
      while (in.sgetc() != EOF && in.sbumpc() != '\n') {
      }
    return v;
  };
  const auto word = [&in] {
    std::string line;
    while (in.sgetc() != EOF && in.sgetc() != '\n') line += static_cast<char>(in.sbumpc());
    const bool ended_by_line_feed = in.sbumpc() == '\n';
    if (ended_by_line_feed && !line.empty() && line.back() == '\r') line.pop_back();
    std::string kept;
    // Carriage returns go before the cut to 15 bytes, so they use up none of the length:
    // "\r12345678901234\r56\r" becomes "123456789012345". At the end of the input the result is an
    // empty word.
    for (char c : line)
      if (c != '\r') kept += c;
    return make_word(kept.substr(0, 15));
  };

  const auto n = number();
  if (!n) return std::nullopt;
  // Entries are numbered from 1 and slot 0 stays unused. A negative n is raised to 0 first, since
  // the cast would turn it into a huge size.
  std::vector<Word> source(static_cast<std::size_t>(std::max(*n, 0)) + 1);
  std::vector<Translation> t;
  for (int i = 1; i <= *n; ++i) {
    source[static_cast<std::size_t>(i)] = word();
    const auto k = number();
    if (!k) return std::nullopt;
    // The entry number is stored as the origin: it breaks ties in the sort and later finds the
    // source word. A zero or negative k adds nothing.
    for (int j = 1; j <= *k; ++j) t.push_back({word(), i});
  }
  // Puts equal words side by side, which the grouping relies on, and orders each group's sources
  // as in the input.
  literal_exchange_sort(t);
  // Must come before the grouping, which starts by counting t[0] as a group of one.
  if (t.empty()) return "0\r\n";
  // Two elements: a filler at index 0, so that groups count from 1, and the first group's size.
  // Sorted words a, b, b give {0, 1, 2}, hence two groups.
  std::vector<int> group_size{0, 1};
  for (std::size_t p = 1; p < t.size(); ++p) {
    if (t[p].word == t[p - 1].word)
      ++group_size.back();
    else
      group_size.push_back(1);
  }
  std::string out = std::to_string(group_size.size() - 1) + "\r\n";
  // Runs through t once across all groups. The sizes add up to t.size(), so at the start of each
  // group p is at its first translation.
  std::size_t p = 0;
  for (std::size_t g = 1; g < group_size.size(); ++g) {
    out += t[p].word.text() + "\r\n" + std::to_string(group_size[g]) + "\r\n";
    for (int s = 0; s < group_size[g]; ++s, ++p)
      out += source[static_cast<std::size_t>(t[p].origin)].text() + "\r\n";
  }
  return out;
}

TEST(DictSol, MatchesTheLiteralFormOnRoughDictionaries) {
  // The fixed seed repeats the same inputs on every run with a given standard library.
  std::mt19937 rng(20240611);
  int failures = 0, reports = 0;
  for (int round = 0; round < 600 && failures < 5; ++round) {
    const std::string input = rough_dictionary(rng);
    const auto expected = literal_dict_sol(input);
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = solve_dictionary(in, out, err, "dict_sol");
    if (expected) {
      EXPECT_EQ(code, 0) << input;
      EXPECT_EQ(out.str(), *expected) << input;
      EXPECT_EQ(err.str(), "");
    } else {
      ++reports;
      EXPECT_EQ(code, 1) << input;
      EXPECT_EQ(out.str(), "") << input;
      EXPECT_EQ(err.str(), bad_number_report);
    }
    // HasFailure covers the whole test, so after a first mismatch the loop runs at most four more
    // rounds.
    if (::testing::Test::HasFailure()) ++failures;
  }
  EXPECT_GT(reports, 0) << "the cut inputs should include some bad numbers";
}

TEST(DictSol, FastSortMatchesExchangeSort) {
  std::mt19937 rng(7);
  // The s suffix keeps the zero bytes, at which a plain literal would end. These words differ only
  // by a trailing zero, by length or by bytes above 127, where a padded or signed comparison would
  // go astray.
  const std::vector<std::string> pool = {"", "a", "a\0"s, "a\0b"s, "ab", "A", "\xff", "a\x80", "b"};
  for (int round = 0; round < 200; ++round) {
    std::vector<Translation> t;
    // Sizes run from 0 to 39, so empty and one-element lists can occur, and with nine words and
    // five origins many entries tie.
    for (int i = 0, m = static_cast<int>(rng() % 40); i < m; ++i)
      t.push_back({make_word(pool[rng() % pool.size()]), static_cast<std::int32_t>(rng() % 5) + 1});
    // Both sorts work in place, so the copy must be taken before either runs.
    auto fast = t;
    sort_translations(fast);
    literal_exchange_sort(t);
    ASSERT_EQ(fast.size(), t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(fast[i].word.text(), t[i].word.text());
      EXPECT_EQ(fast[i].origin, t[i].origin);
    }
  }
}

}  // namespace
