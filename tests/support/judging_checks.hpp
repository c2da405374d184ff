// What the checker and validator tests of every task share: a validator must accept every
// bundled test of its task (in the test's layout) and reject each bad test with its reason; a
// checker must give each (input, output, answer) its exit code and one line of reason.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "judging/process.hpp"
#include "judging/recipe.hpp"

namespace judging_checks {

inline process::Result validate(const std::string& validator, const std::string& test, const std::string& layout = "") {
  process::Run run{.program = process::bin_path(validator), .stdin_data = test};
  if (!layout.empty()) run.args = {"--layout", layout};
  return process::run(run);
}

// task_file: the path from the project root, e.g. "tasks/pawns/pawns.task".
inline void expect_accepts_bundled_tests(const std::string& task_file) {
  const auto task = read_task_file(std::string(PACKAGE_SOURCE_DIR) + "/" + task_file);
  const auto tests = all_tests(task);
  EXPECT_FALSE(tests.empty()) << task_file;
  for (const auto& entry : tests) {
    const auto r = validate(task.validator, *process::read_file(test_path(task, entry).string()), entry.layout);
    EXPECT_TRUE(r.exited(0)) << task_file << " test " << entry.test << ": " << r.out;
  }
}

struct Rejection {
  std::string test, reason_part, layout = "";
};

inline void expect_rejects(const std::string& validator, const std::vector<Rejection>& cases) {
  for (const auto& c : cases) {
    const auto r = validate(validator, c.test, c.layout);
    EXPECT_TRUE(r.exited(1)) << c.test.substr(0, 60);
    EXPECT_NE(r.out.find(c.reason_part), std::string::npos) << c.test.substr(0, 60) << " -> " << r.out;
  }
}

struct CheckCase {
  std::string input, output, answer;
  int code;
  std::string why = "";
};

inline void expect_checks(const std::string& checker, const std::vector<CheckCase>& cases,
                          const std::vector<std::string>& options = {}) {
  for (const auto& c : cases) {
    auto args = options;
    args.insert(args.end(), {"in", "out", "ans"});
    const auto r = process::run({.program = process::bin_path(checker),
                                   .args = args,
                                   .files = {{"in", c.input}, {"out", c.output}, {"ans", c.answer}}});
    EXPECT_TRUE(r.exited(c.code)) << checker << " " << c.why << " '" << c.output.substr(0, 40) << "': exit "
                                  << r.exit_code << ", " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

}  // namespace judging_checks
