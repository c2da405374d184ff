// What the checker, validator and generator tests of every task share: a validator must accept
// every bundled test of its task (in the test's layout) and reject each bad test with its
// reason; a checker must give each (input, output, answer) its exit code and one line of
// reason; a generator must refuse each argument list it cannot honour.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "driver/process.hpp"
#include "driver/recipe.hpp"
#include "driver/task_file.hpp"

namespace judging_checks {

inline process::Result validate(const std::string& validator, const std::string& test,
                                const std::string& layout = "",
                                const std::vector<std::string>& options = {}) {
  process::Run run{.program = process::bin_path(validator), .args = options, .stdin_data = test};
  if (!layout.empty()) run.args.insert(run.args.end(), {"--layout", layout});
  return process::run(run);
}

// task_file: the path from the project root, e.g. "tasks/pawns/pawns.task". A test kept for a
// solver's tolerated quirks is validated by the task's lax validator, every other by its
// validator; a test of the first kind must fail the strict reading, or it needs no lax one.
inline void expect_accepts_bundled_tests(const std::string& task_file) {
  const auto task = read_task_file(std::string(PACKAGE_SOURCE_DIR) + "/" + task_file);
  const auto tests = all_tests(task);
  EXPECT_FALSE(tests.empty()) << task_file;
  for (const auto& entry : tests) {
    const std::string test = *process::read_file(test_path(task, entry).string());
    const auto strict = validate(task.validator, test, entry.layout);
    if (entry.exported || task.lax_validator.empty()) {
      EXPECT_TRUE(strict.exited(0)) << task_file << " test " << entry.test << ": " << strict.out;
      continue;
    }
    EXPECT_TRUE(strict.exited(1)) << task_file << " test " << entry.test
                                  << " keeps to the statement, yet is marked unexported";
    process::Run lax{.program = process::bin_path(task.lax_validator.front()), .stdin_data = test};
    lax.args.assign(task.lax_validator.begin() + 1, task.lax_validator.end());
    if (!entry.layout.empty()) lax.args.insert(lax.args.end(), {"--layout", entry.layout});
    const auto r = process::run(lax);
    EXPECT_TRUE(r.exited(0)) << task_file << " test " << entry.test << " (lax): " << r.out;
  }
}

struct Rejection {
  std::string test, reason_part, layout = "";
};

inline void expect_rejects(const std::string& validator, const std::vector<Rejection>& cases,
                           const std::vector<std::string>& options = {}) {
  for (const auto& c : cases) {
    const auto r = validate(validator, c.test, c.layout, options);
    EXPECT_TRUE(r.exited(1)) << c.test.substr(0, 60);
    EXPECT_NE(r.out.find(c.reason_part), std::string::npos)
        << c.test.substr(0, 60) << " -> " << r.out;
  }
}

// One run of a checker: the three files (a missing one is not created), the exit code, and a
// part that its one line of reason must hold.
struct CheckCase {
  std::optional<std::string> input, output, answer;
  int code;
  std::string why = "";
  std::string reason_part = "";
};

inline void expect_checks(const std::string& checker, const std::vector<CheckCase>& cases,
                          const std::vector<std::string>& options = {}) {
  for (const auto& c : cases) {
    auto args = options;
    args.insert(args.end(), {"in", "out", "ans"});
    process::Run run{.program = process::bin_path(checker), .args = args};
    if (c.input) run.files["in"] = *c.input;
    if (c.output) run.files["out"] = *c.output;
    if (c.answer) run.files["ans"] = *c.answer;
    const auto r = process::run(run);
    EXPECT_TRUE(r.exited(c.code)) << checker << " " << c.why << ": exit " << r.exit_code << ", "
                                  << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.why << ": " << r.out;
    EXPECT_NE(r.out.find(c.reason_part), std::string::npos) << c.why << ": " << r.out;
  }
}

// A generator's argument list and what must happen: refused (exit 2, nothing on standard
// output, the fault naming `part` and a usage line on standard error) or written (exit 0).
struct GeneratorCase {
  std::vector<std::string> args;
  bool refused;
  std::string part = "";
};

inline void expect_generator(const std::string& generator,
                             const std::vector<GeneratorCase>& cases) {
  for (const auto& c : cases) {
    std::string line = generator;
    for (const auto& a : c.args) line += " " + a;
    const auto r = process::run({.program = process::bin_path(generator), .args = c.args});
    if (c.refused) {
      EXPECT_TRUE(r.exited(2)) << line << ": exit " << r.exit_code << ", " << r.err;
      EXPECT_EQ(r.out, "") << line;
      EXPECT_NE(r.err.find(c.part), std::string::npos) << line << ": " << r.err;
      EXPECT_NE(r.err.find("usage: " + generator + " "), std::string::npos)
          << line << ": " << r.err;
    } else {
      EXPECT_TRUE(r.exited(0)) << line << ": exit " << r.exit_code << ", " << r.err;
      EXPECT_FALSE(r.out.empty()) << line;
      EXPECT_EQ(r.err, "") << line;
    }
  }
}

}  // namespace judging_checks
