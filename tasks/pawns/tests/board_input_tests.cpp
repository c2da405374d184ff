// The two readers: what they fill in, and the limits they stop at before storing anything.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tasks/pawns/board_input.hpp"

namespace {

using pawns::BoardInput;
using pawns::Cell;
using pawns::Limits;

// Picks which of the two input layouts a table row is written in. In the three-number form the
// text opens with rows, columns and piece count, and every column gets a pawn. In the four-number
// form a pawn count comes before the piece count, and the pawn columns are listed before the
// pieces: "5 4 3 1  4 1 2  3 3" is a 5 by 4 board with pawns in columns 4, 1 and 2 and one piece
// at (3, 3).
enum class Form { three, four };

// Lets one loop drive both readers. An InputError passes straight through to the caller, which the
// limit test relies on.
BoardInput read(Form form, const std::string& text, const Limits& limits) {
  std::istringstream in(text);
  return form == Form::three ? pawns::read_three_number_form(in, limits)
                             : pawns::read_four_number_form(in, limits);
}

// Turns the pieces into plain pairs, in stored order, so that one EXPECT_EQ can compare and print
// the whole list.
std::vector<std::pair<int, int>> cells(const BoardInput& b) {
  std::vector<std::pair<int, int>> out;
  for (const Cell& c : b.pieces) out.emplace_back(c.row, c.column);
  return out;
}

// One accepted input with every field the reader must fill. Both lists are compared as vectors, so
// their order is part of the expectation.
struct ReadCase {
  const char* why;
  Form form;
  const char* text;
  Limits limits;
  int n, m;
  std::vector<int> pawns;
  std::vector<std::pair<int, int>> pieces;
};

TEST(BoardInput, FillsTheDescriptionInFileOrder) {
  // With cells_inside_board off, cells are held to the table, here 9 by 9, and not to the board:
  // the row that uses it puts a pawn in column 5 and a piece at (9, 9) on a 2 by 2 board.
  const Limits table_only{.max_rows = 9, .max_columns = 9, .cells_inside_board = false};
  // An empty Limits leaves the defaults in force. A negative count is a loop that never runs: "4 3
  // -5 1 1" stores no piece and leaves "1 1" unread, while a negative column count is still kept
  // as read.
  const ReadCase cases[] = {
      {"three-number form: a pawn in every column",
       Form::three,
       "3 2 2\n2 1\n3 2\n",
       {},
       3,
       2,
       {1, 2},
       {{2, 1}, {3, 2}}},
      {"numbers spread over lines freely, signs allowed",
       Form::three,
       "+3\n\n 2 1 2\t+2",
       {},
       3,
       2,
       {1, 2},
       {{2, 2}}},
      {"negative k means no pieces", Form::three, "4 3 -5 1 1", {}, 4, 3, {1, 2, 3}, {}},
      {"negative m means no pawns", Form::three, "4 -3 0", {}, 4, -3, {}, {}},
      {"four-number form keeps pawn input order",
       Form::four,
       "5 4 3 1  4 1 2  3 3",
       {},
       5,
       4,
       {4, 1, 2},
       {{3, 3}}},
      {"nothing after the last field is read", Form::four, "2 2 1 0 2 junk", {}, 2, 2, {2}, {}},
      {"table-only cells may lie outside n by m",
       Form::four,
       "2 2 1 1 5 9 9",
       table_only,
       2,
       2,
       {5},
       {{9, 9}}},
      {"empty input reads as all zeros", Form::three, "", {}, 0, 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const BoardInput b = read(c.form, c.text, c.limits);
    EXPECT_EQ(b.n, c.n);
    EXPECT_EQ(b.m, c.m);
    EXPECT_EQ(b.pawn_columns, c.pawns);
    EXPECT_EQ(cells(b), c.pieces);
  }
}

// One refused input. The message is the whole text of the exception, so rewording an error in the
// reader means changing it here too.
struct ErrorCase {
  const char* why;
  Form form;
  const char* text;
  Limits limits;
  const char* message;
};

TEST(BoardInput, StopsAtTheLimitsWithAClearMessage) {
  // max_points bounds pieces and pawns together, while max_pawns and max_pieces bound each count
  // alone.
  const Limits sol_c{.max_rows = 108, .max_columns = 108, .max_points = 2010};
  const Limits table_only{
      .max_rows = 198, .max_columns = 198, .max_pawns = 2000, .cells_inside_board = false};
  // Several rows sit at the edge of int. With 5 columns and 2147483647 pieces the message must
  // show 2147483652, which a 32-bit sum could not hold. In "3 3 2 2 1" the second piece is absent
  // and reads as (0, 0), which is refused because rows and columns start at 1.
  const ErrorCase cases[] = {
      {"rows beyond the table", Form::three, "109 5 0", sol_c, "n = 109 is more than 108 rows"},
      {"columns beyond the table", Form::three, "5 109 0", sol_c,
       "m = 109 is more than 108 columns"},
      {"a count too large to be read is stopped before anything is stored", Form::three,
       "5 5 2147483647", sol_c, "k + m = 2147483652 is more than 2010 pieces and pawns"},
      {"a number that does not fit an int reads as the largest int", Form::three, "99999999999 5 0",
       sol_c, "n = 2147483647 is more than 108 rows"},
      {"too many cells", Form::three, "2000 1000 0", Limits{.max_cells = 1440000},
       "n * m = 2000000 is more than 1440000 cells"},
      {"three-number pawns count against the pawn table", Form::three, "5 111 0",
       Limits{.max_pawns = 110}, "m = 111 is more than 110 pawns"},
      {"piece count alone", Form::four, "5 5 0 3", Limits{.max_pieces = 2},
       "k = 3 is more than 2 pieces"},
      {"pawn table", Form::four, "5 5 2001 0", table_only, "p = 2001 is more than 2000 pawns"},
      {"pawns and pieces together", Form::four, "5 5 3 3", Limits{.max_points = 5},
       "k + p = 6 is more than 5 pieces and pawns"},
      {"a missing piece is (0, 0)", Form::three, "3 3 2 2 1", sol_c,
       "piece 2 at (0, 0) is outside the 3 by 3 board"},
      {"a piece beyond the last column", Form::three, "3 3 1 2 4", sol_c,
       "piece 1 at (2, 4) is outside the 3 by 3 board"},
      {"a piece beyond the last row", Form::three, "3 3 1 4 1", sol_c,
       "piece 1 at (4, 1) is outside the 3 by 3 board"},
      {"no cell lies on a board with no columns", Form::three, "3 -2 1 2 1", sol_c,
       "piece 1 at (2, 1) is outside the 3 by -2 board"},
      {"a pawn outside the board",
       Form::four,
       "3 3 2 0 1 0",
       {},
       "pawn 2 at (1, 0) is outside the 3 by 3 board"},
      {"table-only: a piece beyond the table", Form::four, "3 3 0 1 199 1", table_only,
       "piece 1 at (199, 1) is outside rows 1 to 198 and columns 1 to 198"},
      {"table-only: a pawn in column 0", Form::four, "3 3 1 0 0", table_only,
       "pawn 1 at (1, 0) is outside rows 1 to 198 and columns 1 to 198"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    try {
      read(c.form, c.text, c.limits);
      // Reached only when the reader returns normally; without it an input that is wrongly
      // accepted would pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const pawns::InputError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(BoardInput, NegativeSizesDoNotMultiplyIntoACellCount) {
  // -1000 * -1000 is not a million cells: a negative count means none.
  const BoardInput b = read(Form::three, "-1000 -1000 0", Limits{.max_cells = 10});
  // The size is kept as read, not raised to zero, so code that uses it must cope with a negative
  // value.
  EXPECT_EQ(b.n, -1000);
  EXPECT_TRUE(b.pawn_columns.empty());
}

}  // namespace
