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
#include <optional>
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

// How a run ended, in words: the one place that says it, in the form of the message that
// prints it. Each form keeps the words its messages have always had.
enum class EndingForm {
  // A solver or submission under its limits, as ending_of_run decides how it ended: "peak memory
  // 70M past the limit of 64M", "stopped at the memory limit of 64M", "past the CPU-time limit",
  // "past the wall-clock limit", the runner's failure, "output past 1048576 bytes" (or "output
  // past the limit" when no output limit is given), "signal 9", "exit code 3" (with a note when
  // a process was refused at the process limit); empty for a run that finished.
  limited,
  // One of the package's own programs (a generator, validator, converter, checker): the runner's
  // failure, "past the wall-clock limit", "peak memory 70M past its limit", "output past the
  // limit", "signal 9", "exit 3".
  tool,
  // A drawing program: "timed out", "signal 9", "exit code 3".
  drawing,
  // A judge's input validator: "signal 9", "exit 3".
  status,
  // A program whose exit code alone is told: "exit 3".
  exit_code,
};

// The limits a limited run was held to, for its words.
struct EndingLimits {
  double seconds = 0;        // CPU seconds
  std::uint64_t memory = 0;  // bytes
  std::uint64_t output = 0;  // bytes a file may reach; 0: not told ("output past the limit")
};

std::string how_run_ended(const process::Result& r, EndingForm form,
                          const EndingLimits& limits = {});

// The one rule of the limits, for every run of a solver: how the run R ended under a limit of
// LIMITS (CPU seconds, memory bytes, 0: none), and in DETAIL what it went past or how it crashed,
// in the limited form of how_run_ended. Over the memory limit comes first: a judge stops such a
// run as soon as it gets there.
Ending ending_of_run(const process::Result& r, const EndingLimits& limits, std::string& detail);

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

// A test in the layout it was made or stored in and, through convert_layout, in any other layout
// the task reads: each layout converted once, on its first ask, and kept. One thread at a time.
class TestInLayouts {
 public:
  TestInLayouts(const Context& ctx, const TaskFile& task, std::string text, std::string layout);

  // The test in LAYOUT; throws as convert_layout does when it has no form in that layout.
  const std::string& in(const std::string& layout);
  // The test in a layout it is already in (its own, or one asked of `in`), for threads that
  // share it once its conversions are done; throws std::out_of_range for any other.
  const std::string& converted(const std::string& layout) const { return texts_.at(layout); }
  const std::string& layout() const { return layout_; }

 private:
  const Context* ctx_;
  const TaskFile* task_;
  std::string layout_;
  std::map<std::string, std::string> texts_;  // by layout
};

// The one run of a test generator: the program at PATH with ARGS, on INPUT as standard input
// when given (a stage of a pipeline after another), stopped after TIMEOUT seconds of wall time.
// Its standard output is the test. With CACHE, the run is taken from the cache of the package's
// own runs when kept, else run and kept (a generator gives the same bytes for the same words).
struct GeneratorRun {
  std::string path;
  std::vector<std::string> args;
  std::optional<std::string> input;
  double timeout = 60;
};
process::Result run_generator(const GeneratorRun& generator, const Context* cache);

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

// A program the engine runs on a test under the task's rules: the program at PATH, reading the
// test from the task's input file and writing its answer to the task's output file, or with
// STDIO on standard input and output (a wrong solution of the catalog, written as a judge runs
// it; the export's runs of the task's programs as a judge runs them).
struct JudgedProgram {
  std::string path;
  bool stdio = false;
  std::string reads(const TaskFile& task) const { return stdio ? "stdin" : task.input; }
  std::string writes(const TaskFile& task) const { return stdio ? "stdout" : task.output; }
};

// The task's solver of that name as it runs: a wrong solution of the catalog on standard input
// and output. Throws std::runtime_error when it is not built.
JudgedProgram solver_program(const Context& ctx, const TaskFile& task, const std::string& solver);

SolverRun run_solver(const Context& ctx, const TaskFile& task, const std::string& solver,
                     const std::string& input);

// The same for any program (a solver built elsewhere), with EXTRA files written into
// its folder beside the input. Every solver runs in the sandbox, under the task's CPU-time and
// memory limits; with OUTPUT_LIMIT (bytes, 0: the runner's own limit) a program that writes a
// file, its answer included, past that size is stopped and counts as crashed.
SolverRun run_solver_at(const Context& ctx, const TaskFile& task, const JudgedProgram& program,
                        const std::string& input,
                        const std::map<std::string, std::string>& extra = {},
                        std::uint64_t output_limit = 0);

// The reference's run on a test, its answer included: taken from the cache of judged runs
// (engine/judged_cache.hpp) when the program, the input, the file names and the limits are those of
// a kept run; else run and kept. Its `files` are not kept, so a run from the cache has none.
SolverRun reference_run(const Context& ctx, const TaskFile& task, const std::string& solver,
                        const std::string& input);
SolverRun reference_run(const Context& ctx, const TaskFile& task, const JudgedProgram& program,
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
// standard input and writes standard output) or a program run on INPUT in LAYOUT and
// judged against the reference's ANSWER, as judge_run judges it. The outcome (verdict, reason,
// CPU time, peak memory) is taken from the cache of judged runs when everything that decides it
// is that of a kept one (the program's bytes, the input, the file names, the limits, the
// checker's bytes and options, the answer, the settings); else it is measured and kept.
TestResult judge_solver(const Context& ctx, const TaskFile& task, const std::string& solver,
                        const std::string& layout, const std::string& input,
                        const std::string& answer, const RunSettings& settings = {});
TestResult judge_program(const Context& ctx, const TaskFile& task, const JudgedProgram& program,
                         const std::string& layout, const std::string& input,
                         const std::string& answer, const RunSettings& settings = {});

// The verdict of a run already measured, by the same rules, with its CPU time and memory.
TestResult judge_measured(const Context& ctx, const TaskFile& task, const std::string& layout,
                          const std::string& input, const SolverRun& run, const std::string& answer,
                          const RunSettings& settings = {});

// Whether a run of SECONDS CPU seconds went past a time limit of LIMIT CPU seconds: the one
// comparison behind every "too slow".
bool past_time_limit(double seconds, double limit);

// The verdict of a run judged JUDGED after SECONDS of CPU time, held to a time limit of LIMIT
// set after it ran (a judge that takes its limit from the accepted runs' times, which ran under
// a generous cap): past the limit it is too slow whatever its answer; within it, as judged.
judge::Verdict verdict_under_later_limit(judge::Verdict judged, double seconds, double limit);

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
// 43 rejects, with the first line of feedback/judgemessage.txt as the reason. Any other end is a
// failure of the validator: checker_failure, with how it ended as the reason ("exit N" and the
// start of its standard error).
Judgement run_output_validator(const std::string& path, const std::string& input,
                               const std::string& answer, const std::string& output,
                               const std::vector<std::string>& args);
