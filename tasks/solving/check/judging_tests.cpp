// The solving checker and validator, run as built programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/black_box.hpp"

namespace {

black_box::Result validate(const std::string& test) {
  return black_box::run({.program = black_box::bin_path("solving_validate"), .stdin_data = test});
}

TEST(SolvingValidate, AcceptsEveryBundledTest) {
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(PACKAGE_SOURCE_DIR "/tasks/solving/data")) {
    if (entry.path().extension() != ".in") continue;
    ++seen;
    const auto r = validate(*black_box::read_file(entry.path().string()));
    EXPECT_TRUE(r.exited(0)) << entry.path() << ": " << r.out;
  }
  EXPECT_GT(seen, 0);
}

TEST(SolvingValidate, RejectsEachBrokenRule) {
  const struct {
    const char* test;
    const char* reason_part;
  } cases[] = {
      {"1\n", "the test ends before number 2"},
      {"101 0\n", "n = 101"},
      {"-1 0\n", "n = -1"},
      {"2 5\n10 1\n", "ends before number 5"},
      {"1 5\n10 1 7\n", "text after the last pair"},
      {"1 2147483648\n0 0\n", "number 2 is not a valid integer"},
      {"1 0\n0 1O\n", "number 4 is not a valid integer"},
  };
  for (const auto& c : cases) {
    const auto r = validate(c.test);
    EXPECT_TRUE(r.exited(1)) << c.test;
    EXPECT_NE(r.out.find(c.reason_part), std::string::npos) << c.test << " -> " << r.out;
  }
  EXPECT_TRUE(validate("0 5\r\n").exited(0));
  EXPECT_TRUE(validate("2 -2147483648\n0 $7FFFFFFF\n-x10 0\n").exited(0));
}

TEST(SolvingCheck, WantsTheReferenceBytes) {
  const struct {
    const char* output;
    int code;
  } cases[] = {{"2\r\n", 0}, {"2\n", 2}, {"2", 2}, {"3\r\n", 1}, {"", 1}, {"2\r\n2\r\n", 1}};
  for (const auto& c : cases) {
    const auto r = black_box::run({.program = black_box::bin_path("solving_check"),
                                   .args = {"in", "out", "ans"},
                                   .files = {{"in", "0 5\r\n"}, {"out", c.output}, {"ans", "2\r\n"}}});
    EXPECT_TRUE(r.exited(c.code)) << "'" << c.output << "': exit " << r.exit_code << ", " << r.out;
  }
}

}  // namespace
