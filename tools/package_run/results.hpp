// A task's results: every test validated, the reference run on each valid test, every shown
// solver run and judged against the reference's answer. Computes and returns; prints nothing
// but the progress line on a terminal.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "judging/recipe.hpp"
#include "tools/package_run/judging.hpp"
#include "tools/package_run/selection.hpp"

struct LoadedTest {
  RecipeEntry entry;
  std::string text;
  std::string invalid;  // the validator's reason, empty when valid
};

// Every test of the task, read and validated. Throws when a test cannot be read.
std::vector<LoadedTest> load_and_validate(const Context& ctx, int jobs, const TaskFile& task);

struct Cell {
  judge::Verdict verdict = judge::Verdict::not_run;
  double seconds = 0;
  std::string reason;  // the checker's line, or how a solver crashed
};

struct TaskResults {
  TaskFile task;
  std::vector<SolverEntry> solvers;      // the table's columns
  std::vector<LoadedTest> tests;         // its rows
  std::vector<SolverRun> reference;      // per row; a row whose reference failed is not judged
  std::vector<std::vector<Cell>> cells;  // [row][column]
};

TaskResults compute_task(const Context& ctx, int jobs, const Selected& selected);

// The cells' short verdict names as a tab-separated table: "test" and the solvers' names, then
// a line per test. Returns false when the file cannot be written.
bool write_results_tsv(const std::filesystem::path& path, const TaskResults& results);
