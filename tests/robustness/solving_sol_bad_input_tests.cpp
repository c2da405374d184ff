// Bad solving.in for solving_sol. Numbers past the end read as 0; a missing file, a token that
// is not a 32-bit integer and more tasks than the table's 100 each end the run with a one-line
// run-time error report on standard output and its code as exit code, solving.out untouched
// (not created for a missing input, empty otherwise).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/robustness/expected_run.hpp"

namespace {

using robustness::BadInput;
using robustness::exactly;
using robustness::Expected;
using robustness::Row;

Row solving_sol(const char* name, std::optional<std::string> input, Expected expected) {
  Row row{.name = name,
          .run = {.program = process::bin_path("solving_sol")},
          .expected = std::move(expected)};
  if (input) row.run.files["solving.in"] = *input;
  return row;
}

Expected solved(std::string count) {
  return {.outputs = {{"solving.out", exactly(count + "\r\n")}}};
}

// "Runtime error 106 at 0040B1E4": the code right-aligned in three places, any code address.
Expected runtime_error(const std::string& code_in_three_places, bool output_created = true) {
  Expected e{.exit_code = std::stoi(code_in_three_places),
             .out = robustness::with_address("Runtime error " + code_in_three_places +
                                             " at {address}\r\n")};
  if (output_created) e.outputs["solving.out"] = exactly("");
  return e;
}

// Standard output closed or full: the count goes to its file as usual, and an error still ends
// the run with its code when its report cannot be shown.
void add_broken_stdout_rows(std::vector<Row>& rows) {
  robustness::add_broken_stdout_runs(
      rows, {solving_sol("count", "2 5 10 1 5 10", solved("2")),
             solving_sol("missing_input", std::nullopt, {.exit_code = 2}),
             solving_sol("bad_number", "x",
                         {.exit_code = 106, .outputs = {{"solving.out", exactly("")}}})});
}

std::vector<Row> rows() {
  const std::string megabyte_of_line_ends(1 << 20, '\n');
  std::vector<Row> rows{
      solving_sol("missing_input", std::nullopt, runtime_error("  2", false)),
      solving_sol("empty_file", "", solved("0")),
      solving_sol("only_whitespace", " \t\r\n\v\f\r\n", solved("0")),
      // Tasks (10, 0) and (0, 0) at level 5: the second one only.
      solving_sol("truncated", "2 5 10", solved("1")),
      solving_sol("non_number", "2 5 ten 1 0 0", runtime_error("106")),
      solving_sol("beyond_32_bits", "2 5 4294967296 1 0 0", runtime_error("106")),
      solving_sol("beyond_64_bits", "99999999999999999999 0", runtime_error("106")),
      solving_sol("negative_task_count", "-1 7 0 1", solved("0")),
      solving_sol("tasks_100", "100 0", solved("100")),
      solving_sol("tasks_beyond_100", "101 0", runtime_error("201")),
      solving_sol("binary_garbage", robustness::bytes_of("\xff\xfe\x80\x01"), runtime_error("106")),
      // Every byte up to 32, NUL included, separates numbers.
      solving_sol("control_bytes_as_blanks",
                  robustness::bytes_of("1\x00 0\x01\x1f"
                                       "0 1"),
                  solved("1")),
      solving_sol("very_long_lines",
                  "1\n" + megabyte_of_line_ends + "0 " + std::string(1 << 20, ' ') + "0 1",
                  solved("1")),
      solving_sol("number_longer_than_32_bytes", "1 0 " + std::string(40, '0') + " 1",
                  runtime_error("106")),
  };
  add_broken_stdout_rows(rows);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(SolvingSol, BadInput, testing::ValuesIn(robustness::shared(rows())),
                         robustness::row_name);

}  // namespace
