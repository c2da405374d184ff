// Bad pawns.in for every pawns solver, one table per input layout with each solver's outcome
// in its own column. A value that cannot be read counts as 0 and negative counts as none, so
// such input is a small board; input beyond a solver's tables or a cell off its board stops it
// with one line on standard error naming the limit, exit code 1 and an empty pawns.out.
// Then one run of each with standard output closed and one with it on a full device.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/robustness/expected_run.hpp"

namespace {

using robustness::BadInput;
using robustness::matching;
using robustness::Row;

// What one solver must do with one input.
struct Outcome {
  enum Kind {
    answer,    // exit 0, pawns.out holds text exactly
    negative,  // exit 0, the solver's negative answer
    cleared,   // exit 0, the positive answer with no moves
    any,       // exit 0, some answer in the solver's format (input outside the task's guarantees)
    error,     // exit 1, pawns.out empty, one line "<program>: ...text..." on standard error
    aborted,   // an invariant check failed: SIGABRT, pawns.out empty, text on standard error
  } kind;
  std::string text;
};

Outcome answer(std::string bytes) {
  return {Outcome::answer, std::move(bytes)};
}
const Outcome negative{Outcome::negative, ""};
const Outcome cleared{Outcome::cleared, ""};
const Outcome any{Outcome::any, ""};
Outcome error(std::string limit) {
  return {Outcome::error, std::move(limit)};
}
const Outcome outside = error("outside");

struct Solver {
  const char* name;
  const char* yes;  // the positive verdict word
  const char* no;   // the whole negative answer
};

Row make_row(const Solver& solver, const char* name, const std::optional<std::string>& input,
             const Outcome& outcome) {
  Row row{.name = std::string(solver.name) + "_" + name,
          .run = {.program = process::bin_path(solver.name)}};
  if (input) row.run.files["pawns.in"] = *input;
  robustness::Expected& e = row.expected;
  const std::string yes = solver.yes;
  switch (outcome.kind) {
    case Outcome::answer:
      e.outputs["pawns.out"] = robustness::exactly(outcome.text);
      break;
    case Outcome::negative:
      e.outputs["pawns.out"] = robustness::exactly(solver.no);
      break;
    case Outcome::cleared:
      e.outputs["pawns.out"] = robustness::exactly(yes + "\n0\n");
      break;
    case Outcome::any:
      e.outputs["pawns.out"] =
          matching(yes + "\n[0-9]+\n([0-9]+ [0-9]+ [FRL]\n)*|" + robustness::literal(solver.no));
      break;
    case Outcome::error:
      e.exit_code = 1;
      e.err = matching(robustness::literal(std::string(solver.name) + ": ") + "[^\n]*" +
                       robustness::literal(outcome.text) + "[^\n]*\n");
      e.outputs["pawns.out"] = robustness::exactly("");
      break;
    case Outcome::aborted:
      e.signal = 6;  // SIGABRT
      e.err = robustness::exactly(outcome.text);
      e.outputs["pawns.out"] = robustness::exactly("");
      break;
  }
  return row;
}

const std::string megabyte_of_blanks(1 << 20, ' ');
const std::string many_zeros(100000, '0');
const std::string binary_garbage = robustness::bytes_of("\x00\xff\x80garbage\x01\xfe 2 2 0");

// Three-number form: n m k, then k (row, column) pairs.
struct ThreeNumberRow {
  const char* name;
  std::optional<std::string> input;
  Outcome a, c, d;
};

// Tables: board_sol_a k + m <= 1200; board_sol_c n, m <= 108 and k + m <= 2010; board_sol_d
// n, m <= 109.
const ThreeNumberRow kThreeNumberRows[] = {
    {"missing_input", std::nullopt, cleared, cleared, cleared},
    {"empty_file", "", cleared, cleared, cleared},
    {"only_whitespace", " \t\r\n\v\f\r\n", cleared, cleared, cleared},
    {"truncated_piece_list", "3 3 2\n2 1\n2", outside, outside, outside},
    {"non_number_count", "3 3 many\n2 1\n", cleared, cleared, cleared},
    {"non_number_cell", "3 3 1\n2 x\n", outside, outside, outside},
    // A number beyond the int range reads as the largest int and stops the reading: every
    // later number reads as 0, so a first piece or pawn lands in column 0.
    {"count_beyond_32_bits", "3 3 4294967296\n2 1\n", error("1200"), error("2010"), outside},
    {"rows_beyond_64_bits", "99999999999999999999 3 1\n2 1\n", cleared, error("108"), error("109")},
    {"negative_sizes", "-3 -3 -1\n", cleared, cleared, cleared},
    {"negative_rows_with_a_piece", "-3 3 1\n2 1\n", outside, outside, outside},
    {"largest_square_of_all", "108 108 0\n", cleared, cleared, cleared},
    {"rows_beyond_108", "109 109 0\n", cleared, error("108"), cleared},
    {"rows_beyond_109", "110 110 0\n", cleared, error("108"), error("109")},
    {"columns_1200", "2 1200 0\n", cleared, error("108"), error("109")},
    {"columns_beyond_1200", "2 1201 0\n", error("1200"), error("108"), error("109")},
    {"points_beyond_2010", "108 108 1903\n", error("1200"), error("2010"), outside},
    {"piece_beyond_last_row", "3 3 1\n4 2\n", outside, outside, outside},
    {"piece_in_column_0", "3 3 1\n2 0\n", outside, outside, outside},
    {"piece_on_own_pawn", "3 3 1\n1 2\n", any, any, any},
    {"two_pieces_on_one_cell", "3 3 2\n2 2\n2 2\n", any,
     Outcome{Outcome::aborted, "Assertion failed: done, file board_sol_c, line 113\n"}, any},
    {"binary_garbage", binary_garbage, cleared, cleared, cleared},
    {"very_long_lines", megabyte_of_blanks + "2 2 2\n" + many_zeros + "2 1 2 2\n",
     answer("Yes\n2\n1 2 L\n1 1 R\n"), answer("Yes\n2\n1 1 R\n1 2 L\n"),
     answer("Yes\n2\n1 1 R\n1 2 L\n")},
};

// Four-number form: n m p k, then p pawn columns, then k (row, column) pairs.
struct FourNumberRow {
  const char* name;
  std::optional<std::string> input;
  Outcome b, e;
};

// Tables: board_sol_b n <= 199, m <= 198; board_sol_e n, m <= 198 and p <= 2000, with cells
// anywhere in its 198 by 198 table (it does not index its board by n and m).
const FourNumberRow kFourNumberRows[] = {
    {"missing_input", std::nullopt, cleared, cleared},
    {"empty_file", "", cleared, cleared},
    {"only_whitespace", " \t\r\n\v\f\r\n", cleared, cleared},
    {"truncated_pawn_list", "3 3 2 0\n2\n", outside, outside},
    {"non_number_count", "3 3 x\n2\n", cleared, cleared},
    {"non_number_cell", "3 3 1 1\n2\n2 x\n", outside, outside},
    {"count_beyond_32_bits", "3 3 4294967296 0\n", outside, error("2000")},
    {"rows_beyond_64_bits", "99999999999999999999 3 0 0\n", error("199"), error("198")},
    {"negative_sizes", "-3 -3 -1 -1\n", cleared, cleared},
    {"negative_pawn_count_with_a_piece", "3 3 -1 1\n2 2\n", negative, negative},
    {"rows_199", "199 198 0 0\n", cleared, error("198")},
    {"rows_beyond_199", "200 2 0 0\n", error("199"), error("198")},
    {"columns_beyond_198", "2 199 0 0\n", error("198"), error("198")},
    {"pawns_beyond_2000", "3 3 2001 0\n", outside, error("2000")},
    {"piece_beyond_last_row", "3 3 1 1\n2\n4 2\n", outside, negative},
    {"piece_beyond_the_table", "3 3 1 1\n2\n2 199\n", outside, outside},
    {"pawn_column_repeated", "3 3 2 0\n2 2\n", any, any},
    {"piece_on_a_pawn", "3 3 1 1\n2\n1 2\n", any, any},
    {"binary_garbage", binary_garbage, cleared, cleared},
    {"very_long_lines", megabyte_of_blanks + "3 2 2 1\n" + many_zeros + "2 1\n2 1\n",
     answer("YES\n1\n1 2 L\n"), answer("YES\n3\n1 2 L\n2 1 F\n1 1 F\n")},
};

std::vector<Row> rows() {
  const Solver a{"board_sol_a", "Yes", "No"}, c{"board_sol_c", "Yes", "No\n"},
      d{"board_sol_d", "Yes", "No\n"}, b{"board_sol_b", "YES", "NO"},
      e{"board_sol_e", "YES", "NO\n"};
  std::vector<Row> rows;
  for (const auto& r : kThreeNumberRows) {
    rows.push_back(make_row(a, r.name, r.input, r.a));
    rows.push_back(make_row(c, r.name, r.input, r.c));
    rows.push_back(make_row(d, r.name, r.input, r.d));
  }
  for (const auto& r : kFourNumberRows) {
    rows.push_back(make_row(b, r.name, r.input, r.b));
    rows.push_back(make_row(e, r.name, r.input, r.e));
  }
  // The solvers never use standard output, so a broken one changes nothing.
  const std::string three = "2 2 2\n2 1\n2 2\n", four = "3 2 2 1\n2 1\n2 1\n";
  const struct {
    const Solver& solver;
    const std::string& input;
    Outcome outcome;
  } normal_runs[] = {
      {a, three, answer("Yes\n2\n1 2 L\n1 1 R\n")},
      {c, three, answer("Yes\n2\n1 1 R\n1 2 L\n")},
      {d, three, answer("Yes\n2\n1 1 R\n1 2 L\n")},
      {b, four, answer("YES\n1\n1 2 L\n")},
      {e, four, answer("YES\n3\n1 2 L\n2 1 F\n1 1 F\n")},
  };
  for (const auto& run : normal_runs) {
    robustness::add_broken_stdout_runs(rows,
                                       {make_row(run.solver, "answer", run.input, run.outcome)});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Pawns, BadInput, testing::ValuesIn(robustness::shared(rows())),
                         robustness::row_name);

}  // namespace
