// The rules that set a solver's verdicts on the tests against the verdicts its task expects.
#include <gtest/gtest.h>

#include "tools/package_run/engine/expectations.hpp"

namespace {

using judge::Verdict;
constexpr Verdict OK = Verdict::accepted, WA = Verdict::wrong_answer,
                  PE = Verdict::presentation_error, TL = Verdict::too_slow, RE = Verdict::crashed,
                  CF = Verdict::checker_failure, NR = Verdict::not_run;

// A solver's column: tests 01, 02, ... with the given verdicts, each with the reason "why".
struct Column {
  std::vector<std::string> tests;
  std::vector<TestResult> cells;
};

// Fills both lists in one pass, so a verdict, its reason and its test's name share an index:
// judge_expectation gets them as two separate lists. For example, column({OK, WA}) gives the tests
// 01 and 02 with these two verdicts.
Column column(std::initializer_list<Verdict> verdicts) {
  Column c;
  for (const auto v : verdicts) {
    // The number comes from the size before the push, so the first test is 0 + 1, named "01". The
    // zero goes in front of every number: names have two digits up to nine verdicts, and a tenth
    // would be named "010".
    c.tests.push_back("0" + std::to_string(c.tests.size() + 1));
    c.cells.push_back({.verdict = v, .reason = "why"});
  }
  return c;
}

ExpectationResult judge(const std::set<Verdict>& expected, const Column& c) {
  return judge_expectation(expected, c.tests, c.cells);
}

TEST(Expectations, EachRuleOnATable) {
  const struct {
    const char* what;
    std::set<Verdict> expected;
    Column cells;
    Standing standing;
  } rows[] = {
      {"accepted everywhere", {OK}, column({OK, OK}), Standing::as_expected},
      {"accepted wanted, one wrong answer", {OK}, column({OK, WA}), Standing::contradicts},
      {"a failure wanted, none happens", {WA}, column({OK, OK}), Standing::contradicts},
      {"a wrong answer wanted and found", {WA}, column({OK, WA, WA}), Standing::as_expected},
      {"a wrong answer wanted, a crash is another fault",
       {WA},
       column({WA, RE}),
       Standing::contradicts},
      {"either of two verdicts, both found", {WA, TL}, column({WA, TL, OK}), Standing::as_expected},
      {"either of two verdicts, one found", {WA, TL}, column({TL}), Standing::as_expected},
      {"accepted or too slow: none failed", {OK, TL}, column({OK}), Standing::as_expected},
      {"accepted or too slow: too slow", {OK, TL}, column({TL, OK}), Standing::as_expected},
      {"accepted or too slow: presentation error",
       {OK, TL},
       column({TL, PE}),
       Standing::contradicts},
      {"tests not run say nothing", {WA}, column({NR, WA, NR}), Standing::as_expected},
      {"a checker failure is not the solver's verdict",
       {WA},
       column({CF, OK}),
       Standing::contradicts},
      {"no expectation", {}, column({WA, OK}), Standing::no_expectation},
  };
  // Only the standing is compared here; counts and names have the next test. One of several wanted
  // failures is enough: {WA, TL} is met by a column with TL alone. A failure outside the set
  // contradicts the expectation even beside a wanted one, as RE does beside WA.
  for (const auto& row : rows)
    EXPECT_EQ(judge(row.expected, row.cells).standing, row.standing) << row.what;
}

TEST(Expectations, CountsJudgedTestsAndNamesFailuresAndCheckerFailures) {
  const auto r = judge({WA}, column({OK, WA, NR, CF, WA, TL}));
  // Of the six cells four carry a verdict of the solver: OK, WA, WA and TL. The test not run and
  // the checker failure are not counted, and the checker failure is listed apart, with its reason.
  EXPECT_EQ(r.judged, 4);
  const std::map<Verdict, std::vector<std::string>> failures{{WA, {"02", "05"}}, {TL, {"06"}}};
  EXPECT_EQ(r.failures, failures);
  EXPECT_EQ(r.checker_failures, std::vector<std::string>{"04 (why)"});
  // The wrong answers on 02 and 05 are wanted; the TL on 06 is what contradicts {WA}.
  EXPECT_EQ(r.standing, Standing::contradicts);
  EXPECT_FALSE(r.ok());
  // A checker failure fails the run even when the rest meets the expectation.
  const auto met = judge({OK}, column({OK, CF}));
  EXPECT_EQ(met.standing, Standing::as_expected);
  EXPECT_FALSE(met.ok());
  // A test not run does not spoil ok(), unlike the checker failure just above.
  EXPECT_TRUE(judge({OK}, column({OK, NR})).ok());
}

// The rule the judges state for a folder of submissions, and the task file's expectation as one.
TEST(Expectations, RulesOfPermittedAndRequiredVerdicts) {
  const VerdictRule wrong_answer_folder{.permitted = {OK, WA}, .required = {WA}};
  const VerdictRule accepted_folder{.permitted = {OK}, .required = {OK}};
  const VerdictRule any_failure{.permitted = {OK, WA, TL, RE}, .required = {}};
  const struct {
    const char* what;
    VerdictRule rule;
    std::set<Verdict> seen;
    bool holds;
  } rows[] = {
      {"a wrong answer among accepted tests", wrong_answer_folder, {OK, WA}, true},
      {"only accepted: the required verdict is missing", wrong_answer_folder, {OK}, false},
      {"a verdict not permitted", wrong_answer_folder, {WA, TL}, false},
      {"no tests at all: nothing required is seen", accepted_folder, {}, false},
      {"accepted everywhere", accepted_folder, {OK}, true},
      {"nothing required, nothing seen", any_failure, {}, true},
      {"nothing required, a permitted failure", any_failure, {TL}, true},
  };
  for (const auto& row : rows) EXPECT_EQ(holds(row.rule, row.seen), row.holds) << row.what;

  // An expectation of failures alone still permits accepted tests, so OK joins the permitted
  // verdicts but not the required ones. With OK itself among the expected, as in {OK, TL}, nothing
  // is required: a solver accepted on every test then meets it.
  EXPECT_EQ(rule_of_expectation({WA, TL}).permitted, (std::set<Verdict>{OK, WA, TL}));
  EXPECT_EQ(rule_of_expectation({WA, TL}).required, (std::set<Verdict>{WA, TL}));
  EXPECT_TRUE(rule_of_expectation({OK, TL}).required.empty());
  EXPECT_EQ(rule_of_expectation({OK}).permitted, (std::set<Verdict>{OK}));
}

}  // namespace
