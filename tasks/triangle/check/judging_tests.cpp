// The triangle checker and validator, run as built programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/black_box.hpp"

namespace {

black_box::Result validate(const std::string& test) {
  return black_box::run({.program = black_box::bin_path("triangle_validate"), .stdin_data = test});
}

TEST(TriangleValidate, AcceptsEveryBundledTest) {
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(PACKAGE_SOURCE_DIR "/tasks/triangle/data")) {
    if (entry.path().extension() != ".in") continue;
    ++seen;
    const auto r = validate(*black_box::read_file(entry.path().string()));
    EXPECT_TRUE(r.exited(0)) << entry.path() << ": " << r.out;
  }
  EXPECT_GT(seen, 0);
}

TEST(TriangleValidate, RejectsEachBrokenRule) {
  const struct {
    const char* test;
    const char* reason_part;
  } cases[] = {
      {"0 0 4 4 1 1 1\n", "expected 8 integers, found 7"},
      {"0 0 4 4 1 1 1 1 9\n", "found 9"},
      {"0 0 4 4 1 1 1 x\n", "not a decimal integer"},
      {"0 0 4.0 4 1 1 1 1\n", "not a decimal integer"},
      {"0 0 0 4 1 1 1 1\n", "triangle 1 has a zero leg"},
      {"0 0 4 4 1 1 1 0\n", "triangle 2 has a zero leg"},
      {"33554432 0 -1 1 0 0 1 1\n", "outside (-2^25, 2^25)"},   // x itself
      {"0 0 1 1 33554431 0 1 1\n", "outside (-2^25, 2^25)"},    // x + a
      {"0 0 1 1 0 -33554431 1 -1\n", "outside (-2^25, 2^25)"},  // y + b
  };
  for (const auto& c : cases) {
    const auto r = validate(c.test);
    EXPECT_TRUE(r.exited(1)) << c.test;
    EXPECT_NE(r.out.find(c.reason_part), std::string::npos) << c.test << " -> " << r.out;
  }
  // The widest test inside the range passes, with any spacing and a painter's line end.
  EXPECT_TRUE(validate("33554431 -33554431 -67108862 1\t0 0\n1 1\r\n").exited(0));
}

TEST(TriangleCheck, JudgesTheVerdictWord) {
  const struct {
    const char* output;
    const char* answer;
    int code;
  } cases[] = {
      {"YES", "YES", 0},     {"NO\n", "NO", 0},         {"YES\r\n", "YES\n", 0},
      {"NO", "YES", 1},      {"YES\n", "NO", 1},        {"yes", "YES", 2},
      {"", "NO", 2},         {"YES\n\n", "YES", 2},     {" YES", "YES", 2},
      {"YES NO", "YES", 2},  {"YES", "MAYBE", 3},
  };
  for (const auto& c : cases) {
    const auto r = black_box::run({.program = black_box::bin_path("triangle_check"),
                                   .args = {"in", "out", "ans"},
                                   .files = {{"in", "0 0 4 4 1 1 1 1\n"}, {"out", c.output}, {"ans", c.answer}}});
    EXPECT_TRUE(r.exited(c.code)) << "'" << c.output << "' vs '" << c.answer << "': " << r.exit_code << " " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
  const auto missing = black_box::run({.program = black_box::bin_path("triangle_check"), .args = {"in", "out", "ans"}});
  EXPECT_TRUE(missing.exited(3)) << missing.out;
}

}  // namespace
