// board_sol_b (exhaustive search), board_sol_d and board_sol_e (greedy): exact answers on the
// task's worked examples, the search cross-checked against its step-by-step form and a brute
// force on seeded random boards, and the clear stop on input beyond the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver/process.hpp"
#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/board_sol_b/board_sol_b.hpp"
#include "tasks/pawns/board_sol_b/visited_keys.hpp"
#include "tasks/pawns/board_sol_e/greedy_moves.hpp"
#include "tasks/pawns/check/pawns_board.hpp"
#include "tasks/pawns/literal/exhaustive_search_literal.hpp"
#include "tasks/pawns/rules_of_play.hpp"
#include "tasks/pawns/tests/solver_run.hpp"

namespace {

using pawns_tests::out_file;
using pawns_tests::run_solver;

struct ExampleCase {
  const char* why;
  const char* program;
  const char* input;
  const char* expected;  // exact bytes of pawns.out
};

TEST(PawnsSolvers, WorkedExamplesGiveExactBytes) {
  const ExampleCase cases[] = {
      // board_sol_b
      {"no pieces: YES and 0", "board_sol_b", "5 3 3 0\n1 2 3\n", "YES\n0\n"},
      {"forward steps first; the branch with column 3 at row 4 is abandoned", "board_sol_b",
       "5 3 3 1\n1 2 3\n4 2\n", "YES\n8\n1 1 F\n1 2 F\n1 3 F\n2 1 F\n2 2 F\n2 3 F\n3 1 F\n3 3 L\n"},
      {"the order of the pawn columns does not matter", "board_sol_b", "5 3 3 1\n3 1 2\n4 2\n",
       "YES\n8\n1 1 F\n1 2 F\n1 3 F\n2 1 F\n2 2 F\n2 3 F\n3 1 F\n3 3 L\n"},
      {"cannot be cleared: NO without a line end", "board_sol_b", "3 3 3 2\n1 2 3\n2 1\n2 3\n",
       "NO"},
      {"one column: no capture at all", "board_sol_b", "3 1 1 1\n1\n3 1\n", "NO"},
      {"a capture from column m probes column m + 1", "board_sol_b", "2 2 1 1\n2\n2 1\n",
       "YES\n1\n1 2 L\n"},
      // board_sol_d
      {"no pieces: Yes and 0", "board_sol_d", "3 3 0\n", "Yes\n0\n"},
      {"both cells of row 2", "board_sol_d", "2 2 2\n2 1\n2 2\n", "Yes\n2\n1 1 R\n1 2 L\n"},
      {"the pawn of column 1 walks up and takes", "board_sol_d", "5 3 1\n4 2\n",
       "Yes\n3\n1 1 F\n2 1 F\n3 1 R\n"},
      {"the walk goes through a piece, which stays", "board_sol_d", "4 2 2\n2 1\n4 2\n",
       "Yes\n4\n1 1 F\n2 1 F\n3 1 R\n1 2 L\n"},
      {"cannot be cleared: No with a line end", "board_sol_d", "3 3 2\n2 1\n2 3\n", "No\n"},
      {"one column", "board_sol_d", "3 1 1\n2 1\n", "No\n"},
      {"a side whose stop cell holds a piece is not usable", "board_sol_d", "3 2 2\n2 1\n3 2\n",
       "Yes\n2\n1 2 L\n2 1 R\n"},
      // board_sol_e
      {"no pieces: the pawns still step forward", "board_sol_e", "3 2 2 0\n1 2\n",
       "YES\n4\n1 1 F\n2 1 F\n1 2 F\n2 2 F\n"},
      {"input order of the pawns matters", "board_sol_e", "3 2 2 1\n2 1\n2 1\n",
       "YES\n3\n1 2 L\n2 1 F\n1 1 F\n"},
      {"the first capture spoils a clearable board", "board_sol_e", "2 4 4 2\n1 2 3 4\n2 1\n2 3\n",
       "NO\n"},
      {"a piece straight ahead blocks the pawn", "board_sol_e", "3 1 1 1\n1\n2 1\n", "NO\n"},
      {"m is not used: a piece beyond column m is taken", "board_sol_e", "2 1 1 1\n1\n2 2\n",
       "YES\n1\n1 1 R\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + ": " + c.why);
    const auto result = run_solver(c.program, c.input);
    EXPECT_TRUE(result.exited(0)) << result.err;
    EXPECT_EQ(out_file(result), c.expected);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
  }
}

struct BadInputCase {
  const char* program;
  const char* input;
  const char* message;  // the whole of standard error after "<program>: "
};

TEST(PawnsSolvers, InputBeyondTheTablesStopsWithOneLine) {
  const BadInputCase cases[] = {
      {"board_sol_b", "200 3 0 0", "n = 200 is more than 199 rows"},
      {"board_sol_b", "3 199 0 0", "m = 199 is more than 198 columns"},
      {"board_sol_b", "3 3 1 0\n4\n", "pawn 1 at (1, 4) is outside the 3 by 3 board"},
      {"board_sol_b", "3 3 1 1\n1\n4 1\n", "piece 1 at (4, 1) is outside the 3 by 3 board"},
      {"board_sol_b", "3 3 1 2\n1\n2 2\n", "piece 2 at (0, 0) is outside the 3 by 3 board"},
      {"board_sol_d", "110 2 0", "n = 110 is more than 109 rows"},
      {"board_sol_d", "2 110 0", "m = 110 is more than 109 columns"},
      {"board_sol_d", "3 3 1\n2 4\n", "piece 1 at (2, 4) is outside the 3 by 3 board"},
      {"board_sol_d", "3 3 1\n0 2\n", "piece 1 at (0, 2) is outside the 3 by 3 board"},
      {"board_sol_e", "199 3 0 0", "n = 199 is more than 198 rows"},
      {"board_sol_e", "3 199 0 0", "m = 199 is more than 198 columns"},
      {"board_sol_e", "3 3 2001 0", "p = 2001 is more than 2000 pawns"},
      {"board_sol_e", "3 3 1 1\n1\n2 199\n",
       "piece 1 at (2, 199) is outside rows 1 to 198 and columns 1 to 198"},
      {"board_sol_e", "3 3 1 0\n0\n",
       "pawn 1 at (1, 0) is outside rows 1 to 198 and columns 1 to 198"},
  };
  for (const auto& c : cases) pawns_tests::expect_refused(c.program, c.input, c.message);
}

// The longest path the tables allow: every pawn walks from row 1 to row 198 before the two
// captures, 39008 moves deep. The search must not use a call per move.
TEST(PawnsSolvers, ExhaustiveSearchFollowsAPathAsDeepAsTheBoard) {
  std::string input = "199 198 198 2\n";
  for (int c = 1; c <= 198; ++c) input += std::to_string(c) + ' ';
  input += "\n199 1\n199 2\n";
  const auto result = run_solver("board_sol_b", input);
  ASSERT_TRUE(result.exited(0)) << result.err;
  const std::string out = out_file(result);
  EXPECT_EQ(out.substr(0, 22), "YES\n39008\n1 1 F\n1 2 F\n");
  EXPECT_TRUE(out.ends_with("\n197 198 F\n198 1 R\n198 2 L\n"));
  const auto input_board = [&] {
    std::istringstream in(input);
    return pawns::read_four_number_form(in, {});
  }();
  EXPECT_EQ(pawns::rules::check_answer(input_board, out, pawns::rules::upper_case).fault, "");
}

// A position reached along two paths is expanded once: the pawns of columns 1 and 2 can each
// be in row 1 or 2, four positions, although both orders of the two steps lead to row 2.
TEST(PawnsSolvers, ExhaustiveSearchExpandsEachPositionOnce) {
  const pawns::BoardInput board{.n = 2, .m = 4, .pawn_columns = {1, 2}, .pieces = {{2, 4}}};
  const auto fast = pawns::find_clearing_sequence(board);
  const auto literal = pawns::literal::find_clearing_sequence(board);
  EXPECT_FALSE(fast.cleared);
  EXPECT_EQ(fast.positions, 4u);
  EXPECT_EQ(literal.positions, 4u);
}

// The set keeps 0 aside (0 marks an empty slot) and must answer like an ordered map from key to
// the high part it was first added with, through many grows, for keys that differ in few digits
// as the search's keys do: a key met again with another high part is held by another position.
TEST(PawnsSolvers, VisitedKeysAnswersLikeAnOrderedMapOfHighParts) {
  for (const int high_bits : {0, 5, 8, 9, 24}) {
    SCOPED_TRACE("high bits: " + std::to_string(high_bits));
    pawns::VisitedKeys visited(high_bits);
    std::map<std::uint64_t, std::uint32_t> reference;
    std::mt19937_64 random(5);
    const std::uint32_t high_mask = (std::uint32_t{1} << high_bits) - 1;
    // Mostly the same few high parts, so that a key comes back with the same one often.
    const auto high_part = [&] {
      return static_cast<std::uint32_t>(random() % 4 == 0 ? random() : random() % 2 * 0xa5a5a5) &
             high_mask;
    };
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys = {
        {0, 0}, {0, 0}, {1, high_mask}, {~std::uint64_t{0}, 0}, {0, high_mask}};
    for (int i = 0; i < 200000; ++i)
      keys.emplace_back(i % 3 == 0 ? random() : random() % 5000 * 3 + (i & 1), high_part());
    int other = 0;
    for (const auto& [key, high] : keys) {
      const auto [held, added] = reference.emplace(key, high);
      const pawns::KeyLookup expected = added                  ? pawns::KeyLookup::added
                                        : held->second == high ? pawns::KeyLookup::held
                                                               : pawns::KeyLookup::held_by_other;
      ASSERT_EQ(visited.insert(key, high), expected) << key << " " << high;
      other += expected == pawns::KeyLookup::held_by_other;
    }
    EXPECT_EQ(visited.size(), reference.size());
    EXPECT_EQ(other > 1000, high_bits > 0);
  }
}

// A random board in the four-number form: p distinct pawn columns in random order, k distinct
// piece cells off the pawns' cells.
pawns::BoardInput random_board(std::mt19937& random, int n, int m, int max_pawns, int max_pieces) {
  pawns::BoardInput board{.n = n, .m = m};
  std::vector<int> columns(static_cast<std::size_t>(m));
  std::iota(columns.begin(), columns.end(), 1);
  std::shuffle(columns.begin(), columns.end(), random);
  const int p = std::uniform_int_distribution<int>(0, std::min(m, max_pawns))(random);
  board.pawn_columns.assign(columns.begin(), columns.begin() + p);
  std::vector<pawns::Cell> free_cells;
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= m; ++c)
      if (r > 1 || std::find(board.pawn_columns.begin(), board.pawn_columns.end(), c) ==
                       board.pawn_columns.end())
        free_cells.push_back({r, c});
  std::shuffle(free_cells.begin(), free_cells.end(), random);
  const int k = std::uniform_int_distribution<int>(
      0, std::min(max_pieces, static_cast<int>(free_cells.size())))(random);
  board.pieces.assign(free_cells.begin(), free_cells.begin() + k);
  return board;
}

std::string four_number_text(const pawns::BoardInput& board) {
  return pawns::write_test(board, pawns::Layout::four);
}

template <class Solve>
std::string answer_of(Solve solve, const pawns::BoardInput& board) {
  std::istringstream in(four_number_text(board));
  std::ostringstream out;
  EXPECT_EQ(solve(in, out), 0);
  return out.str();
}

TEST(PawnsSolvers, ExhaustiveSearchAgreesWithBruteForceAndItsLiteralForm) {
  std::mt19937 random(20240517);
  int positive = 0, negative = 0;
  for (int round = 0; round < 400; ++round) {
    const int n = std::uniform_int_distribution<int>(1, 6)(random);
    const int m = std::uniform_int_distribution<int>(1, std::min(8, 40 / n))(random);
    const pawns::BoardInput board = random_board(random, n, m, 6, 6);
    const std::string text = four_number_text(board);
    SCOPED_TRACE(text);
    const auto fast = pawns::find_clearing_sequence(board);
    const auto literal = pawns::literal::find_clearing_sequence(board);
    EXPECT_EQ(fast.cleared, literal.cleared);
    EXPECT_EQ(fast.moves, literal.moves);
    EXPECT_EQ(fast.positions, literal.positions);
    EXPECT_EQ(fast.cleared, pawns::rules::can_clear(board));
    const std::string answer = answer_of(pawns::board_sol_b::solve, board);
    EXPECT_EQ(pawns::rules::check_answer(board, answer, pawns::rules::upper_case).fault, "");
    EXPECT_EQ(answer == "NO", !fast.cleared);
    (fast.cleared ? positive : negative)++;
  }
  // The seed must give both verdicts plenty of times, or the comparison says little.
  EXPECT_GT(positive, 80);
  EXPECT_GT(negative, 80);
}

// Beyond 40 cells the key wraps modulo 2^64; the incremental key must wrap the same way.
TEST(PawnsSolvers, ExhaustiveSearchMatchesItsLiteralFormOnLargeBoards) {
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    const int n = std::uniform_int_distribution<int>(5, 12)(random);
    const int m = std::uniform_int_distribution<int>(9, 20)(random);
    const pawns::BoardInput board = random_board(random, n, m, 4, 6);
    SCOPED_TRACE(four_number_text(board));
    const auto fast = pawns::find_clearing_sequence(board);
    const auto literal = pawns::literal::find_clearing_sequence(board);
    EXPECT_EQ(fast.cleared, literal.cleared);
    EXPECT_EQ(fast.moves, literal.moves);
    EXPECT_EQ(fast.positions, literal.positions);
  }
}

// Narrowed to 12 to 18 bits, the key is shared by positions after a few hundred of them, on
// boards small enough for the visited set to tell them apart (high part up to 24 bits): the
// search skips tries until it meets a shared key and looks up every try after, and must still
// give its literal form's answer. The 64-bit search on the same board shows how often sharing
// changed the search. Pawns stand in every column that no piece holds, so the searches are long.
TEST(PawnsSolvers, ExhaustiveSearchMatchesItsLiteralFormWhenPositionsShareKeys) {
  std::mt19937 random(11);
  int changed = 0;
  for (int round = 0; round < 300; ++round) {
    const int key_bits = std::uniform_int_distribution<int>(10, 14)(random);
    int n = 0, m = 0;
    do {
      n = std::uniform_int_distribution<int>(3, 6)(random);
      m = std::uniform_int_distribution<int>(3, 7)(random);
    } while (pawns::high_part_bits(n * m, key_bits) > pawns::VisitedKeys::max_high_bits ||
             pawns::high_part_bits(n * m, key_bits) < 4);
    pawns::BoardInput board = random_board(random, n, m, 0, 4);
    for (int c = 1; c <= m; ++c)
      if (std::none_of(board.pieces.begin(), board.pieces.end(), [&](const pawns::Cell& piece) {
            return piece.row == 1 && piece.column == c;
          }))
        board.pawn_columns.push_back(c);
    SCOPED_TRACE(std::to_string(key_bits) + " bits: " + four_number_text(board));
    const auto fast = pawns::find_clearing_sequence(board, key_bits);
    const auto literal = pawns::literal::find_clearing_sequence(board, key_bits);
    EXPECT_EQ(fast.cleared, literal.cleared);
    EXPECT_EQ(fast.moves, literal.moves);
    EXPECT_EQ(fast.positions, literal.positions);
    const auto exact = pawns::find_clearing_sequence(board);
    changed += fast.positions != exact.positions || fast.moves != exact.moves;
  }
  // Most rounds must have met shared keys, or the comparison says little.
  EXPECT_GT(changed, 80);
}

TEST(PawnsSolvers, GreedyMovesPositiveAnswersReplayLegally) {
  std::mt19937 random(99);
  int positive = 0;
  for (int round = 0; round < 600; ++round) {
    const int n = std::uniform_int_distribution<int>(1, 8)(random);
    const int m = std::uniform_int_distribution<int>(1, 8)(random);
    const pawns::BoardInput board = random_board(random, n, m, m, 4);
    SCOPED_TRACE(four_number_text(board));
    const std::string answer = answer_of(pawns::board_sol_e::solve, board);
    const auto checked = pawns::rules::check_answer(board, answer, pawns::rules::upper_case);
    EXPECT_EQ(checked.fault, "");
    if (checked.positive)
      ++positive;
    else
      EXPECT_EQ(answer, "NO\n");
  }
  EXPECT_GT(positive, 100);
}

}  // namespace
