/*
 * Starts the programs a task needs and turns how each run ended into a text, a reason or a
 * verdict. Validators, converters and checkers go through tool_run, which reuses kept results, as
 * do generators when a cache is given; solvers, picture programs and the judges' validators are
 * started anew each time. A solver's path is run_solver_at, then judge_run, which hands a finished
 * answer to check_answer. From the functions that return a rejection reason, an empty string means
 * accepted, so a rejection needs some text.
 */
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

// The parts of a run request that decide what a deterministic program does, for a key.
judged::Key request_key(const char* kind, const process::Run& request) {
  judged::Key key(kind);
  key.add_file("program", request.program);
  for (const auto& a : request.args) key.add("arg", a);
  for (const auto& [name, bytes] : request.files) key.add("file", name).add("bytes", bytes);
  // "given" or "none" keeps a request with empty standard input apart from one without any, since
  // both add an empty "in".
  key.add("stdin", request.stdin_data ? "given" : "none")
      .add("in", request.stdin_data.value_or(""));
  // Limits and sandbox settings belong to the key because they can change how the same program
  // ends on the same bytes.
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
    // An entry lacking any of the three parts counts as a miss: the program runs again below.
    if (code != kept->end() && kept->count("out") && kept->count("err")) {
      ++judged::counts().taken;
      process::Result r{.out = kept->at("out"), .err = kept->at("err")};
      r.exit_code = static_cast<int>(judged::number_of(*kept, "exit"));
      return r;
    }
  }
  ++judged::counts().measured;
  auto r = process::run(request);
  // exited(r.exit_code) asks whether the run ended with an exit code at all, whatever its value,
  // so a rejection with code 1 is kept just like an acceptance with code 0.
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
  // Exit code 1 is read as the converter's own refusal, with its reason on standard output. For
  // another ending the reason is taken from standard error, and the message also says how the run
  // ended.
  const std::string why = first_line(r.exited(1) ? r.out : r.err);
  throw ToolFailure(task.convert + " " + from + " " + to + " failed" +
                    (r.exited(1) ? "" : " (" + how_run_ended(r, EndingForm::tool) + ")") + ": " +
                    why);
}

// Keeps the test in the layout it came in and leaves conversions to in(). The context and task are
// held by pointer, so both must outlive the object.
TestInLayouts::TestInLayouts(const Context& ctx, const TaskFile& task, std::string text,
                             std::string layout)
    : ctx_(&ctx), task_(&task), layout_(std::move(layout)) {
  texts_.emplace(layout_, std::move(text));
}

// Converts to a layout on its first request and returns the stored text after that. The source is
// the original text, not an earlier conversion. A conversion that throws stores nothing, so a
// later call tries again.
const std::string& TestInLayouts::in(const std::string& layout) {
  if (const auto found = texts_.find(layout); found != texts_.end()) return found->second;
  std::string converted = convert_layout(*ctx_, *task_, texts_.at(layout_), layout_, layout);
  return texts_.emplace(layout, std::move(converted)).first->second;
}

// A null cache means a real run on each call; otherwise the result may come from the kept ones.
process::Result run_generator(const GeneratorRun& generator, const Context* cache) {
  const process::Run request{.program = generator.path,
                             .args = generator.args,
                             .stdin_data = generator.input,
                             .timeout_seconds = generator.timeout};
  return cache ? tool_run(*cache, request) : process::run(request);
}

std::string generate_test(const Context& ctx, const std::vector<std::string>& command) {
  // The braces evaluate left to right, so at(0) throws on an empty command before begin() + 1 is
  // formed.
  const auto r = run_generator({.path = program_path(ctx, command.at(0)),
                                .args = {command.begin() + 1, command.end()},
                                .timeout = tool_timeout_seconds},
                               &ctx);
  if (!r.exited(0))
    throw ToolFailure("generator '" + joined(command) + "' failed (" +
                      how_run_ended(r, EndingForm::tool) + "): " + first_line(r.err));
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
  // The words stand in a fixed order: the validator's own, then --layout with its value, then the
  // extra ones. An empty layout adds no option.
  if (!layout.empty()) request.args.insert(request.args.end(), {"--layout", layout});
  request.args.insert(request.args.end(), extra.begin(), extra.end());
  const auto r = tool_run(ctx, request);
  if (r.exited(0)) {
    if (accepted) *accepted = r.out;
    return "";
  }
  const std::string why = first_line(r.out);
  if (!r.exited(r.exit_code))
    return "the validator failed (" + how_run_ended(r, EndingForm::tool) + ")";
  // The substitute text matters: an empty string returned here would read as an acceptance.
  return why.empty() ? "rejected without a reason (" + how_run_ended(r, EndingForm::tool) + ")"
                     : why;
}

}  // namespace

// Without a validator to run, any text passes. The lax validator, a program with its own words,
// replaces the normal one only when it is asked for and the task has one; otherwise a lax call is
// as strict as a normal one.
std::string validate_test(const Context& ctx, const TaskFile& task, const std::string& layout,
                          const std::string& text, bool lax) {
  std::vector<std::string> validator{task.validator};
  if (lax && !task.lax_validator.empty()) validator = task.lax_validator;
  if (validator.front().empty()) return "";
  return run_validator(ctx, validator, layout, text, {}, nullptr);
}

BoundsReport validator_bounds(const Context& ctx, const TaskFile& task, const std::string& layout,
                              const std::string& text) {
  // Unlike validate_test, a missing validator is an error here, since there is no program to
  // report the limits.
  if (task.validator.empty()) throw UsageError("task " + task.name + " names no validator");
  BoundsReport report;
  // report.lines is filled only when the validator accepts the test; after a rejection invalid
  // holds the reason and lines stays as it was.
  report.invalid = run_validator(ctx, {task.validator}, layout, text, {"--limits"}, &report.lines);
  return report;
}

JudgedProgram solver_program(const Context& ctx, const TaskFile& task, const std::string& solver) {
  const SolverEntry* entry = task.solver(solver);
  // A solver the task has no entry for gives a null pointer, and stdio is then false, as it is for
  // an entry not marked wrong.
  return {.path = program_path(ctx, solver), .stdio = entry && entry->wrong};
}

SolverRun run_solver(const Context& ctx, const TaskFile& task, const std::string& solver,
                     const std::string& input) {
  return run_solver_at(ctx, task, solver_program(ctx, task, solver), input);
}

SolverRun run_solver_at(const Context& ctx, const TaskFile& task, const JudgedProgram& program,
                        const std::string& input, const std::map<std::string, std::string>& extra,
                        std::uint64_t output_limit) {
  const double limit = time_limit(ctx, task);
  // The verdict goes by CPU time. The kernel stops a solver soon after its limit, however busy
  // the machine; the wall clock (wall_clock_limit) stops one that waits without using CPU.
  process::Run request{.program = program.path,
                       .files = extra,
                       .timeout_seconds = wall_clock_limit(limit),
                       .cpu_limit_seconds = limit,
                       .sandboxed = true};
  // Zero leaves the request's own default output limit in place.
  if (output_limit > 0) request.file_size_limit_bytes = output_limit;
  // Without a positive limit the request keeps its default. The cast comes before the
  // multiplication so that it is done in 64 bits: 4096 MiB is 4294967296 bytes, more than a 32-bit
  // integer holds.
  if (task.memory_limit > 0)
    request.memory_limit_bytes = static_cast<std::uint64_t>(task.memory_limit) * process::mebibyte;
  request.process_limit = task.process_limit;
  // The input is placed after the extra files, so it replaces an extra file of the same name.
  if (program.reads(task) == "stdin")
    request.stdin_data = input;
  else
    request.files[program.reads(task)] = input;
  auto r = process::run(request);
  SolverRun run;
  run.seconds = r.cpu_seconds;
  run.memory = r.peak_memory_bytes;
  // The limits passed are those the request really carried, defaults included, so the ending is
  // judged by what the run was held to.
  run.ending = ending_of_run(r,
                             {.seconds = limit,
                              .memory = request.memory_limit_bytes,
                              .output = request.file_size_limit_bytes},
                             run.detail);
  run.measured = r.failure.empty();
  // A solver that wrote no answer file leaves the answer empty. The answer must be copied out
  // before the files are moved into the result below.
  if (program.writes(task) == "stdout")
    run.answer = r.out;
  else if (const auto found = r.files.find(program.writes(task)); found != r.files.end())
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
  // For layout L the checker is called with its own options, then --layout L, then input output
  // answer, so the three file names are always last.
  if (!layout.empty()) request.args.insert(request.args.end(), {"--layout", layout});
  request.args.insert(request.args.end(), {"input", "output", "answer"});
  const auto r = tool_run(ctx, request);
  Judgement j{.reason = first_line(r.out)};
  // The exit code is translated to a verdict only if there is one. A run stopped by a limit or a
  // signal is a checker failure, and its reason becomes how it ended instead of the first output
  // line.
  j.verdict = r.exited(r.exit_code) ? judge::verdict_of_checker_exit(r.exit_code)
                                    : judge::Verdict::checker_failure;
  if (!r.exited(r.exit_code)) j.reason = how_run_ended(r, EndingForm::tool);
  return j;
}

Judgement judge_run(const Context& ctx, const TaskFile& task, const std::string& layout,
                    const std::string& input, const SolverRun& run, const std::string& answer) {
  // A run that did not finish takes its verdict from its ending, and whatever it had written is
  // not shown to the checker.
  if (!run.finished()) return {.verdict = verdict_of(run.ending), .reason = run.detail};
  return check_answer(ctx, task, layout, input, run.answer, answer);
}

std::string first_line(const std::string& text) {
  // Without a newline find returns npos and substr takes the whole text. "ok\r\nmore" gives "ok":
  // the cut leaves "ok\r", and the next step drops the carriage return.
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
  // Exit code 0 with nothing on standard output is a failure too, so a result without a failure
  // text has a picture in it.
  if (r.exited(0) && !r.out.empty()) return {.svg = r.out};
  return {.failure = task.draw + " failed (" + how_run_ended(r, EndingForm::drawing) + ")" +
                     (r.err.empty() ? "" : ": " + first_line(r.err))};
}

InputValidation run_input_validator(const std::string& path, const std::string& input) {
  const auto r =
      process::run({.program = path, .stdin_data = input, .timeout_seconds = tool_timeout_seconds});
  InputValidation v{.accepted = r.exited(judge::judge_exit_accepted),
                    .exit_code = r.exit_code,
                    .output = r.out.substr(0, r.out.find('\n'))};
  // The reason comes from standard output, or from standard error when that is empty, cut to its
  // first line; if nothing is left, it says how the run ended. It is filled for accepted inputs as
  // well.
  v.reason = (r.out.empty() ? r.err : r.out);
  v.reason = v.reason.substr(0, v.reason.find('\n'));
  if (v.reason.empty()) v.reason = how_run_ended(r, EndingForm::status);
  return v;
}

std::string judge_validator_rejection(const std::string& path, const std::string& input) {
  const InputValidation v = run_input_validator(path, input);
  // The accepted flag has to decide here, because the reason is not empty even for an accepted
  // input.
  return v.accepted ? "" : v.reason;
}

Judgement run_output_validator(const std::string& path, const std::string& input,
                               const std::string& answer, const std::string& output,
                               const std::vector<std::string>& args) {
  // The output under judgement goes in on standard input, while input and answer are files named
  // in the arguments. The empty .keep file gives the run a feedback folder, and the problem's own
  // flags follow these three words.
  process::Run request{.program = path,
                       .args = {"input", "answer", "feedback/"},
                       .files = {{"input", input}, {"answer", answer}, {"feedback/.keep", ""}},
                       .stdin_data = output,
                       .timeout_seconds = tool_timeout_seconds};
  request.args.insert(request.args.end(), args.begin(), args.end());
  const auto r = process::run(request);
  Judgement v{.verdict = r.exited(r.exit_code) ? judge::verdict_of_judge_exit(r.exit_code)
                                               : judge::Verdict::checker_failure};
  // A failed validator is explained by its ending and up to 200 bytes of standard error. Otherwise
  // the first line of its judge message is the reason, which stays empty when it wrote none.
  if (v.verdict == judge::Verdict::checker_failure) {
    v.reason = how_run_ended(r, EndingForm::exit_code) + " " + r.err.substr(0, 200);
  } else if (const auto message = r.files.find("feedback/judgemessage.txt");
             message != r.files.end()) {
    v.reason = message->second.substr(0, message->second.find('\n'));
  }
  return v;
}
