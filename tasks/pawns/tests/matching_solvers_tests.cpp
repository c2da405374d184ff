// board_sol_a and board_sol_c: exact bytes on the known boards, verdicts against the brute force
// and legal move lists on random boards, the fast matching against its recursive form, and the
// clear stop on input beyond their tables.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "driver/process.hpp"
#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/board_sol_a/row_by_row.hpp"
#include "tasks/pawns/board_sol_c/column_passes.hpp"
#include "tasks/pawns/kuhn_matching.hpp"
#include "tasks/pawns/literal/crowded_boards.hpp"
#include "tasks/pawns/literal/kuhn_literal.hpp"
#include "tasks/pawns/rules_of_play.hpp"
#include "tasks/pawns/tests/solver_run.hpp"

namespace {

// Parses the test's own copy of the board with default limits, not a solver's, so the checks work
// from a board that the solver under test did not supply.
pawns::BoardInput board_of(const std::string& text) {
  std::istringstream in(text);
  return pawns::read_three_number_form(in, {});
}

using pawns_tests::run_solver;

// Exact answer bytes, and every positive answer replayed against the rules.
void expect_answer(const std::string& program, const std::string& input,
                   const std::string& expected) {
  SCOPED_TRACE(program + " on \"" + input + "\"");
  const auto r = run_solver(program, input);
  // A failed ASSERT leaves only this helper, so the calling loop goes on to its next example. The
  // check for pawns.out below has to come before the lookups with at(), which throw when the file
  // is absent.
  ASSERT_TRUE(r.exited(0)) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_TRUE(r.files.count("pawns.out"));
  EXPECT_EQ(r.files.at("pawns.out"), expected);
  // The byte comparison shows that the output is the expected one; this shows that the expected
  // bytes are themselves a legal answer, so a mistake in the table is caught as well.
  const auto checked = pawns::rules::check_answer(board_of(input), r.files.at("pawns.out"),
                                                  pawns::rules::mixed_case);
  EXPECT_EQ(checked.fault, "");
}

// The two solvers have separate expectations because they differ in form and in move order:
// board_sol_a writes "No" without a line end and board_sol_c writes it with one.
struct Example {
  const char* why;
  const char* input;
  const char* board_sol_a;
  const char* board_sol_c;
};

TEST(MatchingSolvers, KnownBoardsGiveTheExactBytes) {
  // In the 5 by 3 example the piece stands at (4, 2). For board_sol_a the pawn of column 1 steps
  // to row 3 and takes to the right, three moves. For board_sol_c all three pawns step twice,
  // which is six moves, and the last pass adds the capture and two more steps, giving nine.
  const Example examples[] = {
      {"no pieces: no pass, no move", "3 3 0\n", "Yes\n0\n", "Yes\n0\n"},
      {"both pieces need the middle pawn", "3 3 2\n2 1\n2 3\n", "No", "No\n"},
      {"one column allows no capture", "4 1 1\n3 1\n", "No", "No\n"},
      {"row 2 full: a writes by column, c by matched pawn", "2 2 2\n2 1\n2 2\n",
       "Yes\n2\n1 2 L\n1 1 R\n", "Yes\n2\n1 1 R\n1 2 L\n"},
      {"walk up and take; c steps every pawn pass after pass", "5 3 1\n4 2\n",
       "Yes\n3\n1 1 F\n2 1 F\n3 1 R\n",
       "Yes\n9\n1 1 F\n1 2 F\n1 3 F\n2 1 F\n2 2 F\n2 3 F\n3 1 R\n4 2 F\n3 3 F\n"},
      {"the pawn sets out again from the cell it took", "3 2 2\n2 2\n3 1\n",
       "Yes\n2\n1 1 R\n2 2 L\n", "Yes\n2\n1 1 R\n2 2 L\n"},
      {"a piece in front blocks; the neighbour takes it", "3 2 1\n2 1\n", "Yes\n1\n1 2 L\n",
       "Yes\n1\n1 2 L\n"},
  };
  for (const auto& e : examples) {
    SCOPED_TRACE(e.why);
    expect_answer("board_sol_a", e.input, e.board_sol_a);
    expect_answer("board_sol_c", e.input, e.board_sol_c);
  }
}

TEST(MatchingSolvers, MissingInputReadsAsAnEmptyBoard) {
  for (const char* program : {"board_sol_a", "board_sol_c"}) {
    // With nullopt there is no pawns.in, which must act like a board of size zero with no pieces.
    const auto r = run_solver(program, std::nullopt);
    EXPECT_TRUE(r.exited(0)) << program;
    EXPECT_EQ(r.files.count("pawns.out") ? r.files.at("pawns.out") : "(none)", "Yes\n0\n")
        << program;
  }
}

// Counts the flushes that reach the buffer; keeps the text.
class SyncCounter : public std::stringbuf {
 public:
  int syncs = 0;

 protected:
  // std::ostream::flush reaches this through pubsync. The base result is passed on because a
  // return of -1 would set badbit on the stream.
  int sync() override {
    ++syncs;
    return std::stringbuf::sync();
  }
};

TEST(MatchingSolvers, BoardSolAFlushesEveryLine) {
  SyncCounter buffer;
  std::ostream out(&buffer);
  std::istringstream in("5 3 1 4 2");
  // Called in-process, since the bytes of a finished output file cannot show when they were
  // flushed.
  ASSERT_EQ(pawns::board_sol_a::solve(in, out), 0);
  EXPECT_EQ(buffer.str(), "Yes\n3\n1 1 F\n2 1 F\n3 1 R\n");
  // One flush for each line: the verdict, the count and three moves make five. A solver that
  // flushed only at the end would give the same text but fail here.
  EXPECT_EQ(buffer.syncs, 5);
}

// Runs a solver inside the test process, which spares two process starts for each of the 600
// random boards. Only inputs within both solvers' tables belong here, as an InputError is not
// caught.
std::string answer_of(int (*solve)(std::istream&, std::ostream&), const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  EXPECT_EQ(solve(in, out), 0);
  return out.str();
}

// A random board of distinct cells outside row 1.
std::string random_board(std::mt19937& rng, int max_rows, int max_columns) {
  const int n = 1 + static_cast<int>(rng() % static_cast<unsigned>(max_rows));
  const int m = 1 + static_cast<int>(rng() % static_cast<unsigned>(max_columns));
  std::vector<pawns::Cell> free_cells;
  // Row 1 is left out because in the three-number form each of its cells holds a pawn. With n = 1
  // the list stays empty and the board has no pieces.
  for (int row = 2; row <= n; ++row)
    for (int column = 1; column <= m; ++column) free_cells.push_back({row, column});
  // Shuffling and then cutting the list to k gives a random subset without duplicates. The
  // standard fixes the output of mt19937 but not how std::shuffle uses it, so the same seed may
  // give other boards with another standard library.
  std::shuffle(free_cells.begin(), free_cells.end(), rng);
  // The + 1 lets k reach the full list, so boards with every cell outside row 1 taken also occur.
  const std::size_t k = free_cells.empty() ? 0 : rng() % (free_cells.size() + 1);
  free_cells.resize(k);
  return pawns::boards::three_number_text(n, m, free_cells);
}

TEST(MatchingSolvers, VerdictsEqualTheBruteForceAndMovesReplay) {
  std::mt19937 rng(20240611);
  int positive = 0;
  for (int t = 0; t < 600; ++t) {
    // Tall and wide boards in turn; the brute force grows fast beyond about 20 cells.
    const std::string input = t % 2 ? random_board(rng, 5, 4) : random_board(rng, 4, 5);
    SCOPED_TRACE(input);
    const pawns::BoardInput board = board_of(input);
    // The brute force gives the verdict that both solvers are held to, independently of their
    // matching.
    const bool clearable = pawns::rules::can_clear(board);
    positive += clearable;
    const std::string a = answer_of(pawns::board_sol_a::solve, input);
    const std::string c = answer_of(pawns::board_sol_c::solve, input);
    if (!clearable) {
      EXPECT_EQ(a, "No");
      EXPECT_EQ(c, "No\n");
      continue;
    }
    for (const std::string& answer : {a, c}) {
      const auto checked = pawns::rules::check_answer(board, answer, pawns::rules::mixed_case);
      // A legal replay alone is not enough: a solver that answers "No" on a clearable board has no
      // illegal move to report, and is caught here.
      EXPECT_TRUE(checked.positive) << answer;
      EXPECT_EQ(checked.fault, "") << answer;
    }
  }
  // The seed must give both verdicts plenty of times, or the comparison says little.
  EXPECT_GT(positive, 150);
  EXPECT_LT(positive, 450);
}

TEST(MatchingSolvers, CrowdedBoardsAtTheTableLimitsReplayLegally) {
  // board_sol_a: two full columns, k + m = 1200, augmenting paths through hundreds of pieces.
  // board_sol_c: 108 by 108 with k + m = 2010.
  const std::pair<const char*, std::string> cases[] = {
      {"board_sol_a", pawns::boards::full_column_pairs(600, 2, 1198, 1)},
      {"board_sol_c", pawns::boards::full_column_pairs(108, 108, 1902, 2)},
  };
  for (const auto& [program, input] : cases) {
    SCOPED_TRACE(program);
    // Checks the generator first: if it gave fewer pieces, the test would still pass but no longer
    // touch the limits.
    ASSERT_EQ(board_of(input).pieces.size() + static_cast<std::size_t>(board_of(input).m),
              program == std::string("board_sol_a") ? 1200u : 2010u);
    const auto r = run_solver(program, input);
    ASSERT_TRUE(r.exited(0)) << r.err;
    const auto checked = pawns::rules::check_answer(board_of(input), r.files.at("pawns.out"),
                                                    pawns::rules::mixed_case);
    EXPECT_TRUE(checked.positive);
    EXPECT_EQ(checked.fault, "");
  }
}

TEST(KuhnMatching, GivesTheMatchingOfTheRecursiveForm) {
  std::mt19937 rng(99);
  for (int t = 0; t < 300; ++t) {
    // Up to 150 left and 200 right vertices, with 1 to 30 percent of the edges, so both sparse
    // graphs with failing searches and dense ones can occur.
    const std::size_t left = 1 + rng() % 150, right = 1 + rng() % 200;
    const unsigned density = 1 + rng() % 30;  // percent
    std::vector<std::vector<int>> candidates(left);
    for (auto& list : candidates)
      for (std::size_t v = 0; v < right; ++v)
        if (rng() % 100 < density) list.push_back(static_cast<int>(v));
    const auto expected = pawns::literal::kuhn_matching(candidates, right);
    pawns::KuhnMatching fast(candidates, right);
    std::vector<char> succeeded;
    // The searches must run from left vertex 0 upwards, one call each, because each builds on the
    // owners left by those before it.
    for (std::size_t u = 0; u < left; ++u)
      succeeded.push_back(fast.search_from(static_cast<int>(u)));
    // Compares the owner of every right vertex, not just the size of the matching. A graph can
    // have several largest matchings, and another choice of equal size counts as a failure.
    ASSERT_EQ(fast.owner(), expected.owner) << "graph " << t;
    ASSERT_EQ(succeeded, expected.succeeded) << "graph " << t;
  }
}

// The message is the text after the "<program>: " prefix on standard error.
struct BadInput {
  const char* program;
  const char* input;
  const char* message;
};

TEST(MatchingSolvers, InputBeyondTheTablesStopsWithOneLine) {
  // Most rows stop in the reader. The row with two pieces at (2, 2) gets past it, since the reader
  // does not look for duplicates, and is refused only when board_sol_a finds no pawn left for the
  // piece at (4, 3).
  const BadInput cases[] = {
      {"board_sol_a", "3 1200 1 2 1", "k + m = 1201 is more than 1200 pieces and pawns"},
      {"board_sol_a", "3 3 2147483647", "k + m = 2147483650 is more than 1200 pieces and pawns"},
      {"board_sol_a", "1441 1000 0", "n * m = 1441000 is more than 1440000 cells"},
      {"board_sol_a", "3 3 2 2 1", "piece 2 at (0, 0) is outside the 3 by 3 board"},
      {"board_sol_a", "3 3 1 2 4", "piece 1 at (2, 4) is outside the 3 by 3 board"},
      {"board_sol_a", "5 3 5  2 1  2 2  2 2  4 3  3 3",
       "no own pawn below row 4 in column 2 to take the piece at (4, 3); two pieces on one cell?"},
      {"board_sol_c", "109 5 0", "n = 109 is more than 108 rows"},
      {"board_sol_c", "5 109 0", "m = 109 is more than 108 columns"},
      {"board_sol_c", "108 10 2001", "k + m = 2011 is more than 2010 pieces and pawns"},
      {"board_sol_c", "3 3 1 4 1", "piece 1 at (4, 1) is outside the 3 by 3 board"},
      {"board_sol_c", "3 3 1 -1 2", "piece 1 at (-1, 2) is outside the 3 by 3 board"},
  };
  for (const auto& c : cases) pawns_tests::expect_refused(c.program, c.input, c.message);
}

TEST(MatchingSolvers, BoardSolCAbortsWhenAPassMakesNoMove) {
  // Two pieces on one cell: one is taken, the other's label points at a pawn that is gone.
  const std::string input = "2 3 2\n2 2\n2 2\n";
  const auto r = run_solver("board_sol_c", input);
  // The process ends by a signal, not with exit code 1: an abort is no InputError, so the shared
  // catch block never sees it.
  EXPECT_EQ(r.signal, SIGABRT);
  // The assertion text is compared in full, including its file name and line number, so these are
  // fixed output and do not follow edits to the source.
  EXPECT_EQ(r.err, "Assertion failed: done, file board_sol_c, line 113\n");
  // The output file must exist and be empty; an absent file would give "(none)" and fail.
  EXPECT_EQ(r.files.count("pawns.out") ? r.files.at("pawns.out") : "(none)", "");
}

}  // namespace
