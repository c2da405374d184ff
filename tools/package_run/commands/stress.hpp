// Stress testing of one solver: random tests from the task's stress generator, of growing size,
// run against the reference and judged by the checker, until one is judged other than accepted
// or the time is up. A failing test is then shrunk by making tests of smaller sizes (with
// further seeds) and keeping the smallest that still fails. Knows no task: the generator, its
// SEED and SIZE arguments and the layout converter all come from the task file.
#pragma once

#include <filesystem>
#include <string>

#include "driver/task_file.hpp"
#include "tools/package_run/engine/engine.hpp"

// What stress ends with: 0 no failing test found in the time given; 1 one found, saved as
// OUT_DIR/SOLVER-failure.in (in the layout the solver reads) and printed; 3 one found but it
// could not be saved (printed all the same).
inline constexpr int stress_not_saved = exit_failure;

int stress(const Context& ctx, const TaskFile& task, const std::string& solver, double seconds,
           const std::filesystem::path& out_dir);

struct StressOptions {
  std::string solver;
  double seconds = 10;              // how long to search
  std::filesystem::path out = ".";  // the folder for SOLVER-failure.in
};

// ./package stress SOLVER [--seconds S] [--out DIR]: stress on the solver's task.
int stress_command(const Context& ctx, const StressOptions& options);
