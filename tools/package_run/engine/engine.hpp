// The engine: every protocol of the programs the tool runs, each in one place, and each a run of
// a built program in a fresh folder. Make a test with its generator, validate it (and report its
// bounds), convert it to the layout a solver reads, run a solver on it under the task's limits,
// judge the answer with the task's checker against the reference answer, draw a test; and the
// judges' own protocols, their input and output validators (exit 42 and 43, the feedback
// folder), as the export ships them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "driver/process.hpp"
#include "driver/task_file.hpp"
#include "judging/judgement.hpp"
#include "judging/verdict.hpp"
#include "tools/package_run/engine/context.hpp"
#include "tools/package_run/engine/test_result.hpp"

// Throws ToolFailure when the program is not built.
std::string program_path(const Context& ctx, const std::string& name);

// How a solver's run ended, before any checker reads its answer.
enum class Ending {
  finished,      // exited with code 0 within the limits: its answer is for the checker to judge
  too_slow,      // past the CPU-time limit (or the wall clock's)
  memory_limit,  // its peak memory past the task's memory limit
  crashed,       // a signal, an exit code other than 0, output past its limit, or no start
};

// The one rule of the limits, for every run of a solver: how the run R ended under a limit of
// LIMIT CPU seconds and MEMORY bytes (0: none), and in DETAIL what it went past or how it
// crashed. Over the memory limit comes first: a judge stops such a run as soon as it gets there.
Ending ending_of_run(const process::Result& r, double limit, std::uint64_t memory,
                     std::string& detail);

// The verdict of a run that did not finish; throws std::logic_error for a finished one, whose
// verdict only its checker gives.
judge::Verdict verdict_of(Ending ending);

// The wall-clock limit of a run held to CPU_SECONDS of CPU time, the one rule for every run of a
// solver or a submission: twice the CPU time and a second. The verdict goes by CPU time; the wall
// clock stops a program that waits without using CPU.
double wall_clock_limit(double cpu_seconds);

// The task's CPU-time limit in seconds, scaled for the build (--time-scale).
double time_limit(const Context& ctx, const TaskFile& task);

// A peak memory as the tables show it, in whole MiB rounded up ("3M").
std::string memory_text(std::uint64_t bytes);

// The test in another layout of the task, through the task's convert program. Throws
// ToolFailure (with the program's reason) when it has no form in that layout.
std::string convert_layout(const Context& ctx, const TaskFile& task, const std::string& text,
                           const std::string& from, const std::string& to);

// Standard output of a generator command (program and arguments); throws on failure.
std::string generate_test(const Context& ctx, const std::vector<std::string>& command);

// Empty when the task's validator accepts the test, else its reason. lax: the test pins a
// solver's tolerated quirk (an unexported test), and faces the task's lax validator when the
// task file names one.
std::string validate_test(const Context& ctx, const TaskFile& task, const std::string& layout,
                          const std::string& text, bool lax = false);

// The task's validator run with --limits on a test: for a valid test, its lines
// "NAME LOW HIGH MIN MAX", one per bound it checks (the bound's range, the smallest and largest
// value the test holds); else the reason the test is invalid. Throws when the task names no
// validator.
struct BoundsReport {
  std::string invalid;  // empty: valid
  std::string lines;
};
BoundsReport validator_bounds(const Context& ctx, const TaskFile& task, const std::string& layout,
                              const std::string& text);

struct SolverRun {
  Ending ending = Ending::finished;
  double seconds = 0;        // CPU time
  std::uint64_t memory = 0;  // peak resident memory, bytes
  std::string answer;        // the output file (or standard output)
  std::string detail;        // for a run that did not finish: which limit, or how it crashed
  std::map<std::string, std::string> files;  // every file left in its folder, by name
  // False when the program could not be started or its folder read back: nothing was measured,
  // so the cache of judged runs keeps no outcome of it.
  bool measured = true;
  bool finished() const { return ending == Ending::finished; }
};

SolverRun run_solver(const Context& ctx, const TaskFile& task, const std::string& solver,
                     const std::string& input);

// The same for the program at PATH (a solver built elsewhere), with EXTRA files written into
// its folder beside the input. Every solver runs in the sandbox, under the task's CPU-time and
// memory limits; with OUTPUT_LIMIT (bytes, 0: the runner's own limit) a program that writes a
// file, its answer included, past that size is stopped and counts as crashed.
SolverRun run_solver_at(const Context& ctx, const TaskFile& task, const std::string& path,
                        const std::string& input,
                        const std::map<std::string, std::string>& extra = {},
                        std::uint64_t output_limit = 0);

// The reference's run on a test, its answer included: taken from the cache of judged runs
// (engine/judged_cache.hpp) when the program, the input, the file names and the limits are those of
// a kept run; else run and kept. Its `files` are not kept, so a run from the cache has none.
SolverRun reference_run(const Context& ctx, const TaskFile& task, const std::string& solver,
                        const std::string& input);

// How a program of the package runs on a test beyond the task's rules: files written beside its
// input, a smaller limit of output, and whether an answer byte for byte the reference's passes
// without the checker (when the checker is known to accept the reference's own answer).
struct RunSettings {
  std::map<std::string, std::string> extra;
  std::uint64_t output_limit = 0;  // bytes; 0: the runner's own
  bool identical_passes = false;
};

// The one judging step with its cache: the solver (by name: a wrong solution of the catalog reads
// standard input and writes standard output) or the program at PATH run on INPUT in LAYOUT and
// judged against the reference's ANSWER, as judge_run judges it. The outcome (verdict, reason,
// CPU time, peak memory) is taken from the cache of judged runs when everything that decides it
// is that of a kept one (the program's bytes, the input, the file names, the limits, the
// checker's bytes and options, the answer, the settings); else it is measured and kept.
TestResult judge_solver(const Context& ctx, const TaskFile& task, const std::string& solver,
                        const std::string& layout, const std::string& input,
                        const std::string& answer, const RunSettings& settings = {});
TestResult judge_program(const Context& ctx, const TaskFile& task, const std::string& path,
                         const std::string& layout, const std::string& input,
                         const std::string& answer, const RunSettings& settings = {});

// The verdict of a run already measured, by the same rules, with its CPU time and memory.
TestResult judge_measured(const Context& ctx, const TaskFile& task, const std::string& layout,
                          const std::string& input, const SolverRun& run, const std::string& answer,
                          const RunSettings& settings = {});

// The task as a wrong solution of the catalog is run: on standard input and output.
TaskFile as_run_by(const TaskFile& task, const std::string& solver);

// The checker's verdict and its line, the same type the checkers return.
using Judgement = judge::Judgement;

// Runs the checker on (input in `layout`, output, answer).
Judgement check_answer(const Context& ctx, const TaskFile& task, const std::string& layout,
                       const std::string& input, const std::string& output,
                       const std::string& answer);

// The one judging step of a solver's run on INPUT (in LAYOUT) against the reference's ANSWER:
// a run that did not finish gets the verdict of how it ended and its detail; a finished one,
// the checker's verdict and line.
Judgement judge_run(const Context& ctx, const TaskFile& task, const std::string& layout,
                    const std::string& input, const SolverRun& run, const std::string& answer);

// The first line of a program's output or error, without its line end, for a message.
std::string first_line(const std::string& text);

// A test drawn with its answer: the SVG, or why there is none.
struct Picture {
  std::string svg;      // empty when not drawn
  std::string failure;  // why not: "DRAW failed (exit code 1): its first line of error"
};

// The task's drawing program (its file must name one) on the test in `layout` (empty: the
// task's only layout) and its answer, as files "test" and "answer": "DRAW [--layout LAYOUT]
// test answer" writes the SVG to standard output. A run that fails or writes nothing is a
// failure; a program that is not built throws.
Picture draw_picture(const Context& ctx, const TaskFile& task, const std::string& layout,
                     const std::string& test, const std::string& answer);

// A judge's input validator (the program at `path`) on the input, on standard input: exit code
// 42 accepts it.
struct InputValidation {
  bool accepted = false;
  int exit_code = -1;
  std::string output;  // the first line of its standard output
  std::string reason;  // that line, else the first of its error, else how it ended
};
InputValidation run_input_validator(const std::string& path, const std::string& input);

// Empty when the validator accepts the input, else its reason.
std::string judge_validator_rejection(const std::string& path, const std::string& input);

// A judge's output validator (the program at PATH) on a run's OUTPUT, on standard input:
// "PATH input answer feedback/ [ARGS]" with the test's INPUT and ANSWER as files. Exit 42 accepts,
// 43 rejects; the first line of feedback/judgemessage.txt is its message. Any other end is a
// failure of the validator: checker_failure, with how it ended in `ended`.
struct OutputValidation {
  judge::Verdict verdict = judge::Verdict::checker_failure;
  std::string message;  // the first line of its judgemessage.txt
  std::string ended;    // for a failure: "exit N" and the start of its standard error
};
OutputValidation run_output_validator(const std::string& path, const std::string& input,
                                      const std::string& answer, const std::string& output,
                                      const std::vector<std::string>& args);
