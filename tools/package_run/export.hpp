// ./package export: every task's contest problems, each as a folder in the open problem package
// format of contest systems (version 2025-09) and a zip of it beside it, and the check of such a
// folder by the format's rules alone, from its files. The sources of a problem are named in the
// task file ("export NAME UUID [LAYOUT]") and kept in tasks/<task>/export/NAME/: statement.tex,
// "programs" (the input validator, the output validator if any, and each submission's folder),
// and submissions.yaml where the folders alone do not say enough. Linear in the tests, plus a
// run of the reference per test (export) or of every submission per test (check).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/package_run/steps.hpp"

// Writes DIR/NAME/ and DIR/NAME.zip for every problem of the tasks; only those paths under DIR
// are touched (an earlier export of the same problem is replaced). Returns the problem folders.
// Throws std::runtime_error when a source is missing or the reference fails on a test.
std::vector<std::filesystem::path> export_problems(const Context& ctx,
                                                   const std::vector<TaskFile>& tasks,
                                                   const std::filesystem::path& out_dir,
                                                   std::ostream& log);

struct ExportCheckOptions {
  int jobs = 2;  // programs compiled and run at once
  std::string compiler = "c++";
  std::vector<std::string> flags = {"-std=c++17", "-O2"};
};

// Checks an exported problem folder (and NAME.zip beside it, when there is one) from its files
// alone: names, text files, problem.yaml, every program compiled, every input validator on
// every test, every submission on every test under a CPU limit of the problem's time limit,
// judged by the exported output validator (or the default comparison of tokens), each held to
// its folder and submissions.yaml. Prints what it finds and the timing margins; returns whether
// everything held.
bool check_exported_problem(const std::filesystem::path& problem, const ExportCheckOptions& options,
                            std::ostream& report);

// ./package export [TASK ...] [--out DIR] [--check]: exports the problems of the named tasks (all
// by default) into out_dir and, with check, checks each. Returns the exit code: 0, or 1 when a
// check failed.
int export_command(const Context& ctx, const std::vector<std::string>& words,
                   const std::filesystem::path& out_dir, bool check, int jobs, std::ostream& out);
