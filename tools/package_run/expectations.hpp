// A solver's verdicts on a task's tests against the verdicts its task file expects. Pure: the
// report prints what this decides.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "judging/verdict.hpp"
#include "tools/package_run/test_result.hpp"

enum class Standing { no_expectation, as_expected, contradicts };

struct ExpectationResult {
  int judged = 0;  // tests with a verdict on the solver (not run and checker failures left out)
  std::map<judge::Verdict, std::vector<std::string>>
      failures;                               // each verdict but accepted, its tests
  std::vector<std::string> checker_failures;  // "07 (the checker's reason)"
  Standing standing = Standing::no_expectation;
  bool ok() const { return standing != Standing::contradicts && checker_failures.empty(); }
};

// "accepted" alone wants every judged test accepted; any other set wants at least one test
// failed and each failure of a verdict in the set ("accepted" in the set also allows none).
// COLUMN holds the solver's result on each of TESTS (their names, "07"), in that order.
ExpectationResult judge_expectation(const std::set<judge::Verdict>& expected,
                                    const std::vector<std::string>& tests,
                                    const std::vector<TestResult>& column);
