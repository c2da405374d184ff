// ./package export: every task's contest problems, each as a folder in the open problem package
// format of contest systems (version 2025-09, or the form a judge takes: DOMjudge's, or the
// legacy form for Kattis), a zip of it and the statement's PDF beside it, and the check of such
// a folder by its form's rules alone, from its files. The sources of a problem are named in the
// task file ("export NAME UUID [LAYOUT]", with its limits and "about" lines) and kept in
// tasks/<task>/export/NAME/: statement.tex and "programs" (the input validator, the output
// validator if any, its arguments, and programs beyond the task's solvers that go into a
// submission folder). The task's solvers that read the problem's layout are its submissions,
// each in the folder its expectation in the task file names. Linear in the tests, plus a run of
// the validators and the reference per test (export) or of every submission per test (check).
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/package_run/engine/engine.hpp"

// The form of each problem folder and its zip.
enum class ExportForm {
  package,   // the format's 2025-09 form; the problem's folder is the zip's one top entry
  domjudge,  // 2025-09 with what DOMjudge's import reads (problem.pdf, problem.yaml's
             // validator_flags, NAME.desc); the problem's files at the zip's root
  kattis,    // the legacy form, as Kattis installs it; the folder is the zip's top entry
};

// A fault of the package that stops the export with exit code 1: a test the problem's input
// validator rejects (InvalidTest), an accepted submission that is not accepted when it is timed.
struct PackageFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct InvalidTest : PackageFault {
  using PackageFault::PackageFault;
};

// Writes DIR/NAME/, DIR/NAME.zip and DIR/NAME.pdf for every problem of the tasks, each whole or not
// at all, and replaces them only when an earlier export made them (DIR/.export-manifest). Returns
// the problem folders. Throws ExportRefused (see export/files.hpp) for a folder it does not own,
// InvalidTest for a test the problem's validator rejects, UsageError when a source is missing
// and ToolFailure when the reference fails on a test.
std::vector<std::filesystem::path> export_problems(const Context& ctx,
                                                   const std::vector<TaskFile>& tasks,
                                                   const std::filesystem::path& out_dir,
                                                   ExportForm form, int jobs, std::ostream& log);

struct ExportCheckOptions {
  ExportForm form = ExportForm::package;  // whose rules the folder is held to
  int jobs = 2;                           // programs compiled and run at once
  std::string compiler = "c++";
  std::vector<std::string> flags = {"-std=c++17", "-O2"};
  std::vector<std::string> generator_flags = {"-std=c++20", "-O2"};
  std::filesystem::path compile_cache;  // binaries kept between runs (none when empty)
  // The context whose cache of judged runs keeps the submissions' outcomes (none when null).
  const Context* judged = nullptr;
};

// A problem's timing margins, from the check's own runs: the slowest accepted run against the
// limit over the safety factor, the fastest too-slow submission (its slowest run) against the
// limit times the too-slow factor.
struct TimingMargins {
  std::string problem;
  double limit = 0;         // seconds; in the legacy form the one the judge derives
  double ac_factor = 2;     // an accepted run within limit / ac_factor
  double tle_factor = 1.5;  // a too-slow submission beyond limit * tle_factor
  double slowest_accepted = 0;
  std::string slowest_accepted_run;  // "accepted/x.cpp on secret/05"
  bool has_too_slow = false;         // a time_limit_exceeded submission was run
  double fastest_too_slow = 0;
  bool too_slow_stopped = false;  // stopped at its cap: it would have run longer
  std::string fastest_too_slow_run;
  std::uint64_t peak_accepted_memory = 0;  // bytes: the largest peak of an accepted run
  int memory_limit = 0;                    // MiB, limits.memory; 0: not stated
  bool holds() const;
};

// The margins of every checked problem, one line each, under a heading.
void print_timing_table(const std::vector<TimingMargins>& rows, std::ostream& out);

// Checks an exported problem folder (and NAME.zip and NAME.pdf beside it, when there are) from
// its files alone by its form's rules, phase by phase: files, form, metadata, tests, compile,
// validate, judge, expectations, timing, generators, zip. Every phase runs and reports what it
// finds, whatever an earlier one found (what did not compile is left out of the later phases).
// Returns whether everything held; timing, when given, gets the problem's margins.
bool check_exported_problem(const std::filesystem::path& problem, const ExportCheckOptions& options,
                            std::ostream& report, TimingMargins* timing = nullptr);

// ./package export [TASK ...] [--out DIR] [--for domjudge|kattis] [--check]: exports the
// problems of the named tasks (all by default) into out_dir and, with check, checks each and
// prints the table of timing margins. Returns the exit code: 0; 1 when a test is invalid or a
// check failed; 2 when the folder is refused.
int export_command(const Context& ctx, const std::vector<std::string>& words,
                   const std::filesystem::path& out_dir, ExportForm form, bool check, int jobs,
                   std::ostream& out, std::ostream& err);
