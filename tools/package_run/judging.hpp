// The steps of judging one task, each a run of a built program in a fresh folder: make a test
// with its generator, validate it, run a solver on it (in the layout the solver reads), and
// judge the solver's answer with the task's checker against the reference answer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "judging/process.hpp"
#include "judging/task_file.hpp"

struct Context {
  std::filesystem::path root;  // the package's folder
  std::filesystem::path bin;   // where the built programs are
  std::filesystem::path build; // the build folder (for the compile database)
  double time_scale = 1;       // multiplies every time limit (slow builds, e.g. sanitizers)
  // package_run itself, which can start a solver under a CPU-time limit (see
  // exec_with_cpu_limit); empty: solvers run without one, stopped only by the wall clock.
  std::filesystem::path self;
};

// "package_run --exec-with-cpu-limit SECONDS PROGRAM": sets the CPU-time limit of the process
// (whole seconds, rounded up) and becomes PROGRAM, so a solver that runs too long is stopped
// by the kernel after its CPU time, however busy the machine. Returns only on failure.
int exec_with_cpu_limit(int argc, char** argv);

// Throws std::runtime_error when the program is not built.
std::string program_path(const Context& ctx, const std::string& name);

// The test in another layout of the task. Throws std::runtime_error when it cannot be written
// in that layout.
std::string convert_layout(const std::string& text, const std::string& from, const std::string& to);

// Standard output of a generator command (program and arguments); throws on failure.
std::string generate_test(const Context& ctx, const std::vector<std::string>& command);

// Empty when the task's validator accepts the test, else its reason.
std::string validate_test(const Context& ctx, const TaskFile& task, const std::string& layout, const std::string& text);

// What a cell of the table says.
enum class Mark { ok, wrong_answer, presentation_error, too_slow, crashed, checker_failure, not_run };

const char* mark_code(Mark mark);            // "OK", "WA", ...
std::optional<Outcome> outcome_of(Mark mark);  // nullopt for checker failures and tests not run

struct SolverRun {
  Mark mark = Mark::ok;  // ok, too_slow or crashed, before the checker
  double seconds = 0;    // CPU time
  std::string answer;    // the output file (or standard output)
  std::string detail;    // for a crash: exit code or signal
};

SolverRun run_solver(const Context& ctx, const TaskFile& task, const std::string& solver, const std::string& input);

struct Judgement {
  Mark mark = Mark::ok;
  std::string reason;  // the checker's line
};

// Runs the checker on (input in `layout`, output, answer).
Judgement check_answer(const Context& ctx, const TaskFile& task, const std::string& layout, const std::string& input,
                       const std::string& output, const std::string& answer);
