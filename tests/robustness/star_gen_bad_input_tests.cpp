// Bad arguments for star_gen. An argument that is not a 32-bit integer gives the three-line
// report on standard error naming it, exit code 1 and nothing on standard output; fewer than
// two arguments give "Too few params" and exit code 0; no file is ever written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/robustness/expected_run.hpp"

namespace {

using robustness::BadInput;
using robustness::exactly;
using robustness::Expected;
using robustness::Row;

Row star_gen(const char* name, std::vector<std::string> args, Expected expected) {
  return Row{.name = name,
             .run = {.program = process::bin_path("star_gen"), .args = std::move(args)},
             .expected = std::move(expected)};
}

Expected prints(std::string out) {
  return {.out = exactly(std::move(out))};
}

Expected not_an_integer(const std::string& argument) {
  return {.exit_code = 1,
          .err = robustness::with_address(
              "Exception EConvertError in module star_gen at {address}.\r\n'" + argument +
              "' is not a valid integer value.\r\n\r\n")};
}

// Standard output closed or full: the test, or "Too few params", is lost, so the run must
// fail with a report on standard error; the report of a bad argument is not lost.
void add_broken_stdout_rows(std::vector<Row>& rows) {
  const Expected write_failure{.exit_code = 1, .err = robustness::matching("star_gen: [^\n]+\n")};
  robustness::add_broken_stdout_runs(
      rows,
      {star_gen("test", {"1", "5"}, write_failure), star_gen("too_few_params", {}, write_failure),
       star_gen("bad_argument", {"1", "five"}, not_an_integer("five"))});
}

std::vector<Row> rows() {
  const std::string seed_1_size_5 =
      "5 4\r\n0 0\r\n1 999914\r\n1 999980\r\n1 999973\r\n1 999933\r\n";
  const std::string many_nines(100000, '9');
  std::vector<Row> rows{
      star_gen("no_arguments", {}, prints("Too few params\r\n")),
      star_gen("one_argument", {"1"}, prints("Too few params\r\n")),
      star_gen("empty_argument", {"1", ""}, not_an_integer("")),
      star_gen("only_blanks", {"   ", "5"}, not_an_integer("   ")),
      star_gen("sign_without_digits", {"1", "-"}, not_an_integer("-")),
      star_gen("prefix_without_digits", {"0x", "5"}, not_an_integer("0x")),
      star_gen("non_number", {"1", "five"}, not_an_integer("five")),
      star_gen("beyond_32_bits", {"4294967296", "5"}, not_an_integer("4294967296")),
      star_gen("just_beyond_int", {"1", "2147483648"}, not_an_integer("2147483648")),
      star_gen("hex_beyond_32_bits", {"1", "$100000000"}, not_an_integer("$100000000")),
      star_gen("beyond_64_bits", {"1", "99999999999999999999"},
               not_an_integer("99999999999999999999")),
      star_gen("negative_size", {"1", "-3"}, prints("-3 -4\r\n")),
      star_gen("binary_garbage", {"1", "\xff\x01\x7f"}, not_an_integer("\xff\x01\x7f")),
      star_gen("very_long_number", {"1", std::string(100000, '0') + "5"}, prints(seed_1_size_5)),
      star_gen("very_long_non_number", {"1", many_nines}, not_an_integer(many_nines)),
  };
  add_broken_stdout_rows(rows);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(StarGen, BadInput, testing::ValuesIn(robustness::shared(rows())),
                         robustness::row_name);

}  // namespace
