// Stress testing of one solver: random tests from the task's generator, of growing size, run
// against the reference and judged by the checker, until one is judged other than accepted or
// the time is up. Pawns failures are then shrunk piece by piece while they still fail.
#pragma once

#include <filesystem>
#include <string>

#include "tools/package_run/judging.hpp"
#include "judging/task_file.hpp"

// Returns 1 when a failing test was found (saved as OUT_DIR/SOLVER-failure.in, in the layout the
// solver reads, and printed), 0 when none was found in the time given.
int stress(const Context& ctx, const TaskFile& task, const std::string& solver, double seconds,
           const std::filesystem::path& out_dir);
