/*
 * Sorts a solver's results into failures by verdict and checker failures, then weighs the failures
 * against the expected set.
 */
#include "tools/package_run/expectations.hpp"

ExpectationResult judge_expectation(const std::set<judge::Verdict>& expected,
                                    const std::vector<std::string>& tests,
                                    const std::vector<TestResult>& column) {
  using judge::Verdict;
  ExpectationResult result;
  // Stops at the shorter list, so an unmatched result or name is ignored.
  for (std::size_t i = 0; i < column.size() && i < tests.size(); ++i) {
    const TestResult& cell = column[i];
    if (cell.verdict == Verdict::checker_failure)
      result.checker_failures.push_back(tests[i] + " (" + cell.reason + ")");
    if (cell.verdict == Verdict::checker_failure || cell.verdict == Verdict::not_run) continue;
    ++result.judged;
    if (cell.verdict != Verdict::accepted) result.failures[cell.verdict].push_back(tests[i]);
  }
  if (expected.empty()) return result;
  // Without failures, only a set holding accepted is met: expecting just too_slow while every test
  // passes contradicts.
  bool met = !result.failures.empty() || expected.count(Verdict::accepted) > 0;
  for (const auto& [verdict, failed] : result.failures)
    if (!expected.count(verdict)) met = false;
  result.standing = met ? Standing::as_expected : Standing::contradicts;
  return result;
}
