/*
 * Sorts a solver's results into failures by verdict and checker failures, then turns the expected
 * set into a rule and holds the verdicts seen against it.
 */
#include "tools/package_run/engine/expectations.hpp"

ExpectationResult judge_expectation(const std::set<judge::Verdict>& expected,
                                    const std::vector<std::string>& tests,
                                    const std::vector<TestResult>& column) {
  using judge::Verdict;
  ExpectationResult result;
  std::set<Verdict> seen;  // the verdicts of the judged tests
  for (std::size_t i = 0; i < column.size() && i < tests.size(); ++i) {
    const TestResult& cell = column[i];
    if (cell.verdict == Verdict::checker_failure)
      result.checker_failures.push_back(tests[i] + " (" + cell.reason + ")");
    if (cell.verdict == Verdict::checker_failure || cell.verdict == Verdict::not_run) continue;
    ++result.judged;
    seen.insert(cell.verdict);
    if (cell.verdict != Verdict::accepted) result.failures[cell.verdict].push_back(tests[i]);
  }
  // With no expectation the standing stays no_expectation, but the failures gathered above are
  // still returned.
  if (expected.empty()) return result;
  result.standing =
      holds(rule_of_expectation(expected), seen) ? Standing::as_expected : Standing::contradicts;
  return result;
}

bool holds(const VerdictRule& rule, const std::set<judge::Verdict>& seen) {
  // When no test was judged, this alone decides: a rule that requires a verdict is not met, so the
  // solver contradicts its expectation.
  bool met = rule.required.empty();
  for (const auto v : seen) {
    if (!rule.permitted.count(v)) return false;
    met = met || rule.required.count(v) > 0;
  }
  return met;
}

VerdictRule rule_of_expectation(const std::set<judge::Verdict>& expected) {
  VerdictRule rule{.permitted = expected};
  rule.permitted.insert(judge::Verdict::accepted);
  // Expected {accepted} gives permitted {accepted} and nothing required, so a single failure
  // breaks it.
  if (!expected.count(judge::Verdict::accepted)) rule.required = expected;
  return rule;
}
