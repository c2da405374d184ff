/*
 * Runs the generator, validator, solver and checker of a task as separate processes and turns
 * their exit state and output into texts and marks. Each step finds its program through
 * program_path, fills a process::Run and reads the result. A test text goes from generate_test
 * through validate_test and, where a solver reads another layout, convert_layout, into run_solver,
 * whose answer check_answer then judges. run_solver can start the solver through this same
 * executable, which enters exec_with_cpu_limit and replaces itself with the solver.
 */
#include "tools/package_run/judging.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "tasks/pawns/check/pawns_board.hpp"
#include "judging/judge.hpp"

namespace fs = std::filesystem;

namespace {

// Generators, validators and checkers are quick; this only stops one that hangs.
constexpr double tool_timeout_seconds = 60;

// Without a line end, find gives npos and the whole text is the line. A CR before the LF is
// dropped too.
std::string first_line(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

std::string program_path(const Context& ctx, const std::string& name) {
  const fs::path path = ctx.bin / name;
  if (!fs::is_regular_file(path)) throw std::runtime_error("program " + name + " is not built (no " + path.string() + ")");
  return path.string();
}

std::string convert_layout(const std::string& text, const std::string& from, const std::string& to) {
  // Equal layouts return the text unparsed, so a malformed test passes through here unnoticed.
  if (from == to) return text;
  // The pawns task is the one task with two layouts.
  const auto source = pawns::layout_from_name(from), target = pawns::layout_from_name(to);
  if (!source || !target) throw std::runtime_error("no conversion from layout " + from + " to " + to);
  std::string why;
  const auto test = pawns::parse_test(text, *source, why);
  if (!test) throw std::runtime_error("not a test in the " + from + " layout: " + why);
  // The three-number form can only hold boards whose pawns fill row 1, so other boards are refused
  // before anything is written.
  if (*target == pawns::Layout::three && !pawns::fills_first_row(*test))
    throw std::runtime_error("the pawns do not fill row 1, so the test has no three-number form");
  return pawns::write_test(*test, *target);
}

std::string generate_test(const Context& ctx, const std::vector<std::string>& command) {
  // at(0) throws on an empty command, which also guards command.begin() + 1 below.
  process::Run request{.program = program_path(ctx, command.at(0)), .timeout_seconds = tool_timeout_seconds};
  request.args.assign(command.begin() + 1, command.end());
  const auto r = process::run(request);
  if (!r.exited(0)) {
    std::string line;
    for (const auto& word : command) line += (line.empty() ? "" : " ") + word;
    throw std::runtime_error("generator '" + line + "' failed (exit " + std::to_string(r.exit_code) + "): " + first_line(r.err));
  }
  return r.out;
}

std::string validate_test(const Context& ctx, const TaskFile& task, const std::string& layout, const std::string& text) {
  if (task.validator.empty()) return "";
  process::Run request{.program = program_path(ctx, task.validator), .stdin_data = text,
                      .timeout_seconds = tool_timeout_seconds};
  if (!layout.empty()) request.args = {"--layout", layout};
  const auto r = process::run(request);
  if (r.exited(0)) return "";
  // An empty result means accepted, so a validator that rejects without printing anything still
  // needs a text of its own.
  const std::string why = first_line(r.out);
  return why.empty() ? "rejected without a reason (exit " + std::to_string(r.exit_code) + ")" : why;
}

const char* mark_code(Mark mark) {
  switch (mark) {
    case Mark::ok: return "OK";
    case Mark::wrong_answer: return "WA";
    case Mark::presentation_error: return "PE";
    case Mark::too_slow: return "TL";
    case Mark::crashed: return "RE";
    case Mark::checker_failure: return "CF";
    case Mark::not_run: return "--";
  }
  // Reached only by a value outside the enumerators, since the switch returns for each of them.
  return "?";
}

std::optional<Outcome> outcome_of(Mark mark) {
  switch (mark) {
    case Mark::ok: return Outcome::accepted;
    case Mark::wrong_answer: return Outcome::wrong_answer;
    case Mark::presentation_error: return Outcome::presentation_error;
    case Mark::too_slow: return Outcome::too_slow;
    case Mark::crashed: return Outcome::crashed;
    // A Mark added later lands here without a compiler warning and gives no outcome until it gets
    // its own case.
    default: return std::nullopt;
  }
}

int exec_with_cpu_limit(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "package_run: --exec-with-cpu-limit SECONDS PROGRAM [ARGS...]\n";
    return 2;
  }
  const double seconds = std::atof(argv[2]);
  // RLIMIT_CPU counts whole seconds, and the limit is at least 1: 0.4 gives 1, and 2.5 gives 3
  // with a hard limit of 4. Text that is not a number reads as 0 and so also gives 1.
  const auto soft = static_cast<rlim_t>(std::ceil(seconds > 1 ? seconds : 1));
  const rlimit limit{soft, soft + 1};  // SIGXCPU at the soft limit, SIGKILL a second later
  if (setrlimit(RLIMIT_CPU, &limit) != 0) {
    std::cerr << "package_run: setrlimit: " << std::strerror(errno) << "\n";
    return 2;
  }
  // The limit survives execv, and argv + 3 is already a null-terminated argument list that starts
  // with the program's own name. The lines after it run only when execv fails.
  execv(argv[3], argv + 3);
  std::cerr << "package_run: cannot run " << argv[3] << ": " << std::strerror(errno) << "\n";
  return 127;
}

// Gives the mark before any checker has run: ok only says that the solver ended normally within
// its limit. A time limit of 1.5 with time_scale 2 allows 3 CPU seconds and 7 seconds of wall
// clock.
SolverRun run_solver(const Context& ctx, const TaskFile& task, const std::string& solver, const std::string& input) {
  const double limit = task.time_limit * ctx.time_scale;
  // The verdict goes by CPU time. The kernel stops a solver soon after its limit; the wall
  // clock stops one that waits without using CPU, with room for a busy machine.
  process::Run request{.program = program_path(ctx, solver), .timeout_seconds = 2 * limit + 1};
  if (!ctx.self.empty()) {
    // The solver's path is copied into the arguments before the next line overwrites
    // request.program.
    request.args = {"--exec-with-cpu-limit", std::to_string(limit), request.program};
    request.program = ctx.self.string();
  }
  if (task.input == "stdin") request.stdin_data = input;
  else request.files[task.input] = input;
  const auto r = process::run(request);
  SolverRun run;
  run.seconds = r.cpu_seconds;
  // Tested before the crash case, because a solver stopped for its time also ends by a signal.
  // Comparing cpu_seconds is needed as well: with a limit of 2.5 the kernel waits until 3, so a
  // solver that finishes at 2.8 is caught only here.
  if (r.timed_out || r.cpu_seconds > limit || r.signal == SIGXCPU) {
    run.mark = Mark::too_slow;
  } else if (r.signal != 0 || r.exit_code != 0) {
    run.mark = Mark::crashed;
    run.detail = r.signal != 0 ? "signal " + std::to_string(r.signal) : "exit code " + std::to_string(r.exit_code);
  }
  // The answer is kept whatever the mark. If the expected output file was not made, it stays
  // empty.
  if (task.output == "stdout") run.answer = r.out;
  else if (const auto found = r.files.find(task.output); found != r.files.end()) run.answer = found->second;
  return run;
}

// output is the solver's text and answer the reference. With a checker, exit codes 0, 1 and 2 mean
// ok, wrong answer and presentation error; any other ending counts against the checker, not the
// solver.
Judgement check_answer(const Context& ctx, const TaskFile& task, const std::string& layout, const std::string& input,
                       const std::string& output, const std::string& answer) {
  if (task.checker.empty()) {  // a task without a checker wants the reference's bytes
    Judgement j;
    const auto verdict = judge::compare_exact(output, answer, j.reason);
    j.mark = verdict == judge::Verdict::accepted ? Mark::ok : verdict == judge::Verdict::wrong_answer ? Mark::wrong_answer : Mark::presentation_error;
    return j;
  }
  process::Run request{.program = program_path(ctx, task.checker),
                      .files = {{"input", input}, {"output", output}, {"answer", answer}},
                      .timeout_seconds = tool_timeout_seconds};
  if (!layout.empty()) request.args = {"--layout", layout};
  // The checker gets file names, not contents, in this fixed order after the optional layout; they
  // match the keys of request.files.
  request.args.insert(request.args.end(), {"input", "output", "answer"});
  const auto r = process::run(request);
  Judgement j{.reason = first_line(r.out)};
  // A signal or timeout is ruled out first, so the exit code is read only when the checker ended
  // by itself.
  if (r.signal != 0 || r.timed_out) j.mark = Mark::checker_failure;
  else if (r.exit_code == 0) j.mark = Mark::ok;
  else if (r.exit_code == 1) j.mark = Mark::wrong_answer;
  else if (r.exit_code == 2) j.mark = Mark::presentation_error;
  else j.mark = Mark::checker_failure;
  return j;
}
