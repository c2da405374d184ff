// The engine's runs of solvers that the cache of judged runs keeps: the reference's answer on a
// test, and a solver's run judged against it.
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/engine/judged_cache.hpp"

namespace {

// Everything that decides how a program runs on a test under the task's rules.
judged::Key run_key(const char* kind, const Context& ctx, const TaskFile& task,
                    const JudgedProgram& program, const std::string& input,
                    const RunSettings& settings) {
  // The kind keeps a reference run and a judged run of one program on one input under separate
  // keys, since their entries hold different fields.
  judged::Key key(kind);
  key.add_file("program", program.path)
      .add("input", input)
      .add("reads", program.reads(task))
      .add("writes", program.writes(task))
      .add("time limit", time_limit(ctx, task))
      .add("memory limit", task.memory_limit)
      .add("process limit", task.process_limit)
      .add("output limit", static_cast<double>(settings.output_limit));
  // Each extra entry joins the key by name and by bytes, so a change in either one leads to a new
  // run.
  for (const auto& [name, bytes] : settings.extra) key.add("extra", name).add("bytes", bytes);
  return key;
}

// Reads back the short name that judge_program stores. An unknown name gives nothing, which the
// caller treats as no kept entry.
std::optional<judge::Verdict> verdict_named_short(const std::string& name) {
  for (const auto& v : judge::verdict_names)
    if (name == v.short_name) return v.verdict;
  return std::nullopt;
}

// Reverses the std::to_string of the enum's number that reference_run stores. Renumbering Ending
// would give kept entries another meaning, and an ending missing from this list would be stored
// but never taken back.
std::optional<Ending> ending_named(const std::string& name) {
  for (const Ending e : {Ending::finished, Ending::too_slow, Ending::memory_limit, Ending::crashed})
    if (name == std::to_string(static_cast<int>(e))) return e;
  return std::nullopt;
}

}  // namespace

SolverRun reference_run(const Context& ctx, const TaskFile& task, const std::string& solver,
                        const std::string& input) {
  return reference_run(ctx, task, solver_program(ctx, task, solver), input);
}

SolverRun reference_run(const Context& ctx, const TaskFile& task, const JudgedProgram& program,
                        const std::string& input) {
  // The empty settings match the run_solver_at call below, which passes no extra entries and no
  // output limit. The two have to change together, or the key would no longer describe the run.
  const judged::Key key = run_key("reference", ctx, task, program, input, {});
  if (const auto kept = judged::lookup(ctx, key)) {
    // A missing field becomes an empty string, which equals no ending's number. An entry that
    // lacks its ending, answer or detail is therefore passed over and the program runs again.
    const auto ending = ending_named(kept->count("ending") ? kept->at("ending") : "");
    if (ending && kept->count("answer") && kept->count("detail")) {
      ++judged::counts().taken;
      return {.ending = *ending,
              .seconds = judged::number_of(*kept, "seconds"),
              .memory = static_cast<std::uint64_t>(judged::number_of(*kept, "memory")),
              .answer = kept->at("answer"),
              .detail = kept->at("detail")};
    }
  }
  ++judged::counts().measured;
  SolverRun run = run_solver_at(ctx, task, program, input);
  // A run that was not measured is returned but not kept, so the next call tries it again.
  if (run.measured)
    judged::keep(ctx, key,
                 {{"ending", std::to_string(static_cast<int>(run.ending))},
                  {"seconds", judged::number_text(run.seconds)},
                  {"memory", std::to_string(run.memory)},
                  {"answer", run.answer},
                  {"detail", run.detail}});
  return run;
}

// The limit itself is still allowed: 2.0 s under a limit of 2.0 is not past it. The endings of
// runs use this same comparison, so both places agree at the boundary.
bool past_time_limit(double seconds, double limit) {
  return seconds > limit;
}

// Applies a limit to a verdict already reached, without a new run. Time outranks the earlier
// verdict: accepted at 1.5 s becomes too_slow under a limit of 1.0 and stays accepted under 2.0. A
// verdict that is already too_slow stays so under a higher limit.
judge::Verdict verdict_under_later_limit(judge::Verdict judged, double seconds, double limit) {
  return past_time_limit(seconds, limit) ? judge::Verdict::too_slow : judged;
}

TestResult judge_measured(const Context& ctx, const TaskFile& task, const std::string& layout,
                          const std::string& input, const SolverRun& run, const std::string& answer,
                          const RunSettings& settings) {
  // Time and memory are set first so that both ways out of the function carry them.
  TestResult result{.seconds = run.seconds, .memory = run.memory};
  // An answer byte for byte the reference's passes as the reference's own does, where the
  // checker is known to accept that: the checker runs on the rest.
  if (run.finished() && settings.identical_passes && run.answer == answer) {
    result.verdict = judge::Verdict::accepted;
    return result;
  }
  // Runs that did not finish come here too, even if what they printed equals the answer.
  const auto judged_run = judge_run(ctx, task, layout, input, run, answer);
  result.verdict = judged_run.verdict;
  result.reason = judged_run.reason;
  return result;
}

TestResult judge_solver(const Context& ctx, const TaskFile& task, const std::string& solver,
                        const std::string& layout, const std::string& input,
                        const std::string& answer, const RunSettings& settings) {
  return judge_program(ctx, task, solver_program(ctx, task, solver), layout, input, answer,
                       settings);
}

TestResult judge_program(const Context& ctx, const TaskFile& task, const JudgedProgram& program,
                         const std::string& layout, const std::string& input,
                         const std::string& answer, const RunSettings& settings) {
  // The run's key is widened below by what the judging depends on: the checker and its arguments,
  // the layout, the answer and the shortcut for identical answers. Leaving one out could return a
  // verdict reached under other conditions.
  judged::Key key = run_key("judged", ctx, task, program, input, settings);
  // A task without a checker gets a fixed text here, while a checker goes in as a file, so adding,
  // removing or replacing one changes the key.
  if (task.checker.empty())
    key.add("checker", "the reference's bytes");
  else
    key.add_file("checker", program_path(ctx, task.checker));
  for (const auto& a : task.checker_args) key.add("checker arg", a);
  key.add("layout", layout)
      .add("answer", answer)
      .add("identical passes", settings.identical_passes ? "yes" : "no");
  if (const auto kept = judged::lookup(ctx, key)) {
    // As in reference_run, an entry with an unknown verdict or no reason counts as absent, and the
    // solver is run and judged again.
    const auto verdict = verdict_named_short(kept->count("verdict") ? kept->at("verdict") : "");
    if (verdict && kept->count("reason")) {
      ++judged::counts().taken;
      return {.verdict = *verdict,
              .seconds = judged::number_of(*kept, "seconds"),
              .memory = static_cast<std::uint64_t>(judged::number_of(*kept, "memory")),
              .reason = kept->at("reason")};
    }
  }
  ++judged::counts().measured;
  // The extra entries and the output limit given here are the ones run_key put into the key.
  const SolverRun run =
      run_solver_at(ctx, task, program, input, settings.extra, settings.output_limit);
  const TestResult result = judge_measured(ctx, task, layout, input, run, answer, settings);
  // A checker that failed may fail for a reason of the moment, and a program that could not
  // start may be mended without a change of its bytes: both are asked again next time.
  if (run.measured && result.verdict != judge::Verdict::checker_failure)
    judged::keep(ctx, key,
                 {{"verdict", judge::short_name(result.verdict)},
                  {"reason", result.reason},
                  {"seconds", judged::number_text(result.seconds)},
                  {"memory", std::to_string(result.memory)}});
  return result;
}
