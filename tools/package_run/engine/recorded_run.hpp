// The verdicts of the last run of a task, BUILD/results/<task>.tsv: a first line "test" and the
// solvers' names, then a line per test, its name and one cell per solver, all separated by tabs.
// A cell is the short verdict, the run's CPU seconds and its peak memory ("OK 0.25 3M"); a file
// of an older run holds the verdict and the memory ("OK 3M"), or the verdict alone. Run writes it
// (a run of some solvers keeps the others' columns); draw shows it beside each picture. Each cell
// is read into the verdict and memory and CPU time of a TestResult, and written back from them.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/package_run/engine/test_result.hpp"

struct RecordedRun {
  std::vector<std::string> solvers;
  std::vector<std::string> tests;                          // in the file's order
  std::map<std::string, std::vector<TestResult>> results;  // test name -> one per solver
};

// Empty when the file does not exist or does not start with "test". Lines whose number of
// fields differs from the first line's, or with a cell that is no verdict, are left out, each
// named in `warnings`.
std::optional<RecordedRun> read_recorded_run(const std::filesystem::path& path,
                                             std::vector<std::string>& warnings);

// The file's text.
std::string recorded_run_text(const RecordedRun& run);

// A cell as the pictures page shows it: "--" for a test not run, else the short verdict and,
// when known, a blank and the peak memory ("OK 3M"). The file also keeps the CPU seconds.
std::string recorded_cell(const TestResult& result);

// The fresh run's verdicts, with the recorded verdicts of the solvers it did not run kept: the
// columns are the solvers of `order` (the task file's) that either has, in that order; the rows
// are the fresh run's tests, and a kept column says "--" (not run) for a test it never saw.
RecordedRun merge_recorded_runs(const std::optional<RecordedRun>& recorded,
                                const RecordedRun& fresh, const std::vector<std::string>& order);
