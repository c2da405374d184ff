// solving_sol through the built program: the greedy count on small task sets, and every
// run-time error with its exact report, exit code and files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver/process.hpp"

namespace {

using Files = std::map<std::string, std::string>;

// Runs the built solving_sol on a set of files, with each map entry a path and its content, and
// hands back what the run left behind. The tests compare the exit code, the standard output and
// the whole map of files, so a stray or changed file fails as surely as a wrong answer.
process::Result run_solving(const Files& files) {
  return process::run(
      {.program = process::bin_path("solving_sol", PACKAGE_BIN_DIR), .files = files});
}

struct Example {
  const char* why;
  std::string input;
  std::string expected;
};

std::string repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(SolvingSol, GreedyCount) {
  // Worked rows: in "3 0 0 -5 0 100 -10 0" task 1 drops the level from 0 to -5, task 2 (needs 0)
  // is lost and task 3 (needs -10) makes 2; taking the gain of 100 first would give 3. In the wrap
  // row 2147483647 + 1 becomes -2147483648, so task 2 stays out of reach.
  const std::vector<Example> examples = {
      {"n of 0: the level is still read", "0 7", "0"},
      {"negative n reads no pair", "-3 5 1 1", "0"},
      {"a later task raises the level for an earlier one", "2 5\n10 1\n5 10\n", "2"},
      {"the same, one number per line", "2\n5\n10\n1\n5\n10\n", "2"},
      {"a negative gain blocks a task that was in reach", "2 0 0 -1 0 5", "1"},
      {"a requirement equal to the level is in reach", "1 4 4 0", "1"},
      {"the smallest number first, whatever the gains", "3 0 0 -5 0 100 -10 0", "2"},
      {"nothing in reach", "2 -1 0 5 5 5", "0"},
      {"the level wraps around at 32 bits", "2 2147483647 2147483647 1 0 0", "1"},
      {"hexadecimal, signs and control bytes as separators", "$2\x01+5\r\n\r\nx000A\t1\v-$5 0X0",
       "1"},
      {"an input that ends early reads zeros", "3 5 1", "3"},
      {"an empty input", "", "0"},
      {"a full table of 100 tasks", "100 0 " + repeat("0 0 ", 100), "100"},
  };
  for (const auto& e : examples) {
    const auto r = run_solving({{"solving.in", e.input}});
    EXPECT_TRUE(r.exited(0)) << e.why;
    EXPECT_EQ(r.out, "") << e.why;
    EXPECT_EQ(r.files, (Files{{"solving.in", e.input}, {"solving.out", e.expected + "\r\n"}}))
        << e.why;
  }
}

TEST(SolvingSol, MissingInputTouchesNothing) {
  const auto r = run_solving({});
  EXPECT_TRUE(r.exited(2));
  // The code is padded to three columns, hence the extra blanks before a one-digit code.
  EXPECT_EQ(r.out, "Runtime error   2 at 0040B1E4\r\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.files, Files{});
}

TEST(SolvingSol, ErrorsAfterOpeningLeaveTheOutputEmpty) {
  // The two 101-task rows that hold a "?" fix the order of checks: a bad token inside pair 100 is
  // met first and gives 106, while one in pair 101 is never reached, since the full table already
  // gives 201.
  const std::vector<std::pair<std::string, int>> cases = {
      {"abc", 106},
      {"1 2147483648 0 0", 106},
      {"1 5 1 x", 106},
      {"1 5 1 2.0", 106},
      {"1 5 " + std::string(33, '1'), 106},
      {"101 0 " + repeat("0 0 ", 101), 201},
      {"2147483647 0", 201},  // missing pairs read as 0 until the table is full
      {"101 0 " + repeat("0 0 ", 99) + "0 ?", 106},  // the first 100 pairs are read first
      {"101 0 " + repeat("0 0 ", 100) + "? ?", 201},
  };
  for (const auto& [input, code] : cases) {
    const auto r = run_solving({{"solving.in", input}});
    EXPECT_TRUE(r.exited(code)) << input;
    EXPECT_EQ(r.out, "Runtime error " + std::to_string(code) + " at 0040B1E4\r\n") << input;
    // An empty solving.out, not an absent one, shows that the output is created before the numbers
    // are read.
    EXPECT_EQ(r.files, (Files{{"solving.in", input}, {"solving.out", ""}})) << input;
  }
}

TEST(SolvingSol, FilesThatCannotBeOpenedAreAccessDenied) {
  // A folder in place of a file: in place of the input, then in place of the output.
  auto r = run_solving({{"solving.in/x", ""}});
  EXPECT_TRUE(r.exited(5));
  EXPECT_EQ(r.out, "Runtime error   5 at 0040B1E4\r\n");
  EXPECT_EQ(r.files, (Files{{"solving.in/x", ""}}));

  // The input is valid here, so only the folder at solving.out can cause the error.
  r = run_solving({{"solving.in", "1 0 0 0"}, {"solving.out/x", ""}});
  EXPECT_TRUE(r.exited(5));
  EXPECT_EQ(r.out, "Runtime error   5 at 0040B1E4\r\n");
  EXPECT_EQ(r.files, (Files{{"solving.in", "1 0 0 0"}, {"solving.out/x", ""}}));
}

TEST(SolvingSol, OldOutputIsTruncated) {
  const auto r =
      run_solving({{"solving.in", "1 0 0 0"}, {"solving.out", "a much longer old answer"}});
  EXPECT_TRUE(r.exited(0));
  EXPECT_EQ(r.files.at("solving.out"), "1\r\n");
}

}  // namespace
