// Bad dictionaries on dict_sol's standard input. Input that ends early reads as zeros and
// empty words; a count token that is not a 32-bit integer gives the three-line report on
// standard error, exit code 1 and nothing on standard output; no file is ever written.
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

Row dict_sol(const char* name, std::optional<std::string> input, Expected expected) {
  return Row{.name = name,
             .run = {.program = process::bin_path("dict_sol"), .stdin_data = std::move(input)},
             .expected = std::move(expected)};
}

Expected writes(std::string out) {
  return {.out = exactly(std::move(out))};
}

const Expected bad_number{
    .exit_code = 1,
    .err = robustness::with_address("Exception EInOutError in module dict_sol at {address}.\r\n"
                                    "Invalid numeric input.\r\n\r\n")};

// Standard output closed or full: the inversion is lost, so the run must fail; the report of
// a bad number goes to standard error and is not lost.
void add_broken_stdout_rows(std::vector<Row>& rows) {
  robustness::add_broken_stdout_runs(
      rows, {dict_sol("inversion", "1\nhouse\n1\nhaus\n",
                      {.exit_code = 1, .err = robustness::matching("dict_sol: [^\n]+\n")}),
             dict_sol("bad_number", "x\n", bad_number)});
}

std::vector<Row> rows() {
  const std::string long_word(1 << 20, 'w');
  const std::string long_junk(1 << 20, '#');
  std::vector<Row> rows{
      dict_sol("no_input", std::nullopt, writes("0\r\n")),
      dict_sol("empty_input", "", writes("0\r\n")),
      dict_sol("only_whitespace", " \t\r\n\v\f\r\n\n", writes("0\r\n")),
      // The second entry and the first one's translation are past the end: empty words.
      dict_sol("truncated", "2\r\nsrc\r\n1\r\n", writes("1\r\n\r\n1\r\nsrc\r\n")),
      dict_sol("non_number_count", "two\nw\n1\nt\n", bad_number),
      dict_sol("count_beyond_32_bits", "4294967296\nw\n1\nt\n", bad_number),
      dict_sol("count_beyond_64_bits", "1\nw\n99999999999999999999\nt\n", bad_number),
      dict_sol("negative_entry_count", "-5\nw\n1\nt\n", writes("0\r\n")),
      dict_sol("negative_translation_count", "2\nw\n-3\nv\n1\nt\n", writes("1\r\nt\r\n1\r\nv\r\n")),
      // The translation counter is a signed 32-bit number: 2 + 2147483646 is one too many.
      dict_sol("translations_beyond_32_bits", "3\na\n1\nx\nb\n1\ny\nc\n2147483646\n",
               {.exit_code = 1, .err = exactly("dict_sol: more than 2147483647 translations\n")}),
      dict_sol("binary_count", robustness::bytes_of("\xff\xfe\x01\n"), bad_number),
      // Bytes up to 32 separate numbers; words keep every byte as it is.
      dict_sol("binary_words", robustness::bytes_of("\x00\x00\x01 1\nw\xff\x00rd\n1\n\x80\x81\n"),
               writes(robustness::bytes_of("1\r\n\x80\x81\r\n1\r\nw\xff\x00rd\r\n"))),
      // A word is the first 15 bytes of its line; the rest of a number's line is discarded.
      dict_sol("very_long_lines", "1\n" + long_word + "\n1 " + long_junk + "\nt\n",
               writes("1\r\nt\r\n1\r\n" + long_word.substr(0, 15) + "\r\n")),
      dict_sol("number_longer_than_32_bytes", "1\nw\n" + std::string(40, '0') + "1\nt\n",
               bad_number),
  };
  add_broken_stdout_rows(rows);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(DictSol, BadInput, testing::ValuesIn(robustness::shared(rows())),
                         robustness::row_name);

}  // namespace
