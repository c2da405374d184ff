// The steps of judging one task, each a run of a built program in a fresh folder: make a test
// with its generator, validate it, convert it to the layout a solver reads, run a solver on it
// under the task's CPU-time limit, and judge the solver's answer with the task's checker
// against the reference answer.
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
#include "tools/package_run/context.hpp"

// Throws std::runtime_error when the program is not built.
std::string program_path(const Context& ctx, const std::string& name);

// The verdict of a finished run under a limit of `limit` CPU seconds and `memory` bytes, before
// any checker: accepted, too_slow, memory_limit or crashed, and what it went past or how it
// crashed. Over the memory limit comes first: a judge stops such a run as soon as it gets there.
judge::Verdict verdict_of_run(const process::Result& r, double limit, std::uint64_t memory,
                              std::string& detail);

// A peak memory as the tables show it, in whole MiB rounded up ("3M").
std::string memory_text(std::uint64_t bytes);

// The test in another layout of the task, through the task's convert program. Throws
// std::runtime_error (with the program's reason) when it has no form in that layout.
std::string convert_layout(const Context& ctx, const TaskFile& task, const std::string& text,
                           const std::string& from, const std::string& to);

// Standard output of a generator command (program and arguments); throws on failure.
std::string generate_test(const Context& ctx, const std::vector<std::string>& command);

// Empty when the task's validator accepts the test, else its reason. lax: the test pins a
// solver's tolerated quirk (an unexported test), and faces the task's lax validator when the
// task file names one.
std::string validate_test(const Context& ctx, const TaskFile& task, const std::string& layout,
                          const std::string& text, bool lax = false);

struct SolverRun {
  judge::Verdict verdict = judge::Verdict::accepted;  // accepted, too_slow, memory_limit or
                                                      // crashed: before the checker
  double seconds = 0;                                 // CPU time
  std::uint64_t memory = 0;                           // peak resident memory, bytes
  std::string answer;                                 // the output file (or standard output)
  std::string detail;  // for a run that did not finish: which limit, or how it crashed
  std::map<std::string, std::string> files;  // every file left in its folder, by name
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

// The checker's verdict and its line, the same type the checkers return.
using Judgement = judge::Judgement;

// Runs the checker on (input in `layout`, output, answer).
Judgement check_answer(const Context& ctx, const TaskFile& task, const std::string& layout,
                       const std::string& input, const std::string& output,
                       const std::string& answer);
