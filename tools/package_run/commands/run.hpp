// ./package run [--check-generated] [TASK|SOLVER ...]: the stale generated tests rebuilt, then
// for each selected task every test validated, the reference run on each valid test, every shown
// solver run and judged against the reference's answer; a table per task, each solver against
// its expectation, and the verdicts recorded in BUILD/results/<task>.tsv.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/package_run/commands/validate.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/engine/recorded_run.hpp"
#include "tools/package_run/engine/selection.hpp"
#include "tools/package_run/engine/test_result.hpp"

struct TaskResults {
  TaskFile task;
  std::vector<SolverEntry> solvers;  // the table's columns
  std::vector<LoadedTest> tests;     // its rows
  std::vector<SolverRun> reference;  // per row; a row whose reference failed is not judged
  std::vector<std::vector<TestResult>> cells;  // [row][column]
};

// Computes and returns; prints nothing but the progress line on a terminal. BEFORE, the task's
// last recorded run, names the test to try first for each wrong solution of the catalog.
TaskResults compute_task(const Context& ctx, const Selected& selected,
                         const std::optional<RecordedRun>& before = std::nullopt);

// The cells as the results file records them: the short verdict name, then the peak memory of a
// run ("OK 3M").
RecordedRun recorded(const TaskResults& results);

struct RunOptions {
  bool check_generated = false;    // a generated test that differs from its recipe fails the run
  std::vector<std::string> words;  // tasks or solvers (Words::tasks_or_solvers)
};

// 0 when every solver meets its expectation, else 1. Each task's verdicts are merged into
// BUILD/results/<task>.tsv, which is written whole.
int run_command(const Context& ctx, const RunOptions& options);
