// Bad trian.in for every triangle solver. The task leaves the verdict for unreadable input
// open, so each row asks what every solver guarantees whatever it reads: exit code 0, nothing
// on either stream, and trian.out holding one verdict in the solver's own form, no other file.
// Then one run of each with standard output closed and one with it on a full device.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/robustness/expected_run.hpp"

namespace {

using robustness::BadInput;
using robustness::Row;

struct Solver {
  const char* name;
  const char* line_end;  // after the verdict
};

const Solver kSolvers[] = {
    {"tri_sol_a", ""},   {"tri_sol_b", ""}, {"tri_sol_c", "\n"},
    {"tri_sol_d", "\n"}, {"tri_sol_e", ""},
};

struct Input {
  const char* name;
  std::optional<std::string> trian_in;  // nullopt: no trian.in at all
};

std::vector<Input> inputs() {
  const std::string megabyte_of_blanks(1 << 20, ' ');
  return {
      {"missing_input", std::nullopt},
      {"empty_file", ""},
      {"only_whitespace", " \t\r\n\v\f\r\n\n"},
      {"truncated", "0 0 4 4 1"},
      {"non_number", "0 0 four 4 1 1 1 1\n"},
      {"beyond_32_bits", "4294967296 -4294967297 2147483648 2147483648 0 0 -2147483649 1\n"},
      {"beyond_64_bits", "99999999999999999999 0 -99999999999999999999 1 1 1 1 1\n"},
      // The exact solvers' sums and products wrap here; the others overflow to infinities.
      {"at_64_bit_limits",
       "9223372036854775807 -9223372036854775808 9223372036854775807 9223372036854775807 "
       "-9223372036854775808 9223372036854775807 -9223372036854775808 -9223372036854775808\n"},
      {"beyond_double_range", "1e400 0 -1e400 1 1e-400 0 0x10 1\n"},
      {"binary_garbage", robustness::bytes_of("\x00\xff\x80\x01garbage\xfe\x00 1 2")},
      {"very_long_lines", megabyte_of_blanks + "0 0 4 4\n" + std::string(100000, '0') +
                              "1 1 1 1\n" + std::string(100000, '9')},
  };
}

std::vector<Row> rows() {
  std::vector<Row> rows;
  for (const Solver& solver : kSolvers) {
    for (const Input& input : inputs()) {
      Row row{.name = std::string(solver.name) + "_" + input.name,
              .run = {.program = process::bin_path(solver.name)}};
      if (input.trian_in) row.run.files["trian.in"] = *input.trian_in;
      row.expected.outputs["trian.out"] =
          robustness::matching(std::string("(YES|NO)") + solver.line_end);
      rows.push_back(std::move(row));
    }
    // The solvers never use standard output, so a broken one changes nothing.
    Row normal{.name = solver.name,
               .run = {.program = process::bin_path(solver.name),
                       .files = {{"trian.in", "0 0 1 1 5 5 1 1\n"}}}};
    normal.expected.outputs["trian.out"] = robustness::exactly(std::string("NO") + solver.line_end);
    robustness::add_broken_stdout_runs(rows, {normal});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Triangle, BadInput, testing::ValuesIn(robustness::shared(rows())),
                         robustness::row_name);

}  // namespace
