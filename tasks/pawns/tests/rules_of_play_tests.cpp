// The referee the solver tests lean on: it must reject every illegal answer, not only accept
// good ones, and the brute force must decide the small boards whose answers are known.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/rules_of_play.hpp"

namespace {

using namespace pawns::rules;

pawns::BoardInput three(const std::string& text) {
  std::istringstream in(text);
  return pawns::read_three_number_form(in, {});
}

pawns::BoardInput four(const std::string& text) {
  std::istringstream in(text);
  return pawns::read_four_number_form(in, {});
}

struct AnswerCase {
  const char* why;
  const char* board;  // three-number form
  const char* answer;
  bool positive;
  const char* fault;  // "" when the answer is sound
};

TEST(PawnsRules, ReplaysAnswersAndNamesTheFirstFault) {
  const AnswerCase cases[] = {
      {"two captures clear the row", "2 2 2 2 1 2 2", "Yes\n2\n1 2 L\n1 1 R\n", true, ""},
      {"walk up, then capture", "5 3 1 4 2", "Yes\n3\n1 1 F\n2 1 F\n3 1 R\n", true, ""},
      {"empty board, no moves", "3 3 0", "Yes\n0\n", true, ""},
      {"negative without a line end", "3 3 2 2 1 2 3", "No", false, ""},
      {"negative with a line end", "3 3 2 2 1 2 3", "No\n", false, ""},
      {"wrong spelling", "3 3 0", "YES\n0\n", false, "answer starts with neither verdict"},
      {"forward into a piece", "3 2 1 2 1", "Yes\n2\n1 1 F\n2 1 R\n", true,
       "move 1 (1 1 F: forward into a taken cell)"},
      {"forward into a pawn", "3 2 1 3 2", "Yes\n3\n1 1 R\n", true,
       "move 1 (1 1 R: capture without a piece)"},
      {"capture onto an own pawn", "3 2 1 3 1", "Yes\n3\n1 1 F\n1 2 L\n2 2 L\n", true,
       "move 2 (1 2 L: capture without a piece)"},
      {"no pawn at the start cell", "3 2 1 3 1", "Yes\n1\n2 2 L\n", true,
       "move 1 (2 2 L: no own pawn there)"},
      {"capture off the board", "2 2 1 2 2", "Yes\n1\n1 2 R\n", true,
       "move 1 (1 2 R: leaves the board)"},
      {"forward from the last row", "2 2 1 2 2", "Yes\n2\n1 1 R\n2 2 F\n", true,
       "move 2 (2 2 F: leaves the board)"},
      {"start outside the board", "2 2 1 2 2", "Yes\n1\n0 1 R\n", true,
       "move 1 starts outside the board"},
      {"unknown letter", "2 2 1 2 2", "Yes\n1\n1 1 X\n", true, "move 1 (1 1 X: unknown letter)"},
      {"count disagrees with the lines", "2 2 1 2 2", "Yes\n2\n1 1 R\n", true,
       "count 2 but 1 moves"},
      {"pieces left", "3 2 2 2 2 3 1", "Yes\n1\n1 1 R\n", true,
       "pieces left after the last move"},
      {"two blanks in a move line", "2 2 1 2 2", "Yes\n1\n1  1 R\n", true,
       "move line 1 is malformed"},
      {"carriage return line ends", "2 2 1 2 2", "Yes\r\n1\r\n1 1 R\r\n", false,
       "answer starts with neither verdict"},
      {"no line end after the last move", "2 2 1 2 2", "Yes\n1\n1 1 R", true,
       "move line 1 is malformed"},
      {"no count line", "2 2 0", "Yes\n", true, "no move count line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Checked checked = check_answer(three(c.board), c.answer, mixed_case);
    EXPECT_EQ(checked.positive, c.positive);
    EXPECT_EQ(checked.fault, c.fault);
  }
}

TEST(PawnsRules, UpperCaseWordsAndFourNumberBoards) {
  // Pawns only in columns 3 and 1: column 2 has no pawn to move.
  const pawns::BoardInput board = four("3 3 2 1  3 1  2 2");
  EXPECT_EQ(check_answer(board, "YES\n1\n1 3 L\n", upper_case).fault, "");
  EXPECT_EQ(check_answer(board, "YES\n1\n1 2 F\n", upper_case).fault,
            "move 1 (1 2 F: no own pawn there)");
  EXPECT_FALSE(check_answer(board, "NO", upper_case).positive);
  EXPECT_EQ(check_answer(board, "Yes\n1\n1 3 L\n", upper_case).fault,
            "answer starts with neither verdict");
}

TEST(PawnsRules, BruteForceDecidesKnownBoards) {
  struct Case {
    const char* why;
    pawns::BoardInput board;
    bool clearable;
  };
  const Case cases[] = {
      {"no pieces", three("3 3 0"), true},
      {"one column allows no capture", three("4 1 1 3 1"), false},
      {"both pieces need the middle pawn", three("3 3 2 2 1 2 3"), false},
      {"the pawns cross", three("2 2 2 2 1 2 2"), true},
      {"one pawn takes twice", three("3 2 2 2 2 3 1"), true},
      {"a piece blocks the pawn that must take the one above", three("4 2 2 2 1 3 2"), true},
      {"four-number: one pawn between two pieces takes one", four("3 3 1 2 2 2 1 2 3"), false},
      {"four-number: the only pawn walks up and takes", four("4 2 1 1 1 4 2"), true},
      {"four-number: a piece in front and nothing beside", four("3 2 1 1 1 2 1"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(can_clear(c.board), c.clearable);
  }
}

}  // namespace
