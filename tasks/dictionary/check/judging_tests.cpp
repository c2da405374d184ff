// The dictionary checker and validator, run as built programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/black_box.hpp"

namespace {

black_box::Result validate(const std::string& test) {
  return black_box::run({.program = black_box::bin_path("dictionary_validate"), .stdin_data = test});
}

TEST(DictionaryValidate, AcceptsEveryBundledTest) {
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(PACKAGE_SOURCE_DIR "/tasks/dictionary/data")) {
    if (entry.path().extension() != ".in") continue;
    ++seen;
    const auto r = validate(*black_box::read_file(entry.path().string()));
    EXPECT_TRUE(r.exited(0)) << entry.path() << ": " << r.out;
  }
  EXPECT_GT(seen, 0);
}

TEST(DictionaryValidate, RejectsEachBrokenRule) {
  const struct {
    const char* test;
    const char* reason_part;
  } cases[] = {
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
  };
  for (const auto& c : cases) {
    const auto r = validate(c.test);
    EXPECT_TRUE(r.exited(1)) << c.test;
    EXPECT_NE(r.out.find(c.reason_part), std::string::npos) << c.test << " -> " << r.out;
  }
  // As the solver reads it: empty words, blanks in words, long lines (cut to 15 bytes), blank
  // lines and hexadecimal before a count, text after a count, and a last line without its end.
  EXPECT_TRUE(validate("2 entries\n\n1\n a b \r\nabcdefghijklmnopq\n\n\n$2\nx\n\n  \n").exited(0));
  EXPECT_TRUE(validate("1\nw\n1\nt").exited(0));
}

struct CheckCase {
  const char* output;
  const char* answer;
  int code;
};

void expect_checks(const std::string& checker, const std::vector<CheckCase>& cases) {
  for (const auto& c : cases) {
    const auto r = black_box::run({.program = black_box::bin_path(checker),
                                   .args = {"in", "out", "ans"},
                                   .files = {{"in", ""}, {"out", c.output}, {"ans", c.answer}}});
    EXPECT_TRUE(r.exited(c.code)) << checker << " '" << c.output << "': exit " << r.exit_code << ", " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

TEST(DictionaryCheck, WantsTheReferenceBytes) {
  const char* answer = "1\r\nhouse\r\n2\r\nHaus\r\nmaison\r\n";
  expect_checks("dictionary_check", {
                                        {answer, answer, 0},
                                        {"1\nhouse\n2\nHaus\nmaison\n", answer, 2},
                                        {"1\r\nhouse\r\n2\r\nHaus\r\nmaison", answer, 2},
                                        {"1\r\nhouse\r\n2\r\nmaison\r\nHaus\r\n", answer, 1},
                                        {"1\r\nhouse \r\n2\r\nHaus\r\nmaison\r\n", answer, 1},
                                        {"1\r\nhouse\r\n2\r\nHaus\r\n", answer, 1},
                                        {"1\r\nhouse\r\n2\r\nHaus\r\nmaison\r\n\r\n", answer, 1},
                                    });
  const auto r = black_box::run({.program = black_box::bin_path("dictionary_check"), .args = {"in", "out"}});
  EXPECT_TRUE(r.exited(3)) << r.out;
}

}  // namespace
