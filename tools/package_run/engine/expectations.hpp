// A solver's verdicts on a task's tests against the verdicts its task file expects. Pure: the
// report prints what this decides.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "judging/verdict.hpp"
#include "tools/package_run/engine/test_result.hpp"

enum class Standing { no_expectation, as_expected, contradicts };

struct ExpectationResult {
  int judged = 0;  // tests with a verdict on the solver (not run and checker failures left out)
  std::map<judge::Verdict, std::vector<std::string>>
      failures;                               // each verdict but accepted, its tests
  std::vector<std::string> checker_failures;  // "07 (the checker's reason)"
  Standing standing = Standing::no_expectation;
  bool ok() const { return standing != Standing::contradicts && checker_failures.empty(); }
};

// Which verdicts a solution may get on the tests and which it must get, as judges state it: every
// verdict it gets is permitted, and when some are required, it gets at least one of them.
struct VerdictRule {
  std::set<judge::Verdict> permitted;
  std::set<judge::Verdict> required;  // empty: none is required
};

// Whether the verdicts SEEN on the tests hold to the rule.
bool holds(const VerdictRule& rule, const std::set<judge::Verdict>& seen);

// A task file's expectation as a rule: "accepted" alone permits only accepted; a set of failing
// verdicts permits them and accepted and requires one of them; with "accepted" in the set
// nothing is required.
VerdictRule rule_of_expectation(const std::set<judge::Verdict>& expected);

// "accepted" alone wants every judged test accepted; any other set wants at least one test
// failed and each failure of a verdict in the set ("accepted" in the set also allows none).
// COLUMN holds the solver's result on each of TESTS (their names, "07"), in that order.
ExpectationResult judge_expectation(const std::set<judge::Verdict>& expected,
                                    const std::vector<std::string>& tests,
                                    const std::vector<TestResult>& column);
