// The pawns checker and validator, run as built programs. What the checker makes of each kind
// of answer is the table of the one answer reader (tasks/pawns/tests/rules_of_play_tests.cpp);
// here: the layouts, the reference, the files.
#include <algorithm>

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
  expect_rejects(
      "pawns_validate",
      {
          {"3 2 1\n1 1\n", "expected r between 2 and 3, found '1'", "three"},
          {"3 2 2\n2 1\n2 1\n", "line 3: piece 2 stands on (2, 1), which holds", "three"},
          {"3 2 1\n4 1\n", "r between 2 and 3", "three"},
          {"3 2 1\n2 0\n", "c between 1 and 2", "three"},
          {"3 2 2\n2 1\n", "expected r, found the end of the text", "three"},
          {"3 2 -1\n", "k between 0 and 1198", "three"},
          {"3 2 1\n2 x\n", "c (a decimal integer)", "three"},
          {"0 2 0\n", "n between 1 and 108", "three"},
          {"109 5 0\n", "n between 1 and 108", "three"},
          {"5 109 0\n", "m between 1 and 108", "three"},
          {too_many, "k between 0 and 1100, found '1101'", "three"},
          {"3 3 2 0\n1 2\n", "p between 3 and 3", "four"},
          {"3 2 2 0\n1 1\n", "line 2: two pawns in column 1", "four"},
          {"3 2 2 0\n1 3\n", "pawn column between 1 and 2", "four"},
          {"3 2 2 1\n1 2\n1 2\n", "r between 2 and 3", "four"},
          // The statement's form: single blanks, line ends, canonical numbers.
          {"3 2 1\n2  1\n", "line 2, column 3: expected c", "three"},
          {"3 2 1 2 1\n", "line 1, column 6: expected a line end", "three"},
          {"3 2 0 \n", "expected a line end", "three"},
          {"3 2 0", "expected a line end", "three"},
          {"3 2 0\n\n", "line 2, column 1: expected the end of the text", "three"},
          {"+3 2 0\n", "n (a decimal integer)", "three"},
          {"3 02 0\n", "m (a decimal integer)", "three"},
          {"3 2 2 0\n2\n1\n", "line 2, column 2: expected a blank", "four"},
          // Without --layout, a test that fits one layout alone.
          {"3 2 1\n1 1\n", "r between 2 and 3"},
          {"3 2\n", "not a test in the three-number layout"},
      });
  // At the limits, with CR LF line ends, and in the four-number form with the pawns in any order.
  std::string widest = "108 108 1092\n";
  for (int i = 0; i < 1092; ++i)
    widest += std::to_string(2 + i / 108) + " " + std::to_string(1 + i % 108) + "\n";
  EXPECT_TRUE(validate("pawns_validate", widest, "three").exited(0));
  EXPECT_TRUE(validate("pawns_validate", "3 2 2 1\r\n2 1\r\n2 1\r\n", "four").exited(0));
  EXPECT_TRUE(validate("pawns_validate", "1 1 0\n").exited(0));
}

// Each exported problem's validator reads its own layout alone, with the judge's exit codes and
// LF line ends only.
TEST(PawnsValidate, ExportedValidatorsKeepToTheirLayoutAndLineFeeds) {
  const std::string three = "3 2 1\n2 1\n", four = "3 2 2 1\n2 1\n2 1\n";
  const struct {
    std::string validator, input;
    int exit_code;
  } cases[] = {
      {"pawnsthree_input_validator", three, 42},
      {"pawnsthree_input_validator", "3 2 1\r\n2 1\r\n", 43},
      {"pawnsthree_input_validator", "3 2 1\n1 1\n", 43},  // a piece on the pawns' row
      {"pawnsthree_input_validator", four, 43},
      {"pawnsfour_input_validator", four, 42},
      {"pawnsfour_input_validator", "3 2 2 1\r\n2 1\r\n2 1\r\n", 43},
      {"pawnsfour_input_validator", "3 2 2 0\n1 1\n", 43},  // two pawns in one column
      {"pawnsfour_input_validator", three, 43},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(validate(c.validator, c.input).exited(c.exit_code))
        << c.validator << " on " << c.input;
}

// --lax reads the numbers as the solvers do, and holds them to the same rules.
TEST(PawnsValidate, LaxReadingToleratesTheSolversSyntaxOnly) {
  const struct {
    std::string test;
    int code;
    std::string reason_part;
  } cases[] = {
      {"3 2 1 2 1", 0, ""},
      {"\t+3\r\n02   1\n\n2\n1  \n\n", 0, ""},
      {"3 2 2 2 1 2 1", 1, "which holds a piece already"},
      {"3 2 1 1 1", 1, "r is 1, not between 2 and 3"},
      {"3 2 1 2 1 7", 1, "expected the end of the text"},
      {"3 2 1 2 0x1", 1, "'0x1' is not a decimal integer"},
  };
  for (const auto& c : cases) {
    const auto r = process::run({.program = process::bin_path("pawns_validate"),
                                 .args = {"--layout", "three", "--lax"},
                                 .stdin_data = c.test});
    EXPECT_TRUE(r.exited(c.code)) << c.test << ": exit " << r.exit_code << ", " << r.out << r.err;
    EXPECT_NE(r.out.find(c.reason_part), std::string::npos) << c.test << ": " << r.out;
  }
}

TEST(PawnsValidate, ReportsTheBoundsATestHolds) {
  const struct {
    std::string test, layout, report;
  } cases[] = {
      {"3 2 2\n2 1\n3 2\n", "three",
       "n\t1\t108\t3\t3\nm\t1\t108\t2\t2\nk\t0\t1198\t2\t2\nk + m\t1\t1200\t4\t4\n"
       "r\t2\t3\t2\t3\nc\t1\t2\t1\t2\n"},
      // No piece: the cells' bounds are reported without values.
      {"1 3 3 0\n3 1 2\n", "four",
       "n\t1\t108\t1\t1\nm\t1\t108\t3\t3\np\t3\t3\t3\t3\nk\t0\t1197\t0\t0\n"
       "k + m\t1\t1200\t3\t3\npawn column\t1\t3\t1\t3\nr\t2\t1\t\t\nc\t1\t3\t\t\n"},
  };
  for (const auto& c : cases) {
    const auto r = process::run({.program = process::bin_path("pawns_validate"),
                                 .args = {"--layout", c.layout, "--limits"},
                                 .stdin_data = c.test});
    EXPECT_TRUE(r.exited(0)) << c.test << r.out;
    EXPECT_EQ(r.out, c.report) << c.test;
  }
  // An invalid test is rejected as without --limits.
  const auto bad = process::run({.program = process::bin_path("pawns_validate"),
                                 .args = {"--layout", "three", "--limits"},
                                 .stdin_data = "3 2 1\n1 1\n"});
  EXPECT_TRUE(bad.exited(1));
  EXPECT_NE(bad.out.find("r between 2 and 3"), std::string::npos) << bad.out;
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
      {"named four, read as the solvers read", valid_in_both, {"--layout", "four", "--lax"}, 0},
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
          {chain, "yes \n2\n\n1 1  r\r\n2\n2\nL", chain_answer, 0, "white space and letter case"},
          {chain, "Yes\n2\n1 1 Q\n2 2 L\n", chain_answer, 2, "unknown letter", "line 3"},
          {chain, "Yes\r", chain_answer, 2, "a verdict alone", "the move count"},
          {chain, "No", chain_answer, 1, "negative on a board that can be cleared",
           "can be cleared"},
          {blocked, "NO\n", "No", 0, "negative, other spelling"},
          {"2 2 2\n2 1\n2 2\n", "Yes\n2\n1 1 R\n1 2 L\n", "No", 3,
           "the reference missed a clearing sequence", "reference says it cannot"},
          {chain, chain_answer, "Maybe\n", 3, "reference answer without a verdict",
           "reference answer"},
          {"3 2 2\n2 2\n", chain_answer, chain_answer, 3, "input that is no test", "input"},
          {chain, std::nullopt, chain_answer, 1, "no output file", "cannot read the output"},
          {chain, "", chain_answer, 2, "empty output", "found the end of the text"},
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
  // The task has a pawn in every column: a board with fewer is no test of it.
  expect_checks("pawns_check",
                {{"2 2 1 1\n2\n2 1\n", "YES\n1\n1 2 L\n", "YES\n1\n1 2 L\n", 3,
                  "no pawn in column 1", "input: line 1: p is 1, not between 2 and 2"}},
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
  // A word that names no layout is shown escaped: the reason stays on one line.
  expect_checks("pawns_check",
                {{chain, chain_answer, chain_answer, 3, "a line end in the word",
                  "unknown layout 'fi\\nve'; usage: pawns_check [--layout three|four]"}},
                {"--layout", "fi\nve"});
}

}  // namespace

// The changes a preparation tool makes to a reference answer to try an output validator: each
// must be accepted by the package's checker and by the exported problem's output validator
// alike, and a wrong answer must stay wrong under them.
std::string every(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string swapped_case(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return text;
}

const struct {
  const char* name;
  std::string (*change)(const std::string&);
} answer_changes[] = {
    {"as it is", [](const std::string& a) { return a; }},
    {"empty line at the start", [](const std::string& a) { return "\n" + a; }},
    {"blank line at the start", [](const std::string& a) { return " \n" + a; }},
    {"empty line at the end", [](const std::string& a) { return a + "\n"; }},
    {"blank at the end", [](const std::string& a) { return a + " "; }},
    {"every blank a line end", [](const std::string& a) { return every(a, " ", "\n"); }},
    {"every line end a blank", [](const std::string& a) { return every(a, "\n", " "); }},
    {"CR LF line ends", [](const std::string& a) { return every(a, "\n", "\r\n"); }},
    {"no final line end", [](const std::string& a) { return a.substr(0, a.size() - 1); }},
    {"letter case swapped", [](const std::string& a) { return swapped_case(a); }},
};

// Runs the package's checker (exit 0 accepted, 1 or 2 rejected) and the layout's exported output
// validator (42, 43) on one output; returns their verdicts as "accepted" or the exit code.
std::vector<std::string> verdicts(const std::string& layout, const std::string& input,
                                  const std::string& output, const std::string& answer) {
  const auto check = process::run({.program = process::bin_path("pawns_check"),
                                   .args = {"--layout", layout, "in", "out", "ans"},
                                   .files = {{"in", input}, {"out", output}, {"ans", answer}}});
  const auto judge =
      process::run({.program = process::bin_path("pawns" + layout + "_output_validator"),
                    .args = {"in", "ans", "."},
                    .files = {{"in", input}, {"ans", answer}},
                    .stdin_data = output});
  const auto message = judge.files.find("judgemessage.txt");
  EXPECT_NE(message, judge.files.end());
  if (message != judge.files.end()) {
    EXPECT_EQ(std::count_if(message->second.begin(), message->second.end(),
                            [](char c) { return static_cast<unsigned char>(c) > 0x7f; }),
              0)
        << "a raw byte above 0x7f: " << message->second;
  }
  return {check.exited(0) ? "accepted" : std::to_string(check.exit_code),
          judge.exited(42) ? "accepted" : std::to_string(judge.exit_code)};
}

TEST(PawnsCheck, AcceptsWhatPreparationToolsMakeOfAnAnswer) {
  const struct {
    std::string layout, input, answer;
  } problems[] = {
      {"three", chain, chain_answer},
      {"three", "3 3 2\n2 1\n2 3\n", "No\n"},
      {"four", "3 2 2 1\n2 1\n2 1\n", "YES\n1\n1 2 L\n"},
      {"four", "3 3 3 2\n3 1 2\n2 1\n2 3\n", "NO\n"},
  };
  const std::vector<std::string> accepted = {"accepted", "accepted"};
  for (const auto& p : problems)
    for (const auto& change : answer_changes) {
      SCOPED_TRACE(p.layout + " " + p.answer + ": " + change.name);
      EXPECT_EQ(verdicts(p.layout, p.input, change.change(p.answer), p.answer), accepted);
    }
  // Wrong answers stay wrong through the changes: both say so.
  const std::vector<std::string> rejected = {"1", "43"};
  for (const auto& change : answer_changes) {
    SCOPED_TRACE(change.name);
    EXPECT_EQ(verdicts("three", chain, change.change("No\n"), chain_answer), rejected);
    EXPECT_EQ(verdicts("four", "3 2 2 1\n2 1\n2 1\n", change.change("YES\n1\n1 1 F\n"),
                       "YES\n1\n1 2 L\n"),
              rejected);
  }
  // A fault of form is a presentation error in the package and a wrong answer for the judge,
  // whose message stays valid UTF-8.
  EXPECT_EQ(verdicts("three", chain, "Yes\n2\n1 1 \xe9\n", chain_answer),
            (std::vector<std::string>{"2", "43"}));
}
