#include "tools/package_run/engine/engine.hpp"

#include <csignal>
#include <stdexcept>
#include <utility>

#include "driver/failure.hpp"
#include "judging/judge.hpp"
#include "tools/package_run/engine/judged_cache.hpp"

namespace fs = std::filesystem;

namespace {

// Generators, validators, converters and checkers are quick; this only stops one that hangs.
constexpr double tool_timeout_seconds = 60;

std::string joined(const std::vector<std::string>& words) {
  std::string line;
  for (const auto& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

// How a run of one of the package's own programs ended, when not with exit code 0 or 1.
std::string ended(const process::Result& r) {
  if (!r.failure.empty()) return r.failure;
  if (r.timed_out) return "past the wall-clock limit";
  if (r.memory_exceeded)
    return "peak memory " + memory_text(r.peak_memory_bytes) + " past its limit";
  if (r.output_exceeded) return "output past the limit";
  if (r.signal != 0) return "signal " + std::to_string(r.signal);
  return "exit " + std::to_string(r.exit_code);
}

// The parts of a run request that decide what a deterministic program does, for a key.
judged::Key request_key(const char* kind, const process::Run& request) {
  judged::Key key(kind);
  key.add_file("program", request.program);
  for (const auto& a : request.args) key.add("arg", a);
  for (const auto& [name, bytes] : request.files) key.add("file", name).add("bytes", bytes);
  key.add("stdin", request.stdin_data ? "given" : "none")
      .add("in", request.stdin_data.value_or(""));
  return key.add("wall", request.timeout_seconds)
      .add("cpu", request.cpu_limit_seconds)
      .add("fsize", static_cast<double>(request.file_size_limit_bytes))
      .add("memory", static_cast<double>(request.memory_limit_bytes))
      .add("processes", request.process_limit)
      .add("unprivileged", request.unprivileged ? "yes" : "no")
      .add("sandboxed", request.sandboxed ? "yes" : "no");
}

// A run of one of the package's own programs (a validator, a converter), which gives the same
// exit code and output for the same bytes: from the cache when kept, else run and kept when it
// ended with an exit code (a run stopped by a limit or a signal is not kept). A result from the
// cache has its exit code and both output streams, no files.
process::Result tool_run(const Context& ctx, const process::Run& request) {
  const judged::Key key = request_key("tool", request);
  if (const auto kept = judged::lookup(ctx, key)) {
    const auto code = kept->find("exit");
    if (code != kept->end() && kept->count("out") && kept->count("err")) {
      ++judged::counts().taken;
      process::Result r{.out = kept->at("out"), .err = kept->at("err")};
      r.exit_code = static_cast<int>(judged::number_of(*kept, "exit"));
      return r;
    }
  }
  ++judged::counts().measured;
  auto r = process::run(request);
  if (r.exited(r.exit_code))
    judged::keep(ctx, key, {{"exit", std::to_string(r.exit_code)}, {"out", r.out}, {"err", r.err}});
  return r;
}

}  // namespace

std::string program_path(const Context& ctx, const std::string& name) {
  const fs::path path = ctx.bin / name;
  if (!fs::is_regular_file(path))
    throw ToolFailure("program " + name + " is not built (no " + path.string() + ")");
  return path.string();
}

std::string convert_layout(const Context& ctx, const TaskFile& task, const std::string& text,
                           const std::string& from, const std::string& to) {
  if (from == to) return text;
  if (task.convert.empty())
    throw UsageError("task " + task.name + " names no convert program for layout " + to);
  const auto r = tool_run(ctx, {.program = program_path(ctx, task.convert),
                                .args = {from, to},
                                .stdin_data = text,
                                .timeout_seconds = tool_timeout_seconds});
  if (r.exited(0)) return r.out;
  const std::string why = first_line(r.exited(1) ? r.out : r.err);
  throw ToolFailure(task.convert + " " + from + " " + to + " failed" +
                    (r.exited(1) ? "" : " (" + ended(r) + ")") + ": " + why);
}

std::string generate_test(const Context& ctx, const std::vector<std::string>& command) {
  process::Run request{.program = program_path(ctx, command.at(0)),
                       .timeout_seconds = tool_timeout_seconds};
  request.args.assign(command.begin() + 1, command.end());
  const auto r = tool_run(ctx, request);
  if (!r.exited(0))
    throw ToolFailure("generator '" + joined(command) + "' failed (" + ended(r) +
                      "): " + first_line(r.err));
  return r.out;
}

namespace {

// The validator (program and its words) on TEXT in LAYOUT, with EXTRA words last: empty when it
// accepts the test, else its reason; ACCEPTED receives its standard output.
std::string run_validator(const Context& ctx, const std::vector<std::string>& validator,
                          const std::string& layout, const std::string& text,
                          const std::vector<std::string>& extra, std::string* accepted) {
  process::Run request{.program = program_path(ctx, validator.front()),
                       .args = {validator.begin() + 1, validator.end()},
                       .stdin_data = text,
                       .timeout_seconds = tool_timeout_seconds};
  if (!layout.empty()) request.args.insert(request.args.end(), {"--layout", layout});
  request.args.insert(request.args.end(), extra.begin(), extra.end());
  const auto r = tool_run(ctx, request);
  if (r.exited(0)) {
    if (accepted) *accepted = r.out;
    return "";
  }
  const std::string why = first_line(r.out);
  if (!r.exited(r.exit_code)) return "the validator failed (" + ended(r) + ")";
  return why.empty() ? "rejected without a reason (" + ended(r) + ")" : why;
}

}  // namespace

std::string validate_test(const Context& ctx, const TaskFile& task, const std::string& layout,
                          const std::string& text, bool lax) {
  std::vector<std::string> validator{task.validator};
  if (lax && !task.lax_validator.empty()) validator = task.lax_validator;
  if (validator.front().empty()) return "";
  return run_validator(ctx, validator, layout, text, {}, nullptr);
}

BoundsReport validator_bounds(const Context& ctx, const TaskFile& task, const std::string& layout,
                              const std::string& text) {
  if (task.validator.empty()) throw UsageError("task " + task.name + " names no validator");
  BoundsReport report;
  report.invalid = run_validator(ctx, {task.validator}, layout, text, {"--limits"}, &report.lines);
  return report;
}

TaskFile as_run_by(const TaskFile& task, const std::string& solver) {
  // A wrong solution of the catalog is written as a judge runs it, on standard input and output.
  TaskFile as_run = task;
  if (const SolverEntry* entry = task.solver(solver); entry && entry->wrong) {
    as_run.input = "stdin";
    as_run.output = "stdout";
  }
  return as_run;
}

SolverRun run_solver(const Context& ctx, const TaskFile& task, const std::string& solver,
                     const std::string& input) {
  return run_solver_at(ctx, as_run_by(task, solver), program_path(ctx, solver), input);
}

Ending ending_of_run(const process::Result& r, double limit, std::uint64_t memory,
                     std::string& detail) {
  if (r.memory_exceeded) {
    detail = r.peak_memory_bytes > memory ? "peak memory " + memory_text(r.peak_memory_bytes) +
                                                " past the limit of " + memory_text(memory)
                                          : "stopped at the memory limit of " + memory_text(memory);
    return Ending::memory_limit;
  }
  if (r.timed_out || r.cpu_seconds > limit || r.signal == SIGXCPU) {
    detail = r.timed_out ? "past the wall-clock limit" : "past the CPU-time limit";
    return Ending::too_slow;
  }
  if (!r.failure.empty()) {
    detail = r.failure;
    return Ending::crashed;
  }
  if (r.output_exceeded || r.signal == SIGXFSZ) {
    detail = "output past the limit";
    return Ending::crashed;
  }
  if (r.signal != 0 || r.exit_code != 0) {
    detail = r.signal != 0 ? "signal " + std::to_string(r.signal)
                           : "exit code " + std::to_string(r.exit_code);
    if (r.processes_refused) detail += " (a process was refused at the run's process limit)";
    return Ending::crashed;
  }
  return Ending::finished;
}

judge::Verdict verdict_of(Ending ending) {
  switch (ending) {
    case Ending::too_slow:
      return judge::Verdict::too_slow;
    case Ending::memory_limit:
      return judge::Verdict::memory_limit;
    case Ending::crashed:
      return judge::Verdict::crashed;
    case Ending::finished:
      break;
  }
  throw std::logic_error("a finished run has no verdict before its checker's");
}

double wall_clock_limit(double cpu_seconds) {
  return 2 * cpu_seconds + 1;
}

double time_limit(const Context& ctx, const TaskFile& task) {
  return task.time_limit * ctx.time_scale;
}

std::string memory_text(std::uint64_t bytes) {
  return std::to_string((bytes + process::mebibyte - 1) / process::mebibyte) + "M";
}

SolverRun run_solver_at(const Context& ctx, const TaskFile& task, const std::string& path,
                        const std::string& input, const std::map<std::string, std::string>& extra,
                        std::uint64_t output_limit) {
  const double limit = time_limit(ctx, task);
  // The verdict goes by CPU time. The kernel stops a solver soon after its limit, however busy
  // the machine; the wall clock (wall_clock_limit) stops one that waits without using CPU.
  process::Run request{.program = path,
                       .files = extra,
                       .timeout_seconds = wall_clock_limit(limit),
                       .cpu_limit_seconds = limit,
                       .sandboxed = true};
  if (output_limit > 0) request.file_size_limit_bytes = output_limit;
  if (task.memory_limit > 0)
    request.memory_limit_bytes = static_cast<std::uint64_t>(task.memory_limit) * process::mebibyte;
  request.process_limit = task.process_limit;
  if (task.input == "stdin")
    request.stdin_data = input;
  else
    request.files[task.input] = input;
  auto r = process::run(request);
  SolverRun run;
  run.seconds = r.cpu_seconds;
  run.memory = r.peak_memory_bytes;
  run.ending = ending_of_run(r, limit, request.memory_limit_bytes, run.detail);
  run.measured = r.failure.empty();
  if (run.ending == Ending::crashed && r.failure.empty() &&
      (r.output_exceeded || r.signal == SIGXFSZ))
    run.detail = "output past " + std::to_string(request.file_size_limit_bytes) + " bytes";
  if (task.output == "stdout")
    run.answer = r.out;
  else if (const auto found = r.files.find(task.output); found != r.files.end())
    run.answer = found->second;
  run.files = std::move(r.files);
  return run;
}

Judgement check_answer(const Context& ctx, const TaskFile& task, const std::string& layout,
                       const std::string& input, const std::string& output,
                       const std::string& answer) {
  if (task.checker.empty()) {  // a task without a checker wants the reference's bytes
    Judgement j;
    j.verdict = judge::compare_exact(output, answer, j.reason);
    return j;
  }
  process::Run request{.program = program_path(ctx, task.checker),
                       .files = {{"input", input}, {"output", output}, {"answer", answer}},
                       .timeout_seconds = tool_timeout_seconds};
  request.args = task.checker_args;
  if (!layout.empty()) request.args.insert(request.args.end(), {"--layout", layout});
  request.args.insert(request.args.end(), {"input", "output", "answer"});
  const auto r = tool_run(ctx, request);
  Judgement j{.reason = first_line(r.out)};
  j.verdict = r.exited(r.exit_code) ? judge::verdict_of_checker_exit(r.exit_code)
                                    : judge::Verdict::checker_failure;
  if (!r.exited(r.exit_code)) j.reason = ended(r);
  return j;
}

Judgement judge_run(const Context& ctx, const TaskFile& task, const std::string& layout,
                    const std::string& input, const SolverRun& run, const std::string& answer) {
  if (!run.finished()) return {.verdict = verdict_of(run.ending), .reason = run.detail};
  return check_answer(ctx, task, layout, input, run.answer, answer);
}

std::string first_line(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

Picture draw_picture(const Context& ctx, const TaskFile& task, const std::string& layout,
                     const std::string& test, const std::string& answer) {
  process::Run request{.program = program_path(ctx, task.draw),
                       .files = {{"test", test}, {"answer", answer}},
                       .timeout_seconds = tool_timeout_seconds};
  if (!layout.empty()) request.args = {"--layout", layout};
  request.args.insert(request.args.end(), {"test", "answer"});
  const auto r = process::run(request);
  if (r.exited(0) && !r.out.empty()) return {.svg = r.out};
  return {.failure = task.draw + " failed (" +
                     (r.timed_out ? "timed out"
                      : r.signal  ? "signal " + std::to_string(r.signal)
                                  : "exit code " + std::to_string(r.exit_code)) +
                     ")" + (r.err.empty() ? "" : ": " + first_line(r.err))};
}

InputValidation run_input_validator(const std::string& path, const std::string& input) {
  const auto r =
      process::run({.program = path, .stdin_data = input, .timeout_seconds = tool_timeout_seconds});
  InputValidation v{.accepted = r.exited(judge::judge_exit_accepted),
                    .exit_code = r.exit_code,
                    .output = r.out.substr(0, r.out.find('\n'))};
  v.reason = (r.out.empty() ? r.err : r.out);
  v.reason = v.reason.substr(0, v.reason.find('\n'));
  if (v.reason.empty())
    v.reason =
        r.signal ? "signal " + std::to_string(r.signal) : "exit " + std::to_string(r.exit_code);
  return v;
}

std::string judge_validator_rejection(const std::string& path, const std::string& input) {
  const InputValidation v = run_input_validator(path, input);
  return v.accepted ? "" : v.reason;
}

OutputValidation run_output_validator(const std::string& path, const std::string& input,
                                      const std::string& answer, const std::string& output,
                                      const std::vector<std::string>& args) {
  process::Run request{.program = path,
                       .args = {"input", "answer", "feedback/"},
                       .files = {{"input", input}, {"answer", answer}, {"feedback/.keep", ""}},
                       .stdin_data = output,
                       .timeout_seconds = tool_timeout_seconds};
  request.args.insert(request.args.end(), args.begin(), args.end());
  const auto r = process::run(request);
  OutputValidation v;
  const auto message = r.files.find("feedback/judgemessage.txt");
  if (message != r.files.end()) v.message = message->second.substr(0, message->second.find('\n'));
  if (r.exited(r.exit_code)) v.verdict = judge::verdict_of_judge_exit(r.exit_code);
  if (v.verdict == judge::Verdict::checker_failure)
    v.ended = "exit " + std::to_string(r.exit_code) + " " + r.err.substr(0, 200);
  return v;
}
