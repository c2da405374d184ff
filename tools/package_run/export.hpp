// ./package export: every task's contest problems, each as a folder in the open problem package
// format of contest systems (version 2025-09) and a zip of it beside it, and the check of such a
// folder by the format's rules alone, from its files. The sources of a problem are named in the
// task file ("export NAME UUID [LAYOUT]", with its limits and "about" lines) and kept in
// tasks/<task>/export/NAME/: statement.tex and "programs" (the input validator, the output
// validator if any, its arguments, and programs beyond the task's solvers that go into a
// submission folder). The task's solvers that read the problem's layout are its submissions,
// each in the folder its expectation in the task file names. Linear in the tests, plus a run of
// the validators and the reference per test (export) or of every submission per test (check).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/package_run/steps.hpp"

// The form of the zip beside each problem folder.
enum class ZipForm {
  package,   // the problem's folder as the zip's one top entry (the format's own form)
  domjudge,  // the problem's files at the zip's root, with the statement as problem.pdf
};

// A test the problem's input validator rejects: the export stops with exit code 1.
struct InvalidTest : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes DIR/NAME/ and DIR/NAME.zip for every problem of the tasks, each whole or not at all,
// and replaces them only when an earlier export made them (DIR/.export-manifest). Returns the
// problem folders. Throws ExportRefused (see export_files.hpp) for a folder it does not own,
// InvalidTest for a test the problem's validator rejects, and std::runtime_error when a source
// is missing or the reference fails on a test.
std::vector<std::filesystem::path> export_problems(const Context& ctx,
                                                   const std::vector<TaskFile>& tasks,
                                                   const std::filesystem::path& out_dir,
                                                   ZipForm form, int jobs, std::ostream& log);

struct ExportCheckOptions {
  int jobs = 2;  // programs compiled and run at once
  std::string compiler = "c++";
  std::vector<std::string> flags = {"-std=c++17", "-O2"};
  std::vector<std::string> generator_flags = {"-std=c++20", "-O2"};
};

// Checks an exported problem folder (and NAME.zip beside it, when there is one) from its files
// alone, phase by phase: files, metadata, tests, compile, validate, judge, expectations, timing,
// generators, zip. Every phase runs and reports what it finds, whatever an earlier one found
// (what did not compile is left out of the later phases). Returns whether everything held.
bool check_exported_problem(const std::filesystem::path& problem, const ExportCheckOptions& options,
                            std::ostream& report);

// ./package export [TASK ...] [--out DIR] [--for domjudge] [--check]: exports the problems of
// the named tasks (all by default) into out_dir and, with check, checks each. Returns the exit
// code: 0; 1 when a test is invalid or a check failed; 2 when the folder is refused.
int export_command(const Context& ctx, const std::vector<std::string>& words,
                   const std::filesystem::path& out_dir, ZipForm form, bool check, int jobs,
                   std::ostream& out, std::ostream& err);
