// The pawns checker and validator, run as built programs.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

TEST(PawnsValidate, AcceptsEveryBundledTestInItsLayout) { expect_accepts_bundled_tests("tasks/pawns/pawns.task"); }

TEST(PawnsValidate, RejectsEachBrokenRule) {
  std::string too_many = "108 100 1101\n";  // k + m = 1201
  for (int i = 0; i < 1101; ++i) too_many += std::to_string(2 + i / 100) + " " + std::to_string(1 + i % 100) + "\n";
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
      {"3 2\n", "not a test in the three-number layout"},
  });
  // At the limits, and in the four-number form with the pawns in any order.
  std::string widest = "108 108 1092\n";
  for (int i = 0; i < 1092; ++i) widest += std::to_string(2 + i / 108) + " " + std::to_string(1 + i % 108) + "\n";
  EXPECT_TRUE(validate("pawns_validate", widest, "three").exited(0));
  EXPECT_TRUE(validate("pawns_validate", "3 2 2 1\n2 1\n2 1\n", "four").exited(0));
  EXPECT_TRUE(validate("pawns_validate", "1 1 0\n").exited(0));
}

// Board 3 by 2 with pieces at (2, 2) and (3, 1): the pawn of column 1 takes both.
const std::string chain = "3 2 2\n2 2\n3 1\n";
const std::string chain_answer = "Yes\n2\n1 1 R\n2 2 L\n";

TEST(PawnsCheck, ReplaysTheMovesUnderTheRulesOfPlay) {
  expect_checks("pawns_check", {
      {chain, chain_answer, chain_answer, 0, "the reference's own moves"},
      {chain, "YES\n2\n1 1 R\n2 2 L", chain_answer, 0, "other spelling, no last line end"},
      {chain, "Yes\r\n2\r\n1 1 R\r\n2 2 L\r\n", chain_answer, 0, "carriage returns before the line feeds"},
      {"2 2 2\n2 1\n2 2\n", "Yes\n2\n1 2 L\n1 1 R\n", "Yes\n2\n1 1 R\n1 2 L\n", 0, "another legal order"},
      {chain, "Yes\n1\n1 2 F\n", chain_answer, 1, "forward move into a piece"},
      {chain, "Yes\n2\n1 1 R\n1 2 L\n", chain_answer, 1, "capture onto an empty cell"},
      {chain, "Yes\n1\n2 1 F\n", chain_answer, 1, "move of a pawn that is not there"},
      {chain, "Yes\n1\n1 2 R\n", chain_answer, 1, "capture off the board"},
      {"2 2 0\n", "Yes\n2\n1 1 F\n2 1 F\n", "Yes\n0\n", 1, "forward off the last row"},
      {chain, "Yes\n1\n1 1 R\n", chain_answer, 1, "board not cleared"},
      {chain, "Yes\n3\n1 1 R\n2 2 L\n", chain_answer, 1, "count line says more moves than follow"},
      {chain, "No", chain_answer, 1, "negative answer on a board that can be cleared"},
      {chain, "yes\n2\n1 1 R\n2 2 L\n", chain_answer, 2, "verdict word in another case"},
      {chain, "Yes\n2\n1 1  R\n2 2 L\n", chain_answer, 2, "two blanks in a move line"},
      {chain, "Yes\ntwo\n1 1 R\n2 2 L\n", chain_answer, 2, "count that is not a number"},
      {chain, "Yes\n2\n1 1 R\n2 2 L\n\n", chain_answer, 2, "an empty line after the moves"},
      {chain, "Yes\n2\n1 1 R\r2 2 L\n", chain_answer, 2, "a bare carriage return"},
      {chain, "", chain_answer, 2, "empty output"},
      {chain, "Yes\n", chain_answer, 2, "no count line"},
      {"3 3 2\n2 1\n2 3\n", "NO\n", "No", 0, "negative, other spelling"},
      {"3 3 2\n2 1\n2 3\n", "No\n0\n", "No", 2, "text after the negative verdict"},
      {"2 2 2\n2 1\n2 2\n", "Yes\n2\n1 1 R\n1 2 L\n", "No", 3, "the reference missed a clearing sequence"},
      {chain, chain_answer, "Maybe\n", 3, "reference answer without a verdict"},
      {"3 2 2\n2 2\n", chain_answer, chain_answer, 3, "input that is no test"},
  });
}

TEST(PawnsCheck, ReadsTheFourNumberLayout) {
  // Pawns listed as columns 2 then 1, one piece at (2, 1).
  const std::string four = "3 2 2 1\n2 1\n2 1\n";
  const std::string answer = "YES\n3\n1 2 L\n2 1 F\n1 1 F\n";
  const std::vector<CheckCase> cases = {
      {four, "Yes\n1\n1 2 L\n", answer, 0, "one capture is enough"},
      {four, "YES\n1\n1 1 F\n", answer, 1, "not cleared"},
  };
  expect_checks("pawns_check", cases, {"--layout", "four"});
  expect_checks("pawns_check", cases);  // the layout is found from the input
  // Without a pawn in column 1 the capture from column 2 is the only way.
  expect_checks("pawns_check", {{"2 2 1 1\n2\n2 1\n", "YES\n1\n1 1 R\n", "YES\n1\n1 2 L\n", 1, "no pawn in column 1"}}, {"--layout", "four"});
  expect_checks("pawns_check", {{chain, chain_answer, chain_answer, 3, "a three-number test read as four"}}, {"--layout", "four"});
}

}  // namespace
