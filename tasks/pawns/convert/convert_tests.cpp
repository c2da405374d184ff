// pawns_convert on a table: each layout to the other, a test with no three-number form, a test
// that is not one in the layout named, and usage errors.
#include <gtest/gtest.h>

#include "driver/process.hpp"

namespace {

// Runs the built program once for each row, so reading, rules and writing are tested together.
TEST(PawnsConvert, ConvertsOrSaysWhyNot) {
  const struct {
    std::vector<std::string> args;
    // CRLF and unsorted pawns are accepted: from four to three, the pawn line "2 1" is dropped and
    // "3 2 2 1" becomes "3 2 1".
    std::string test;
    int exit_code;
    // Compared whole; a refusal's reason belongs here, while a usage error leaves it empty.
    std::string out;
  } rows[] = {
      {{"three", "four"}, "3 2 1\n2 1\n", 0, "3 2 2 1\n1 2\n2 1\n"},
      {{"four", "three"}, "3 2 2 1\r\n2 1\r\n3 2\r\n", 0, "3 2 1\n3 2\n"},
      {{"four", "four"}, "3 2 1 0\n2\n", 0, "3 2 1 0\n2\n"},
      {{"four", "three"},
       "3 2 1 0\n2\n",
       1,
       "the pawns do not fill row 1, so the test has no three-number form\n"},
      {{"three", "four"},
       "3 2 1\n1 1\n",
       1,
       "not a test in the three layout: piece 1 at (1, 1) is in row 1, which holds the pawns\n"},
      {{"three", "four"},
       "",
       1,
       "not a test in the three layout: expected a header of 3 numbers, found 0 numbers\n"},
      {{"three"}, "3 2 0\n", 2, ""},
      {{"three", "five"}, "3 2 0\n", 2, ""},
      {{}, "", 2, ""},
  };
  for (const auto& row : rows) {
    const auto r = process::run(
        {.program = process::bin_path("pawns_convert"), .args = row.args, .stdin_data = row.test});
    EXPECT_TRUE(r.exited(row.exit_code)) << row.test << "exit " << r.exit_code;
    EXPECT_EQ(r.out, row.out) << row.test;
    // Among these rows only usage errors, exit 2, may write to standard error.
    EXPECT_EQ(r.err.empty(), row.exit_code != 2) << row.test << r.err;
  }
  // One cell and no pieces is a valid test, so only the writing can fail.
  auto full = process::Run{.program = process::bin_path("pawns_convert"),
                           .args = {"three", "four"},
                           .stdin_data = "1 1 0\n"};
  // Output this short can sit in a buffer, so exit 3 depends on main flushing before it checks the
  // stream.
  full.stdout_mode = process::Stdout::full_device;
  EXPECT_TRUE(process::run(full).exited(3)) << "a test that cannot be written is no success";
}

}  // namespace
