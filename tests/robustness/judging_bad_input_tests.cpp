// Bad input for the validators and checkers. A validator rejects a test with exit code 1 and
// one line on standard output, and accepts a good one silently with 0; a checker's verdict is
// its exit code (0 accepted, 1 wrong answer, 2 presentation error, 3 checker failure) with one
// line of reason. Neither writes a file or to standard error, and a broken standard output
// never turns a rejection into an acceptance.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/robustness/expected_run.hpp"

namespace {

using robustness::BadInput;
using robustness::Expected;
using robustness::Row;

// The pattern has to match the whole stream: at least one byte that is not a newline, then a
// single newline as the last byte. Empty output, a second line or a missing final newline all fail
// the row, whatever the wording of the line.
const robustness::Bytes one_line = robustness::matching("[^\n]+\n");

// Validators read the test on standard input; nullopt gives them no input at all. `args` name
// the layout of a pawns test whose numbers fit both layouts.
struct ValidatorRow {
  // Serves twice: it is the executable's name passed to process::bin_path and the first part of
  // the test's name.
  const char* program;
  // Joined to the program with an underscore, so it may repeat between programs but not within
  // one, as GoogleTest needs unique parameter names. Letters, digits and underscores only.
  const char* name;
  std::optional<std::string> test;
  // The expected verdict; validator_row turns it into both the exit code and the wanted standard
  // output.
  bool valid;
  // The default lets most rows stop after `valid`. Rows with "--lax" often repeat an input that is
  // rejected without it, so the pair pins down what the option changes.
  std::vector<std::string> args = {};
};

// Crosses four inputs that no validator accepts with all four validators, 16 rows, then appends
// the inputs written for one task each.
std::vector<ValidatorRow> validator_rows() {
  const std::string megabyte_of_blanks(1 << 20, ' ');
  const std::string long_word(1 << 20, 'w');
  // 100001 digits with the value 1: the row that uses it tests the length of a number, not its
  // range.
  const std::string long_number = std::string(100000, '0') + "1";
  std::vector<ValidatorRow> rows;
  for (const char* program :
       {"triangle_validate", "pawns_validate", "dictionary_validate", "solving_validate"}) {
    // Not the same as the next row: here stdin_data stays unset, there it is set to a string of no
    // bytes.
    rows.push_back({program, "no_input", std::nullopt, false});
    rows.push_back({program, "empty", "", false});
    rows.push_back({program, "only_whitespace", " \t\r\n\v\f\r\n", false});
    // bytes_of is needed for the NUL in third place; a plain conversion from the literal would end
    // the string after two bytes.
    rows.push_back(
        {program, "binary_garbage", robustness::bytes_of("\xff\xfe\x00\x01 1 2"), false});
  }
  // 4294967296 is 2^32, so a reader that kept only the low 32 bits would take it for 0; the
  // twenty-digit number is past 64 bits as well. The good rows matter as much as the bad ones:
  // without them a validator that rejects everything would pass.
  const std::vector<ValidatorRow> by_task = {
      {"triangle_validate", "good", "0 0 1 1 5 5 1 1\r\n", true},
      {"triangle_validate", "truncated", "0 0 1 1 5 5 1", false},
      {"triangle_validate", "non_number", "0 0 1 1 5 five 1 1", false},
      {"triangle_validate", "beyond_32_bits", "0 0 1 1 5 5 1 4294967296", false},
      {"triangle_validate", "beyond_64_bits", "0 0 1 1 5 5 1 99999999999999999999", false},
      {"triangle_validate", "zero_leg", "0 0 1 0 5 5 1 1", false},
      {"triangle_validate", "text_after_the_test", "0 0 1 1 5 5 1 1 7", false},
      {"triangle_validate", "very_long_blank_line", megabyte_of_blanks + "0 0 1 1 5 5 1 1\n",
       false},
      {"triangle_validate", "very_long_number", "0 0 1 1 5 5 1 " + long_number, false},
      {"pawns_validate", "good_three_numbers", "3 3 1\n2 2\n", true},
      {"pawns_validate", "good_four_numbers", "3 3 3 1\n1 2 3\n2 2\n", true, {"--layout", "four"}},
      {"pawns_validate", "truncated", "3 3 2\n2 1\n", false},
      {"pawns_validate", "non_number", "3 3 x\n", false},
      {"pawns_validate", "negative_count", "3 3 -1\n", false},
      {"pawns_validate", "negative_rows", "-3 3 0\n", false},
      {"pawns_validate", "beyond_the_shared_tables", "109 109 0\n", false},
      {"pawns_validate", "beyond_32_bits", "4294967296 3 0\n", false},
      {"pawns_validate", "beyond_64_bits", "99999999999999999999 3 0\n", false},
      {"pawns_validate", "piece_outside", "3 3 1\n4 2\n", false},
      {"pawns_validate", "very_long_blank_line", megabyte_of_blanks + "3 3 1\n2 2\n", false},
      {"pawns_validate",
       "very_long_blank_line_lax",
       megabyte_of_blanks + "3 3 1\n2 2\n",
       true,
       {"--lax"}},
      {"dictionary_validate", "good", "1\na\n1\nt\n", true},
      {"dictionary_validate", "truncated", "2\na\n1\nt\n", false},
      {"dictionary_validate", "non_number", "x\n", false},
      {"dictionary_validate", "negative_count", "-1\n", false},
      {"dictionary_validate", "beyond_the_tables", "100006\n", false},
      {"dictionary_validate", "beyond_32_bits", "4294967296\n", false},
      {"dictionary_validate", "very_long_words", "1\n" + long_word + "\n1\n" + long_word + "\n",
       false},
      {"dictionary_validate",
       "very_long_words_lax",
       "1\n" + long_word + "\n1\n" + long_word + "\n",
       true,
       {"--lax"}},
      {"solving_validate", "good", "1 0\r\n0 1\r\n", true},
      {"solving_validate", "truncated", "2 5 10", false},
      {"solving_validate", "non_number", "2 5 ten 1 1 1", false},
      {"solving_validate", "beyond_32_bits", "1 0 4294967296 1", false},
      {"solving_validate", "negative_count_means_no_tasks", "-1 5", true, {"--lax"}},
      {"solving_validate", "beyond_the_table", "101 0", false},
      {"solving_validate", "text_after_the_test", "1 0 0 1 9", false},
      {"solving_validate",
       "very_long_blank_line",
       "1\n" + megabyte_of_blanks + "0 0 1",
       true,
       {"--lax"}},
  };
  rows.insert(rows.end(), by_task.begin(), by_task.end());
  return rows;
}

// A missing test is passed on as nullopt, not as an empty string. Expected fields not set here
// keep their defaults, so the run must also end without a signal, leave standard error empty and
// create no file.
Row validator_row(const ValidatorRow& v) {
  return Row{.name = std::string(v.program) + "_" + v.name,
             .run = {.program = process::bin_path(v.program), .args = v.args, .stdin_data = v.test},
             .expected = {.exit_code = v.valid ? 0 : 1,
                          .out = v.valid ? robustness::exactly("") : one_line}};
}

// The values are the exit codes themselves. The enum is unscoped so that a verdict converts to the
// int exit_code without a cast.
enum Verdict { accepted = 0, wrong_answer = 1, presentation_error = 2, checker_failure = 3 };

// Checkers get three files: the test, the program's output and the reference answer.
struct CheckerRow {
  const char* program;
  const char* name;
  // Three adjacent strings of one type: swapping two in a row still compiles but puts the text in
  // the wrong file.
  std::string test, output, answer;
  Verdict verdict;
};

std::vector<CheckerRow> checker_rows() {
  const std::string long_line(1 << 20, 'Y');
  // Six bytes with a NUL before a readable YES. The same bytes earn different verdicts below: a
  // wrong answer or a presentation error as output, a checker failure as the reference.
  const std::string garbage = robustness::bytes_of("\xff\x00YES\x80");
  const std::string pawns_test = "2 2 2\n2 1\n2 2\n", pawns_answer = "Yes\n2\n1 2 L\n1 1 R\n";
  // The accepted pawns row lists the reference's moves in the opposite order and spells YES
  // differently, so comparing text is not enough. In move_beyond_32_bits, 4294967297 is 2^32 + 1:
  // cut to 32 bits it would be 1, giving the correct move "1 2 L" and a false acceptance. In
  // bad_test the output equals the reference, but the test announces two pieces and lists one, so
  // the checker must report its own failure.
  return {
      {"triangle_check", "accepted", "0 0 1 1 5 5 1 1", "NO\r\n", "NO", accepted},
      {"triangle_check", "wrong_verdict", "0 0 1 1 5 5 1 1", "YES", "NO", wrong_answer},
      {"triangle_check", "empty_output", "0 0 1 1 5 5 1 1", "", "NO", wrong_answer},
      {"triangle_check", "binary_garbage", "0 0 1 1 5 5 1 1", garbage, "NO", wrong_answer},
      {"triangle_check", "very_long_line", "0 0 1 1 5 5 1 1", long_line, "NO", wrong_answer},
      {"triangle_check", "bad_reference", "0 0 1 1 5 5 1 1", "NO", garbage, checker_failure},
      {"pawns_check", "accepted", pawns_test, "YES\n2\n1 1 R\n1 2 L\n", pawns_answer, accepted},
      {"pawns_check", "empty_output", pawns_test, "", pawns_answer, presentation_error},
      {"pawns_check", "wrong_verdict", pawns_test, "No", pawns_answer, wrong_answer},
      {"pawns_check", "count_beyond_64_bits", pawns_test, "Yes\n99999999999999999999\n",
       pawns_answer, presentation_error},
      {"pawns_check", "negative_count", pawns_test, "Yes\n-1\n", pawns_answer, presentation_error},
      {"pawns_check", "move_beyond_32_bits", pawns_test, "Yes\n2\n1 1 R\n4294967297 2 L\n",
       pawns_answer, wrong_answer},
      {"pawns_check", "binary_garbage", pawns_test, garbage, pawns_answer, presentation_error},
      {"pawns_check", "very_long_line", pawns_test, "Yes\n" + long_line + "\n", pawns_answer,
       presentation_error},
      {"pawns_check", "bad_test", "2 2 2\n2 1\n", pawns_answer, pawns_answer, checker_failure},
      {"dictionary_check", "accepted", "1\na\n1\nt\n", "1\r\nt\r\n1\r\na\r\n",
       "1\r\nt\r\n1\r\na\r\n", accepted},
      {"dictionary_check", "lf_line_ends", "1\na\n1\nt\n", "1\nt\n1\na\n", "1\r\nt\r\n1\r\na\r\n",
       accepted},
      {"dictionary_check", "binary_garbage", "1\na\n1\nt\n", garbage, "1\r\nt\r\n1\r\na\r\n",
       wrong_answer},
      {"solving_check", "accepted", "1 0 0 1", "1\r\n", "1\r\n", accepted},
      {"solving_check", "empty_output", "1 0 0 1", "", "1\r\n", wrong_answer},
      {"solving_check", "beyond_64_bits", "1 0 0 1", "99999999999999999999\r\n", "1\r\n",
       wrong_answer},
      {"solving_check", "very_long_line", "1 0 0 1", long_line, "1\r\n", wrong_answer},
  };
}

// The arguments follow the order test, output, answer. The three files are inputs of the run, so
// expect_run also demands that they remain unchanged. Unlike a validator, a checker must print its
// line even when it accepts.
Row checker_row(const CheckerRow& c) {
  return Row{
      .name = std::string(c.program) + "_" + c.name,
      .run = {.program = process::bin_path(c.program),
              .args = {"test.in", "test.out", "test.ans"},
              .files = {{"test.in", c.test}, {"test.out", c.output}, {"test.ans", c.answer}}},
      .expected = {.exit_code = c.verdict, .out = one_line}};
}

// Builds the whole table: the validator and checker rows, then runs with missing arguments or
// files, wrong usage and broken standard output. For the last group add_broken_stdout_runs
// replaces the wanted output with nothing but keeps the exit code.
std::vector<Row> rows() {
  std::vector<Row> rows;
  for (const auto& v : validator_rows()) rows.push_back(validator_row(v));
  for (const auto& c : checker_rows()) rows.push_back(checker_row(c));
  for (const char* checker :
       {"triangle_check", "pawns_check", "dictionary_check", "solving_check"}) {
    // A std::string, because two C strings cannot be joined with + in the names below.
    const std::string name = checker;
    rows.push_back({.name = name + "_no_arguments",
                    .run = {.program = process::bin_path(checker)},
                    .expected = {.exit_code = checker_failure, .out = one_line}});
    // The files are named but never created. As the row lists no files at all, a checker that
    // creates one of them, even empty, fails it.
    rows.push_back({.name = name + "_missing_files",
                    .run = {.program = process::bin_path(checker),
                            .args = {"test.in", "test.out", "test.ans"}},
                    .expected = {.exit_code = checker_failure, .out = one_line}});
    // The program wrote no output: its answer is wrong, the checker has not failed.
    rows.push_back({.name = name + "_missing_output",
                    .run = {.program = process::bin_path(checker),
                            .args = {"test.in", "test.out", "test.ans"},
                            .files = {{"test.in", "1"}, {"test.ans", "1"}}},
                    .expected = {.exit_code = wrong_answer, .out = one_line}});
  }
  // A pawns test whose numbers fit both layouts, or a layout that does not exist: not judged.
  const robustness::Bytes usage = robustness::matching("pawns_validate: [^\n]+\nusage: [^\n]+\n");
  // All four rows feed the nine numbers 3 3 3 1 1 2 3 2 2. Read as n m k, they give three pieces
  // at (1,1), (2,3) and (2,2); read as n m p k, they give pawn columns 1, 2, 3 and one piece at
  // (2,2). With "--layout four" alone the same input is the valid row good_four_numbers.
  const std::pair<const char*, std::vector<std::string>> pawns_usage[] = {
      {"fits_both_layouts", {}},
      {"unknown_layout", {"--layout", "five"}},
      {"layout_missing", {"--layout"}},
      {"extra_argument", {"--layout", "four", "x"}},
  };
  // Exit code 2 keeps "not judged" apart from a rejection, which is 1. The two lines go to
  // standard error, and standard output must stay empty.
  for (const auto& [name, args] : pawns_usage)
    rows.push_back({.name = std::string("pawns_validate_") + name,
                    .run = {.program = process::bin_path("pawns_validate"),
                            .args = args,
                            .stdin_data = "3 3 3 1\n1 2 3\n2 2\n"},
                    .expected = {.exit_code = 2, .err = usage}});
  // The verdict is the exit code, so it survives a standard output that cannot be written.
  robustness::add_broken_stdout_runs(
      rows, {validator_row({"solving_validate", "rejects", "101 0", false}),
             validator_row({"triangle_validate", "accepts", "0 0 1 1 5 5 1 1\n", true}),
             checker_row({"pawns_check", "wrong_verdict", "2 2 2\n2 1\n2 2\n", "No",
                          "Yes\n2\n1 2 L\n1 1 R\n", wrong_answer})});
  return rows;
}

// The test body is the TEST_P in bad_input_test.cpp, which has to be linked into the same program.
// The prefix Judging keeps these tests apart from other tables that instantiate BadInput.
INSTANTIATE_TEST_SUITE_P(Judging, BadInput, testing::ValuesIn(robustness::shared(rows())),
                         robustness::row_name);

}  // namespace
