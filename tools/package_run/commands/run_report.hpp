// The main job's report of one task: the invalid tests, the table (a row per test, a column per
// solver, each cell the short verdict and the CPU seconds), then each solver against its
// expectation.
#pragma once

#include <filesystem>
#include <ostream>

#include "tools/package_run/commands/run.hpp"

// Prints the report. Returns false when a test is invalid, the reference fails on a valid test,
// a checker fails or a solver contradicts its expectation.
bool print_task_report(std::ostream& out, const Context& ctx, const TaskResults& results);
