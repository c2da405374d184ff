// The running of an exported problem's programs for its check, each in a fresh folder
// (driver/process.hpp); a submission contained and limited as a judge runs it.
#include "tools/package_run/export/check/run.hpp"

#include <csignal>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "driver/files.hpp"
#include "driver/process.hpp"
#include "judging/text.hpp"
#include "tools/package_run/engine/compile_cache.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/engine/judged_cache.hpp"
#include "tools/package_run/export/files.hpp"

namespace fs = std::filesystem;
using judge::Verdict;

namespace export_check {

namespace {

// The program the compiler makes of the request's sources, compiled once per process: the
// same sources with the same flags (a problem's copies of one program, or the checks of
// several folders) reuse the first binary; with a CACHE folder, once across processes too.
// nullopt, and the compiler's message, on failure.
std::optional<std::string> compiled_binary(const process::Run& request, const fs::path& cache,
                                           std::string& error) {
  static std::mutex mutex;
  static std::map<std::string, std::string> binaries;
  std::string key = request.program;
  for (const auto& a : request.args) key += '\0' + a;
  for (const auto& [name, bytes] : request.files) key += '\0' + name + '\0' + bytes;
  {
    std::lock_guard lock(mutex);
    if (const auto found = binaries.find(key); found != binaries.end()) return found->second;
  }
  std::optional<std::string> binary;
  if (!cache.empty()) {
    binary = cached_compile(cache, request, error);
  } else {
    const auto r = process::run(request);
    const auto made = r.files.find("program");
    if (r.exited(0) && made != r.files.end())
      binary = made->second;
    else
      error = r.err.substr(0, 2000);
  }
  if (!binary) return std::nullopt;
  std::lock_guard lock(mutex);
  return binaries.emplace(key, *binary).first->second;
}

const Program* compiled(const std::vector<Program>& programs, const std::string& name) {
  for (const auto& p : programs)
    if (p.name == name && p.error.empty()) return &p;
  return nullptr;
}

// The output validator on a finished run: its verdict, or a failure to judge.
void validate_output(const Program& checker, const CheckedTest& test, const std::string& output,
                     const std::vector<std::string>& args, TestResult& run, std::string& failure,
                     const std::string& submission) {
  const auto judged =
      run_output_validator(checker.binary.string(), *test.in, *test.ans, output, args);
  run.reason = judged.reason;
  if (judged.verdict != Verdict::checker_failure)
    run.verdict = judged.verdict;
  else
    failure =
        "the output validator failed on " + test.name + " for " + submission + ": " + judged.reason;
}

}  // namespace

void compile_program(Program& program, const ExportCheckOptions& options, const fs::path& folder,
                     std::size_t index) {
  process::Run request{
      .program = find_on_path(options.compiler), .args = *program.flags, .timeout_seconds = 600};
  request.args.insert(request.args.end(), {"-o", "program"});
  for (const auto& [name, bytes] : program.sources) {
    request.files[name] = bytes;
    request.args.push_back(name);
  }
  const auto binary = compiled_binary(request, options.compile_cache, program.error);
  if (!binary) return;
  program.binary = folder / ("program" + std::to_string(index));
  files::write_whole(program.binary, *binary);
  fs::permissions(program.binary, fs::perms::owner_all);
}

std::string validation_of(const std::vector<const Program*>& validators, const CheckedTest& test) {
  std::string outcome;
  bool rejected = false;
  for (const auto* v : validators) {
    const InputValidation validation = run_input_validator(v->binary.string(), *test.in);
    if (validation.accepted) continue;
    rejected = true;
    if (outcome.empty())
      outcome = v->name + " rejects it (exit " + std::to_string(validation.exit_code) + ": " +
                validation.output + ")";
  }
  if (!test.ans) return rejected ? "" : "no input validator rejects it";
  return outcome;
}

// How the run ended is the main job's rule (ending_of_run), its verdict as a judge names it. A
// submission meant to be too slow runs to its cap, past the limit, so that the timing phase
// sees how far it goes; whether the kernel or the wall clock stopped it there is kept apart.
namespace {

TestResult measured_submission(const Program& submission, const CheckedTest& test,
                               const JudgeRules& rules, const std::vector<std::string>& args,
                               std::string& failure) {
  const double cap =
      submission.is("submissions/time_limit_exceeded/") ? rules.slow_cap : rules.limit;
  process::Run request{.program = submission.binary.string(),
                       .stdin_data = *test.in,
                       .timeout_seconds = wall_clock_limit(cap),
                       .cpu_limit_seconds = cap,
                       .sandboxed = true};
  if (rules.memory > 0)
    request.memory_limit_bytes = static_cast<std::uint64_t>(rules.memory) * process::mebibyte;
  const auto r = process::run(request);
  TestResult run;
  run.seconds = r.cpu_seconds;
  run.timed = true;
  run.wall_seconds = r.wall_seconds;
  run.memory = r.peak_memory_bytes;
  const Ending ending =
      ending_of_run(r, {.seconds = rules.limit, .memory = request.memory_limit_bytes}, run.reason);
  if (ending != Ending::finished) {
    run.verdict = judge::as_judged(verdict_of(ending));
    // The kernel stops a run at its CPU cap with SIGXCPU, or a second later with SIGKILL when
    // the program outlived SIGXCPU; the wall clock stops one that waits.
    run.stopped = ending == Ending::too_slow && (r.timed_out || r.signal == SIGXCPU ||
                                                 (r.signal == SIGKILL && r.cpu_seconds >= cap));
    return run;
  }
  run.verdict = Verdict::accepted;  // until its output is judged below
  if (rules.checker) {
    validate_output(*rules.checker, test, r.out, args, run, failure, submission.name);
    return run;
  }
  const auto judgement = default_output_validator(r.out, *test.ans, args);
  run.reason = judgement.reason;
  if (judgement.verdict == Verdict::checker_failure)
    failure = "the default output validator failed on " + test.name + " for " + submission.name +
              ": " + judgement.reason;
  else
    run.verdict = judgement.verdict;
  return run;
}

// Everything that decides a run but its time limits: the program, the test, the memory limit
// and the output validator with its arguments.
judged::Key run_key(const char* kind, const Program& submission, const CheckedTest& test,
                    const JudgeRules& rules, const std::vector<std::string>& args) {
  judged::Key key(kind);
  key.add_file("program", submission.binary.string())
      .add("input", *test.in)
      .add("answer", *test.ans)
      .add("memory", rules.memory);
  if (rules.checker)
    key.add_file("output validator", rules.checker->binary.string());
  else
    key.add("output validator", "the default");
  for (const auto& a : args) key.add("arg", a);
  return key;
}

// The key of the run under these limits: whether it is meant to be too slow decides its cap.
judged::Key submission_key(const Program& submission, const CheckedTest& test,
                           const JudgeRules& rules, const std::vector<std::string>& args) {
  return run_key("exported submission", submission, test, rules, args)
      .add("slow", submission.is("submissions/time_limit_exceeded/") ? "yes" : "no")
      .add("limit", rules.limit)
      .add("slow cap", rules.slow_cap);
}

// The key of a run that ended on its own, within the time limit it ran under: it ends the same
// under any limit it stays within, so a check under another limit (the legacy form's generous
// cap for the accepted runs, the limit its judge derives from them) takes it too.
judged::Key ended_run_key(const Program& submission, const CheckedTest& test,
                          const JudgeRules& rules, const std::vector<std::string>& args) {
  return run_key("exported submission that ended on its own", submission, test, rules, args);
}

// Whether a run that ended on its own, kept from a check under another limit, ends the same under
// these rules: within the time limit and within the wall clock of its cap.
bool ends_alike(const TestResult& run, const Program& submission, const JudgeRules& rules) {
  const double cap =
      submission.is("submissions/time_limit_exceeded/") ? rules.slow_cap : rules.limit;
  return !past_time_limit(run.seconds, rules.limit) && run.wall_seconds <= wall_clock_limit(cap);
}

std::optional<TestResult> kept_run(const judged::Record& kept) {
  const auto field = [&](const char* name) {
    const auto found = kept.find(name);
    return found == kept.end() ? std::optional<std::string>() : found->second;
  };
  const auto verdict = field("verdict"), message = field("message"), failure = field("failure");
  if (!verdict || !message || !failure || !failure->empty()) return std::nullopt;
  TestResult run{.seconds = judged::number_of(kept, "seconds"),
                 .timed = true,
                 .memory = static_cast<std::uint64_t>(judged::number_of(kept, "memory")),
                 .reason = *message,
                 .wall_seconds = judged::number_of(kept, "wall"),
                 .stopped = field("stopped") == "yes"};
  for (const auto& v : judge::verdict_names)
    if (*verdict == v.short_name) return run.verdict = v.verdict, run;
  return std::nullopt;
}

}  // namespace

TestResult judge_submission(const Program& submission, const CheckedTest& test,
                            const JudgeRules& rules, const std::vector<std::string>& args,
                            std::string& failure, const Context* cache) {
  if (!cache) return measured_submission(submission, test, rules, args, failure);
  const judged::Key key = submission_key(submission, test, rules, args);
  const judged::Key ended_key = ended_run_key(submission, test, rules, args);
  if (const auto kept = judged::lookup(*cache, key))
    if (const auto run = kept_run(*kept)) {
      ++judged::counts().taken;
      return *run;
    }
  if (const auto kept = judged::lookup(*cache, ended_key))
    if (const auto run = kept_run(*kept); run && ends_alike(*run, submission, rules)) {
      ++judged::counts().taken;
      return *run;
    }
  ++judged::counts().measured;
  const TestResult run = measured_submission(submission, test, rules, args, failure);
  // A run the output validator could not judge is judged again next time.
  if (!failure.empty()) return run;
  const judged::Record record{{"verdict", judge::short_name(run.verdict)},
                              {"seconds", judged::number_text(run.seconds)},
                              {"wall", judged::number_text(run.wall_seconds)},
                              {"memory", std::to_string(run.memory)},
                              {"stopped", run.stopped ? "yes" : "no"},
                              {"message", run.reason},
                              {"failure", ""}};
  judged::keep(*cache, key, record);
  if (run.verdict != Verdict::too_slow) judged::keep(*cache, ended_key, record);
  return run;
}

std::string output_case_fault(const Program* checker, const CheckedTest& test,
                              const std::vector<std::string>& args) {
  const judge::Judgement judged =
      checker ? run_output_validator(checker->binary.string(), *test.in, *test.ans, *test.out, args)
              : default_output_validator(*test.out, *test.ans, args);
  const bool accepted = judged.verdict == Verdict::accepted;
  if (judged.verdict == Verdict::checker_failure)
    return "the output validator failed: " + judged.reason;
  if (accepted == test.must_be_accepted()) return "";
  return std::string(accepted ? "accepted" : "rejected") +
         (judged.reason.empty() ? "" : " (" + judged.reason + ")") + ", though it must be " +
         (accepted ? "rejected" : "accepted");
}

std::string remake_test(const ProblemFiles& problem, const std::vector<Program>& programs,
                        const std::string& line) {
  const auto colon = line.find(": ");
  if (colon == std::string::npos) return "not TEST: COMMAND";
  const auto* expected = problem.file(line.substr(0, colon));
  if (!expected) return "no such test";
  std::istringstream stages(line.substr(colon + 2));
  std::optional<std::string> data;
  for (std::string stage; std::getline(stages, stage, '|');) {
    std::vector<std::string> argv;
    for (const auto w : judge::split_tokens(stage)) argv.emplace_back(w);
    if (argv.empty()) return "an empty command";
    if (!data && argv.size() == 1 && argv[0].find('/') != std::string::npos) {
      const auto* source = problem.file("generators/" + argv[0]);
      if (!source) return "no file generators/" + argv[0];
      data = *source;
      continue;
    }
    const Program* program = compiled(programs, "generators/" + argv[0]);
    if (!program) return "no compiled generators/" + argv[0] + ".cpp";
    const auto r = run_generator({.path = program->binary.string(),
                                  .args = {argv.begin() + 1, argv.end()},
                                  .input = data,
                                  .timeout = 120},
                                 nullptr);
    if (!r.exited(0)) return argv[0] + " failed (" + how_run_ended(r, EndingForm::exit_code) + ")";
    data = r.out;
  }
  return data && as_lf_text(*data) == *expected ? "" : "makes other bytes than the test";
}

}  // namespace export_check
