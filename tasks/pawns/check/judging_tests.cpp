// The pawns checker and validator, run as built programs. What the checker makes of each kind
// of answer is the table of the one answer reader (tasks/pawns/tests/rules_of_play_tests.cpp);
// here: the layouts, the reference, the files.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

TEST(PawnsValidate, AcceptsEveryBundledTestInItsLayout) {
  expect_accepts_bundled_tests("tasks/pawns/pawns.task");
}

TEST(PawnsValidate, RejectsEachBrokenRule) {
  std::string too_many = "108 100 1101\n";  // k + m = 1201
  for (int i = 0; i < 1101; ++i)
    too_many += std::to_string(2 + i / 100) + " " + std::to_string(1 + i % 100) + "\n";
  expect_rejects("pawns_validate", {
                                       {"3 2 1\n1 1\n", "row 1", "three"},
                                       {"3 2 2\n2 1\n2 1\n", "occupied", "three"},
                                       {"3 2 1\n4 1\n", "outside the board", "three"},
                                       {"3 2 1\n2 0\n", "outside the board", "three"},
                                       {"3 2 2\n2 1\n", "expected 7 numbers", "three"},
                                       {"3 2 -1\n", "not between 0", "three"},
                                       {"3 2 1\n2 x\n", "not a decimal integer", "three"},
                                       {"0 2 0\n", "board 0 by 2", "three"},
                                       {"109 5 0\n", "exceeds 108 by 108", "three"},
                                       {"5 109 0\n", "exceeds 108 by 108", "three"},
                                       {too_many, "k + m = 1201", "three"},
                                       {"3 3 2 0\n1 2\n", "do not fill row 1", "four"},
                                       {"3 2 2 0\n1 1\n", "two pawns in column 1", "four"},
                                       {"3 2 2 0\n1 3\n", "pawn column 3 is outside", "four"},
                                       {"3 2 2 1\n1 2\n1 2\n", "occupied", "four"},
                                       // Without --layout, a test that fits one layout alone.
                                       {"3 2 1\n1 1\n", "row 1"},
                                       {"3 2\n", "not a test in the three-number layout"},
                                   });
  // At the limits, and in the four-number form with the pawns in any order.
  std::string widest = "108 108 1092\n";
  for (int i = 0; i < 1092; ++i)
    widest += std::to_string(2 + i / 108) + " " + std::to_string(1 + i % 108) + "\n";
  EXPECT_TRUE(validate("pawns_validate", widest, "three").exited(0));
  EXPECT_TRUE(validate("pawns_validate", "3 2 2 1\n2 1\n2 1\n", "four").exited(0));
  EXPECT_TRUE(validate("pawns_validate", "1 1 0\n").exited(0));
}

// Valid in the three-number layout, and also as "5 5 5 2", pawns 1 to 5, pieces (3, 1), (3, 2).
const std::string valid_in_both = "5 5 5\n2 1\n2 3\n4 5\n3 1\n3 2\n";
// Two pieces on (3, 4) in the three-number layout; valid as a four-number test.
const std::string two_on_one_cell = "5 5 5\n2 1\n2 5\n3 4\n3 4\n4 1\n";

TEST(PawnsValidate, JudgesNoTestOnAGuessedLayout) {
  const struct {
    const char* why;
    std::string test;
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {"valid in both layouts", valid_in_both, {}, 2},
      {"invalid in one of the layouts it fits", two_on_one_cell, {}, 2},
      {"named three", valid_in_both, {"--layout", "three"}, 0},
      {"named four", valid_in_both, {"--layout", "four"}, 0},
      {"named three, two pieces on one cell", two_on_one_cell, {"--layout", "three"}, 1},
      {"unknown layout", valid_in_both, {"--layout", "five"}, 2},
      {"no layout after the option", valid_in_both, {"--layout"}, 2},
      {"an extra argument", valid_in_both, {"--layout", "three", "x"}, 2},
  };
  for (const auto& c : cases) {
    const auto r = process::run(
        {.program = process::bin_path("pawns_validate"), .args = c.args, .stdin_data = c.test});
    EXPECT_TRUE(r.exited(c.code)) << c.why << ": exit " << r.exit_code << ", " << r.out << r.err;
    if (c.code == 2) {
      EXPECT_EQ(r.out, "") << c.why;
      EXPECT_NE(r.err.find("--layout"), std::string::npos) << c.why << ": " << r.err;
    }
  }
}

// Board 3 by 2 with pieces at (2, 2) and (3, 1): the pawn of column 1 takes both.
const std::string chain = "3 2 2\n2 2\n3 1\n";
const std::string chain_answer = "Yes\n2\n1 1 R\n2 2 L\n";

TEST(PawnsCheck, JudgesAgainstTheReferenceVerdict) {
  const std::string blocked = "3 3 2\n2 1\n2 3\n";  // both pieces need the middle pawn
  expect_checks(
      "pawns_check",
      {
          {chain, chain_answer, chain_answer, 0, "the reference's own moves"},
          {chain, "YES\n2\n1 1 R\n2 2 L", chain_answer, 0, "other spelling, no last line end"},
          {chain, "Yes\r\n2\r\n1 1 R\r\n2 2 L\r\n", chain_answer, 0, "CR LF line ends"},
          {"2 2 2\n2 1\n2 2\n", "Yes\n2\n1 2 L\n1 1 R\n", "Yes\n2\n1 1 R\n1 2 L\n", 0,
           "another legal order"},
          {chain, "Yes\n2\n1 1 R\n1 2 L\n", chain_answer, 1, "capture onto an empty cell",
           "move 2 (1 2 L: capture without a piece)"},
          {chain, "Yes\n2\n1 1  R\n2 2 L\n", chain_answer, 2, "two blanks in a move line",
           "line 3"},
          {chain, "Yes\r", chain_answer, 2, "a bare carriage return", "'\\r'"},
          {chain, "No", chain_answer, 1, "negative on a board that can be cleared",
           "can be cleared"},
          {blocked, "NO\n", "No", 0, "negative, other spelling"},
          {"2 2 2\n2 1\n2 2\n", "Yes\n2\n1 1 R\n1 2 L\n", "No", 3,
           "the reference missed a clearing sequence", "reference says it cannot"},
          {chain, chain_answer, "Maybe\n", 3, "reference answer without a verdict",
           "reference answer"},
          {"3 2 2\n2 2\n", chain_answer, chain_answer, 3, "input that is no test", "input"},
          {chain, std::nullopt, chain_answer, 1, "no output file", "cannot read the output"},
          {chain, "", chain_answer, 2, "empty output", "empty output"},
          {chain, chain_answer, "", 3, "empty reference", "empty reference answer"},
          {"", chain_answer, chain_answer, 3, "empty input", "empty input"},
      });
}

TEST(PawnsCheck, ReadsTheLayoutItIsGivenOrTheOnlyOneThatFits) {
  // Pawns listed as columns 2 then 1, one piece at (2, 1).
  const std::string four = "3 2 2 1\n2 1\n2 1\n";
  const std::string answer = "YES\n3\n1 2 L\n2 1 F\n1 1 F\n";
  const std::vector<CheckCase> cases = {
      {four, "Yes\n1\n1 2 L\n", answer, 0, "one capture is enough"},
      {four, "YES\n1\n1 1 F\n", answer, 1, "not cleared"},
  };
  expect_checks("pawns_check", cases, {"--layout", "four"});
  expect_checks("pawns_check", cases);  // the only layout its numbers fit
  // Without a pawn in column 1 the capture from column 2 is the only way.
  expect_checks(
      "pawns_check",
      {{"2 2 1 1\n2\n2 1\n", "YES\n1\n1 1 R\n", "YES\n1\n1 2 L\n", 1, "no pawn in column 1"}},
      {"--layout", "four"});
  expect_checks("pawns_check",
                {{chain, chain_answer, chain_answer, 3, "a three-number test read as four"}},
                {"--layout", "four"});
  // Numbers that fit both layouts are not judged on a guess.
  const std::string clear_both = "Yes\n2\n1 1 R\n1 3 R\n";  // in three: not cleared
  expect_checks("pawns_check",
                {{valid_in_both, clear_both, "Yes\n", 3, "fits both layouts", "--layout"}});
  expect_checks("pawns_check", {{two_on_one_cell, "No\n", "No\n", 3, "fits both", "--layout"}});
  expect_checks("pawns_check", {{valid_in_both, "No\n", "No\n", 0, "named three"}},
                {"--layout", "three"});
  expect_checks("pawns_check", {{chain, chain_answer, chain_answer, 3, "unknown layout", "five"}},
                {"--layout", "five"});
}

}  // namespace
