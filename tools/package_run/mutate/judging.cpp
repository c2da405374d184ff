/*
 * Prepares the test cases with the reference's answers, then runs mutants on them and turns each
 * run into an outcome. A trace of the schema with no mutant chosen records which sites each case
 * reaches, and judging a mutant skips the cases that do not reach it. Trace and cases are matched
 * by position, so the vector of cases must keep its order once it has been traced. Survivors that
 * no case reaches get a second trial in the solver's standard-I/O program, which has its own
 * mutant list, schema and trace.
 */
#include "tools/package_run/mutate/judging.hpp"

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/recipe.hpp"
#include "tools/package_run/commands/bundle.hpp"
#include "tools/package_run/engine/parallel.hpp"
#include "tools/package_run/mutate/build.hpp"

namespace fs = std::filesystem;

namespace mutation {

namespace {

// A mutant whose output is far longer than the reference's answer is stopped as a judge stops
// one past its output limit: a mutant that writes without end fills the disk long before its CPU
// limit ends it.
std::uint64_t output_limit(const std::string& answer) {
  // A fixed 16 MiB leaves room for short answers, and the second term grows with the answer: one
  // of 1,000 bytes allows 16,781,216 bytes.
  return 16 * 1024 * 1024 + 4 * static_cast<std::uint64_t>(answer.size());
}

// "12.3x": the mutant's time over the solver's, for the verdict column.
std::string times_slower(double seconds, double solver_seconds) {
  std::ostringstream text;
  text.precision(1);
  // The floor of 0.001 s avoids a division by zero when the solver's time is measured as zero:
  // 0.05 s over 0 s gives "50.0x".
  text << std::fixed << seconds / std::max(solver_seconds, 0.001) << "x";
  return text.str();
}

}  // namespace

// Without the trace file the result is nothing, which differs from a trace that reached no site.
// Numbers from traced_mutants upwards are dropped, as the vector has no element for them.
std::optional<std::vector<bool>> Reach::parse(const std::map<std::string, std::string>& files) {
  const auto found = files.find(reached_file);
  if (found == files.end()) return std::nullopt;
  std::vector<bool> seen(traced_mutants, false);
  std::istringstream numbers(found->second);
  for (std::size_t n; numbers >> n;)
    if (n < traced_mutants) seen[n] = true;
  return seen;
}

std::vector<Case> load_cases(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                             bool exported_only, int jobs) {
  std::vector<RecipeEntry> entries;
  for (const auto& e : all_tests(task))
    if (e.exported || !exported_only) entries.push_back(e);
  // Each call fills only its own slot, and a slot stays empty when the test cannot be read or the
  // reference does not finish. Empty slots are dropped afterwards, so the result can be shorter
  // than the list of entries.
  std::vector<std::optional<Case>> cases(entries.size());
  const SolverEntry& reference = *task.solver(task.reference);
  parallel_for(entries.size(), jobs, "reference answers", [&](std::size_t i) {
    const auto& e = entries[i];
    const auto text = process::read_file(test_path(task, e).string());
    if (!text) return;
    // An entry without a layout is in the task's default one. The same text is converted twice,
    // for the reference that answers it and for the solver whose mutants will read it.
    const std::string layout = e.layout.empty() ? task.default_layout() : e.layout;
    const auto ref = reference_run(ctx, task, reference.name,
                                   convert_layout(ctx, task, *text, layout, reference.layout));
    if (!ref.finished()) return;
    cases[i] = Case{e.test, convert_layout(ctx, task, *text, layout, solver.layout), ref.answer,
                    ref.seconds};
  });
  std::vector<Case> out;
  for (auto& c : cases)
    if (c) out.push_back(std::move(*c));
  // Small tests first: most mutants fall on one of them.
  std::stable_sort(out.begin(), out.end(),
                   [](const Case& a, const Case& b) { return a.input.size() < b.input.size(); });
  return out;
}

Outcome judge_on(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                 const fs::path& binary, std::optional<std::size_t> number, const Case& c,
                 std::map<std::string, std::string>* files) {
  RunSettings settings{.output_limit = output_limit(c.answer), .identical_passes = true};
  // The choice file tells a schema binary which mutant to run. With no number it is left out,
  // which serves both a mutant built alone and the schema run as the plain solver.
  if (number) settings.extra[choice_file] = std::to_string(*number);
  // The reference's own bytes pass the checker (the main job holds the reference to that), so
  // the checker runs only on an answer that differs. A run whose files are asked for (the
  // schema's trace) is made afresh; the others come from the cache of judged runs when kept.
  TestResult judged;
  if (files) {
    auto run =
        run_solver_at(ctx, task, binary.string(), c.input, settings.extra, settings.output_limit);
    *files = std::move(run.files);
    judged = judge_measured(ctx, task, solver.layout, c.input, run, c.answer, settings);
  } else {
    judged = judge_program(ctx, task, binary.string(), solver.layout, c.input, c.answer, settings);
  }
  // Running out of time has its own status, and every other verdict but accepted counts as killed.
  // Slowness is not decided here, since that takes the solver's time on the same case.
  if (judged.verdict == judge::Verdict::too_slow) return {Status::out_of_time, c.name, "TL"};
  if (judged.verdict != judge::Verdict::accepted)
    return {Status::killed, c.name, judge::short_name(judged.verdict)};
  // Of the three outcomes only this one carries the measured time, which judge_mutant and
  // trace_schema read after checking for survival.
  return {Status::survived, "", "", judged.seconds};
}

Outcome judge_mutant(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                     const fs::path& binary, std::optional<std::size_t> number,
                     const std::vector<Case>& cases, const Reach& reach, const SlowRule& rule) {
  // Slowness is kept aside rather than returned, because a later case may still kill the mutant
  // and that outcome takes precedence. A mutant slow on the third case and wrong on the seventh is
  // reported killed on the seventh. One that reaches no case survives without being run.
  std::optional<Outcome> slow;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (!reach.reaches(i, number)) continue;  // runs as the solver does: the same answer
    Outcome o = judge_on(ctx, task, solver, binary, number, cases[i]);
    if (o.status != Status::survived) return o;
    // A mutant of the schema against the schema without one (its trace and its choices cost
    // alike), one built alone against the reference.
    const double solver_seconds =
        number && cases[i].schema_seconds > 0 ? cases[i].schema_seconds : cases[i].seconds;
    if (!slow && rule.slow(o.seconds, solver_seconds))
      slow =
          Outcome{Status::slow, cases[i].name, times_slower(o.seconds, solver_seconds), o.seconds};
  }
  if (slow) return *slow;
  return {Status::survived, "", ""};
}

Trace trace_schema(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                   const fs::path& schema, const std::string& program,
                   const std::vector<Case>& cases, int jobs) {
  Trace trace{.reach = {.by_case = std::vector<std::optional<std::vector<bool>>>(cases.size())},
              .seconds = std::vector<double>(cases.size())};
  // Failures are gathered and thrown after the loop, so the message names the first failing case
  // in case order, whichever run ended first.
  std::vector<std::string> failed(cases.size());
  parallel_for(cases.size(), jobs, "tracing " + program, [&](std::size_t i) {
    std::map<std::string, std::string> files;
    const Outcome o = judge_on(ctx, task, solver, schema, std::nullopt, cases[i], &files);
    if (o.status != Status::survived) {
      failed[i] = o.verdict;
      return;
    }
    trace.reach.by_case[i] = Reach::parse(files);
    trace.seconds[i] = o.seconds;
  });
  for (std::size_t i = 0; i < cases.size(); ++i)
    if (!failed[i].empty())
      throw ToolFailure("the mutant schema of " + program + " without a mutant fails " + "test " +
                        cases[i].name + " (" + failed[i] + ")");
  return trace;
}

void judge_standard_io_form(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                            const Program& list, const std::vector<Case>& cases, const Reach& reach,
                            const SlowRule& rule, int jobs, std::vector<Outcome>& outcomes) {
  std::vector<std::size_t> unreached;
  // Outcomes are indexed by mutant number. Those from traced_mutants upwards are left out, since
  // the trace records nothing about them.
  for (std::size_t n = 0; n < outcomes.size() && n < traced_mutants; ++n) {
    if (outcomes[n].status != Status::survived) continue;
    bool reached = false;
    for (std::size_t c = 0; c < cases.size() && !reached; ++c) reached = reach.reaches(c, n);
    if (!reached) unreached.push_back(n);
  }
  const std::string program = solver.name + "_stdio";
  if (unreached.empty() || !has_sources(ctx, program)) return;
  const Program io_list = read_mutant_list(ctx, program);
  // The two programs number their mutants separately, so a mutant is matched across the lists by
  // its id.
  std::map<std::string, std::size_t> by_id;
  for (std::size_t m = 0; m < io_list.mutants.size(); ++m) by_id[io_list.mutants[m].id()] = m;
  const Build build{ctx, io_list, ctx.build / "mutants" / program};
  fs::create_directories(build.folder);
  std::vector<std::size_t> all(io_list.mutants.size());
  std::set<std::size_t> alone;
  for (std::size_t m = 0; m < all.size(); ++m) {
    all[m] = m;
    // Mutants marked constant are kept out of the schema from the start, because the schema build
    // drops whatever is already in this set.
    if (io_list.mutants[m].constant) alone.insert(m);
  }
  // This call can add to the set of mutants built alone, so the set is complete only after it
  // returns. Without a schema there is no trace, and the earlier outcomes stand.
  const auto schema = build.schema(all, alone);
  if (!schema) return;
  // The copy differs from the task only in where input and output go, so the same cases and
  // answers serve again.
  TaskFile io = task;
  io.input = "stdin";
  io.output = "stdout";
  const Reach io_reach = trace_schema(ctx, io, solver, *schema, program, cases, jobs).reach;
  parallel_for(unreached.size(), jobs, "judging mutants of " + program, [&](std::size_t i) {
    const std::size_t n = unreached[i];
    const auto found = by_id.find(list.mutants[n].id());
    if (found == by_id.end()) return;
    const std::size_t m = found->second;
    // A mutant outside the schema is built here, on demand, in a folder of its own number. If it
    // does not build, its earlier outcome stays.
    std::optional<fs::path> binary = alone.count(m) ? build.alone(m) : schema;
    if (!binary) return;
    std::optional<std::size_t> number;
    if (!alone.count(m)) number = m;
    Outcome o = judge_mutant(ctx, io, solver, *binary, number, cases, io_reach, rule);
    // Only a result other than survival replaces the outcome, and each call writes just the
    // element of its own mutant.
    if (o.status == Status::survived) return;
    o.verdict += " (stdio)";
    outcomes[n] = o;
  });
}

}  // namespace mutation
