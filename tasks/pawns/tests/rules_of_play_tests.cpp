// The one reader of pawns answers and the one replay of moves, which the checker, the solver
// tests and the fuzz target share: one table of answers, each judged on its board as the
// checker judges it; the solvers' own bytes on top; and the brute force on boards whose
// answers are known.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/check/pawns_answer.hpp"
#include "tasks/pawns/rules_of_play.hpp"

namespace {

using namespace pawns::rules;

// Both parsers use default limits, so no solver's table size affects how an answer is judged.
pawns::BoardInput three(const std::string& text) {
  std::istringstream in(text);
  return pawns::read_three_number_form(in, {});
}

pawns::BoardInput four(const std::string& text) {
  std::istringstream in(text);
  return pawns::read_four_number_form(in, {});
}

// One answer with its board and the verdict due. reason_part need only occur somewhere in the
// reason, and an empty one matches any reason, so such a row checks the verdict alone.
struct AnswerCase {
  const char* why;
  const char* board;  // three-number form
  std::string answer;
  judge::Verdict verdict;
  const char* reason_part;
};

using judge::Verdict;

// Every fault an answer can have, and the forms a good one may take: tokens with any white
// space between and around them, letters in any case.
const AnswerCase answer_cases[] = {
    {"two captures clear the row", "2 2 2 2 1 2 2", "Yes\n2\n1 2 L\n1 1 R\n", Verdict::accepted,
     "cleared in 2 moves"},
    {"walk up, then capture", "5 3 1 4 2", "Yes\n3\n1 1 F\n2 1 F\n3 1 R\n", Verdict::accepted, ""},
    {"empty board, no moves", "3 3 0", "Yes\n0\n", Verdict::accepted, ""},
    {"capital letters, CR LF, no last line end", "2 2 1 2 2", "YES\r\n1\r\n1 1 R",
     Verdict::accepted, ""},
    {"small letters, one token a line", "2 2 1 2 2", "yes\n1\n1\n1\nr\n", Verdict::accepted, ""},
    {"blanks, tabs and empty lines around the tokens", "2 2 1 2 2", "\n Yes \t\n1\n\n1  1 R \n\n",
     Verdict::accepted, ""},
    {"negative without a line end", "3 3 2 2 1 2 3", "No", Verdict::accepted, "cannot"},
    {"negative with CR LF", "3 3 2 2 1 2 3", "NO\r\n", Verdict::accepted, "cannot"},
    // Moves the rules forbid.
    {"forward into a piece", "3 2 1 2 1", "Yes\n2\n1 1 F\n2 1 R\n", Verdict::wrong_answer,
     "move 1 (1 1 F: forward into a taken cell)"},
    {"capture onto an empty cell", "3 2 1 3 2", "Yes\n3\n1 1 R\n", Verdict::wrong_answer,
     "move 1 (1 1 R: capture without a piece)"},
    {"capture onto an own pawn", "3 2 1 3 1", "Yes\n3\n1 1 F\n1 2 L\n2 2 L\n",
     Verdict::wrong_answer, "move 2 (1 2 L: capture without a piece)"},
    {"no pawn at the start cell", "3 2 1 3 1", "Yes\n1\n2 2 L\n", Verdict::wrong_answer,
     "move 1 (2 2 L: no own pawn there)"},
    {"capture off the board", "2 2 1 2 2", "Yes\n1\n1 2 R\n", Verdict::wrong_answer,
     "move 1 (1 2 R: leaves the board)"},
    {"forward from the last row", "2 2 1 2 2", "Yes\n2\n1 1 R\n2 2 F\n", Verdict::wrong_answer,
     "move 2 (2 2 F: leaves the board)"},
    {"start outside the board", "2 2 1 2 2", "Yes\n1\n0 1 R\n", Verdict::wrong_answer,
     "move 1 (0 1 R: no own pawn there)"},
    {"start beyond 32 bits", "2 2 1 2 2", "Yes\n1\n4294967297 1 R\n", Verdict::wrong_answer,
     "no own pawn there"},
    // The verdict is decided at the first illegal move: what follows it is not read.
    {"garbage after an illegal move", "2 2 1 2 2", "Yes\n1\n1 2 F\n\xff garbage",
     Verdict::wrong_answer, "move 1 (1 2 F: forward into a taken cell)"},
    {"count above the moves", "2 2 1 2 2", "Yes\n2\n1 1 R\n", Verdict::wrong_answer,
     "the move count says 2, but 1 moves follow"},
    {"count below the moves", "2 2 2 2 1 2 2", "Yes\n1\n1 2 L\n1 1 R\n", Verdict::wrong_answer,
     "says 1, but 2"},
    {"pieces left", "3 2 2 2 2 3 1", "Yes\n1\n1 1 R\n", Verdict::wrong_answer,
     "not cleared: 1 opponent pieces"},
    // Faults of form.
    {"empty", "2 2 0", "", Verdict::presentation_error,
     "expected the verdict Yes or No, found the end of the text"},
    {"only white space", "2 2 0", " \r\n\n", Verdict::presentation_error, "expected the verdict"},
    {"another word", "3 3 0", "Yeah\n0\n", Verdict::presentation_error,
     "line 1: expected the verdict Yes or No, found 'Yeah'"},
    {"text after a negative verdict", "3 3 2 2 1 2 3", "No\n0\n", Verdict::presentation_error,
     "line 2, column 1: expected the end of the text"},
    {"no count", "2 2 0", "Yes\n", Verdict::presentation_error, "expected the move count"},
    {"count that is no number", "2 2 0", "Yes\ntwo\n", Verdict::presentation_error,
     "the move count (a decimal integer), found 'two'"},
    {"negative count", "2 2 0", "Yes\n-1\n", Verdict::presentation_error,
     "the move count between 0 and"},
    {"count beyond 64 bits", "2 2 0", "Yes\n99999999999999999999\n", Verdict::presentation_error,
     "the move count"},
    {"a leading zero", "2 2 1 2 2", "Yes\n1\n01 1 R\n", Verdict::presentation_error,
     "the row of move 1 (a decimal integer), found '01'"},
    {"a move cut short", "2 2 1 2 2", "Yes\n1\n1 1\n", Verdict::presentation_error,
     "expected the letter of move 1, found the end of the text"},
    {"unknown letter", "2 2 1 2 2", "Yes\n1\n1 1 X\n", Verdict::presentation_error,
     "line 3: expected the letter F, R or L of move 1, found 'X'"},
    {"two letters", "2 2 1 2 2", "Yes\n1\n1 1 RR\n", Verdict::presentation_error, "found 'RR'"},
};

// The answer reader's faults of form are the output's: the checker calls them a presentation
// error.
judge::Judgement judged(const pawns::BoardInput& board, const std::string& text) {
  // The role marks whose text is being read, and a fault found in it carries that role back to the
  // handler below.
  judge::Reader in(text, judge::Role::output);
  try {
    // read_answer needs the board because it replays the moves while it reads them. An illegal
    // move is therefore a result to be judged, not an exception, and only faults of form reach the
    // catch.
    return pawns::judge_answer(pawns::read_answer(in, board));
  } catch (const judge::ReadFault& fault) {
    // A fault with another role would blame the wrong text, so the role is checked before the
    // fault becomes a presentation error.
    EXPECT_EQ(fault.role(), judge::Role::output);
    return {judge::presentation_error, fault.what()};
  }
}

TEST(PawnsAnswers, EachIsJudgedOnItsBoard) {
  for (const auto& c : answer_cases) {
    SCOPED_TRACE(c.why);
    // Two rows traced. On the 3 by 2 board with a piece at (3, 1), "1 1 F" puts a pawn on (2, 1),
    // so "1 2 L" then aims at an own pawn and move 2 is at fault. The start row 4294967297 is 2^32
    // + 1: cut to 32 bits it would be 1, and "1 1 R" is a legal capture on that board, so the row
    // must be kept at full width.
    const judge::Judgement judgement = judged(three(c.board), c.answer);
    // Comparing names instead of enum values makes a failure print the verdicts as words. The
    // std::string on one side makes it a comparison of text, not of pointers.
    EXPECT_EQ(judge::long_name(judgement.verdict), std::string(judge::long_name(c.verdict)));
    EXPECT_NE(judgement.reason.find(c.reason_part), std::string::npos) << judgement.reason;
    // The reason must stay on one line even when the answer it describes holds line breaks.
    EXPECT_EQ(judgement.reason.find('\n'), std::string::npos) << judgement.reason;
  }
}

// The solver tests hold an answer to the checker's judgement and to the solver's own bytes.
TEST(PawnsAnswers, SolversWriteTheirOwnForm) {
  for (const auto& c : answer_cases) {
    SCOPED_TRACE(c.why);
    // The same table runs through the stricter check, which accepts only the layout the solvers
    // write, while the checker allows any white space and letter case.
    const Checked checked = check_answer(three(c.board), c.answer, mixed_case);
    // rfind with position 0 tests whether the answer begins with "Yes\n", which rules out "YES",
    // "yes", a CR LF ending and leading blanks. "No" counts with and without a line end because
    // the solvers differ there. Only the start of a positive answer is tested, so a new accepted
    // row with odd spacing further down would need a stricter condition.
    const bool own_form = c.answer.rfind("Yes\n", 0) == 0 || c.answer == "No" || c.answer == "No\n";
    // An equality, so it works both ways: a good answer in the solvers' form must have no fault,
    // and every other row must have one.
    EXPECT_EQ(checked.fault.empty(), c.verdict == Verdict::accepted && own_form) << checked.fault;
  }
  // A 2 by 2 board with one piece at (2, 2), which the pawn of column 1 takes in one move. The
  // positive answers below all play that move, so they differ only in form.
  const pawns::BoardInput board = three("2 2 1 2 2");
  EXPECT_EQ(check_answer(board, "YES\n1\n1 1 R\n", upper_case).fault, "");
  // In upper_case form the verdict must be "YES"; the next two checks refuse CR LF line ends and a
  // missing last line end.
  EXPECT_NE(check_answer(board, "Yes\n1\n1 1 R\n", upper_case).fault, "");
  EXPECT_NE(check_answer(board, "YES\r\n1\r\n1 1 R\r\n", upper_case).fault, "");
  EXPECT_NE(check_answer(board, "YES\n1\n1 1 R", upper_case).fault, "");
  EXPECT_EQ(check_answer(board, "NO\n", upper_case).fault, "");
  // Looks only at the positive flag, which tells callers whether the answer claimed a clearing; an
  // empty fault does not say that.
  EXPECT_FALSE(check_answer(board, "NO", upper_case).positive);
  EXPECT_TRUE(check_answer(board, "YES\n1\n1 1 R\n", upper_case).positive);
}

TEST(PawnsAnswers, FourNumberBoardsHaveOnlyTheirPawns) {
  // Pawns only in columns 3 and 1: column 2 has no pawn to move.
  const pawns::BoardInput board = four("3 3 2 1  3 1  2 2");
  // The pawn of column 3 takes the piece at (2, 2) to its left, which clears the board. The next
  // check moves from column 2, which would hold a pawn in the three-number form but has none here.
  EXPECT_EQ(check_answer(board, "YES\n1\n1 3 L\n", upper_case).fault, "");
  EXPECT_EQ(check_answer(board, "YES\n1\n1 2 F\n", upper_case).fault,
            "move 1 (1 2 F: no own pawn there)");
}

TEST(PawnsRules, BruteForceDecidesKnownBoards) {
  // Holds a parsed board instead of text, because the table mixes both input forms.
  struct Case {
    const char* why;
    pawns::BoardInput board;
    bool clearable;
  };
  // Traced by hand: with pieces at (2, 1) and (2, 3) only the pawn of column 2 can reach either,
  // and after one capture it stands in row 2 and cannot take the other. With pieces at (2, 2) and
  // (3, 1) the pawn of column 1 takes right and then left, so one pawn clears both. With pieces at
  // (2, 1) and (3, 2) the pawn of column 2 takes left and then right.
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
    // These fixed verdicts anchor can_clear itself, which the random solver tests use as their
    // reference.
    EXPECT_EQ(can_clear(c.board), c.clearable);
  }
}

}  // namespace
