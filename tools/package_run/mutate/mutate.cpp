// ./package mutate: each target's mutants listed, built, judged, hunted when asked, reported
// and written as the task's mutants table.
#include "tools/package_run/mutate/mutate.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "driver/files.hpp"
#include "tools/package_run/engine/parallel.hpp"
#include "tools/package_run/engine/selection.hpp"
#include "tools/package_run/mutate/build.hpp"
#include "tools/package_run/mutate/hunt.hpp"
#include "tools/package_run/mutate/judging.hpp"
#include "tools/package_run/mutate/mutants_table.hpp"
#include "tools/package_run/mutate/schema.hpp"
#include "tools/package_run/mutate/targets.hpp"

namespace fs = std::filesystem;
using namespace mutation;

namespace {

// A program's mutants, built and judged.
struct Judged {
  std::vector<Case> cases;
  std::set<std::size_t> alone;  // built alone, not in the schema
  std::vector<std::optional<fs::path>> binaries;
  std::vector<Outcome> outcomes;
};

Judged build_and_judge(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                       const Program& list, const MutateOptions& options) {
  Judged j{.cases = load_cases(ctx, task, solver, options.exported_only, options.jobs)};
  const SlowRule rule{options.slow_factor, options.slow_floor};
  const Build build{ctx, list, ctx.build / "mutants" / solver.name};
  fs::create_directories(build.folder);

  // One schema for every mutant; the ones it cannot hold are built alone.
  std::vector<std::size_t> all(list.mutants.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  for (std::size_t n = 0; n < all.size(); ++n)
    if (list.mutants[n].constant) j.alone.insert(n);
  const auto schema = build.schema(all, j.alone);
  if (!schema)
    for (const auto n : all) j.alone.insert(n);
  // The schema with no mutant chosen must be the solver itself; its runs tell which tests
  // reach each mutant's site.
  Reach reach{.by_case = std::vector<std::optional<std::vector<bool>>>(j.cases.size())};
  if (schema) {
    Trace trace = trace_schema(ctx, task, solver, *schema, solver.name, j.cases, options.jobs);
    reach = std::move(trace.reach);
    for (std::size_t i = 0; i < j.cases.size(); ++i) j.cases[i].schema_seconds = trace.seconds[i];
  }
  j.binaries.resize(list.mutants.size());
  const std::vector<std::size_t> lone(j.alone.begin(), j.alone.end());
  parallel_for(lone.size(), options.jobs, "building mutants of " + solver.name,
               [&](std::size_t i) { j.binaries[lone[i]] = build.alone(lone[i]); });
  for (std::size_t n = 0; n < list.mutants.size(); ++n)
    if (!j.alone.count(n)) j.binaries[n] = *schema;

  j.outcomes.resize(list.mutants.size());
  parallel_for(list.mutants.size(), options.jobs, "judging mutants of " + solver.name,
               [&](std::size_t n) {
                 if (!j.binaries[n]) {
                   j.outcomes[n] = {Status::not_built, "", ""};
                   return;
                 }
                 std::optional<std::size_t> number;
                 if (!j.alone.count(n)) number = n;
                 j.outcomes[n] =
                     judge_mutant(ctx, task, solver, *j.binaries[n], number, j.cases, reach, rule);
               });
  if (schema)
    judge_standard_io_form(ctx, task, solver, list, j.cases, reach, rule, options.jobs, j.outcomes);
  return j;
}

// The table of the judged mutants, a survivor the task lists as equivalent counted so.
MutantsTable table_of(const SolverEntry& solver, const Program& list, const Judged& j,
                      const std::map<std::string, std::string>& equivalent, bool exported_only) {
  MutantsTable table{
      .solver = solver.name, .exported_only = exported_only, .tests = j.cases.size()};
  for (std::size_t n = 0; n < list.mutants.size(); ++n) {
    const Mutant& m = list.mutants[n];
    const Outcome& o = j.outcomes[n];
    const bool listed = o.status == Status::survived && equivalent.count(m.id());
    table.rows.push_back({.id = m.id(),
                          .file = m.file,
                          .line = m.line,
                          .column = m.column,
                          .kind = m.kind,
                          .old_text = m.old_text,
                          .new_text = m.new_text,
                          .status = listed ? Status::equivalent : o.status,
                          .test = o.test,
                          .verdict = o.verdict});
  }
  return table;
}

// Where a mutant is now, for the author to find it: "line L, column C" of the id's file.
std::string place(const TableRow& row) {
  return "line " + std::to_string(row.line) + ", column " + std::to_string(row.column);
}

// The line of counts and the score, the survivors, the slow mutants and the faults of the list
// of equivalents. Returns whether a survivor remains that is neither killed nor listed, or a
// listed one is slow.
bool report(const TaskFile& task, const MutantsTable& table,
            const std::map<std::string, std::string>& equivalent, std::ostream& out) {
  const Counts counts = counts_of(table);
  out << task.name << " (" << table.solver << ", " << table.tests
      << (table.exported_only ? " exported" : "") << " tests): " << table.rows.size()
      << " mutants, " << counts_text(counts) << "; score " << score(counts) << "%\n";
  for (const auto& row : table.rows)
    if (row.status == Status::survived)
      out << "  survived " << row.id << " (" << place(row) << ")\n";
  for (const auto& row : table.rows)
    if (row.status == Status::slow)
      out << "  slow " << row.id << " (" << place(row) << "): " << row.verdict
          << " the solver's CPU time on test " << row.test << "\n";
  bool slow_listed = false;
  for (const auto& [id, reason] : equivalent) {
    // A structured binding cannot be captured by clang 14's lambdas: the id by name.
    const std::string& wanted = id;
    const auto found = std::find_if(table.rows.begin(), table.rows.end(),
                                    [&](const TableRow& row) { return row.id == wanted; });
    if (found == table.rows.end()) {
      out << "  listed as equivalent but no such mutant: " << id << "\n";
      // Its code moved or changed: the nearest mutant of the same change is where it went.
      if (const auto moved = moved_to(table, id)) {
        const TableRow& row = table.rows[*moved];
        out << "    moved or changed: now " << row.id << " (" << place(row) << "), "
            << status_name(row.status) << "\n";
      }
    } else if (found->status == Status::slow) {
      // Right but slow is not equivalent: a judge with a tighter limit tells it apart.
      out << "  listed as equivalent but slow: " << id << " (" << place(*found) << ")\n";
      slow_listed = true;
    } else if (found->status != Status::equivalent) {
      out << "  listed as equivalent but killed: " << id << " (" << place(*found) << ")\n";
    }
  }
  return counts[Status::survived] > 0 || slow_listed;
}

}  // namespace

int mutate_command(const Context& ctx, const std::vector<std::string>& words,
                   const MutateOptions& options, std::ostream& out) {
  const auto tasks = read_package(ctx.root);
  bool unlisted = false;
  const auto targets = targets_of(tasks, words);
  // Each task's list of equivalent mutants is read before minutes of work depend on it.
  std::map<const TaskFile*, std::map<std::string, std::string>> equivalents;
  for (const Target& target : targets)
    if (!equivalents.count(target.task))
      equivalents.emplace(target.task, read_equivalent(*target.task));
  files::write_whole_in_folder(ctx.build / "mutants" / "package_mutant.hpp", schema_header());
  for (const Target& target : targets) {
    const TaskFile& task = *target.task;
    const SolverEntry& solver = *target.solver;
    const Program list = read_mutant_list(ctx, solver.name);
    const Judged judged = build_and_judge(ctx, task, solver, list, options);
    const MutantsTable table =
        table_of(solver, list, judged, equivalents.at(&task), options.exported_only);
    unlisted = report(task, table, equivalents.at(&task), out) || unlisted;

    if (options.hunt_seconds > 0 && counts_of(table)[Status::survived] > 0) {
      std::vector<std::size_t> survivors;
      for (std::size_t n = 0; n < table.rows.size(); ++n)
        if (table.rows[n].status == Status::survived) survivors.push_back(n);
      if (task.stress.empty())
        out << "  hunt: task " << task.name << " names no stress generator\n";
      else
        hunt_survivors(ctx, task, solver, list, survivors, judged.binaries, judged.alone,
                       options.hunt_seconds, options.jobs, out);
    }
    files::write_whole_in_folder(ctx.build / "mutants" / (task.name + ".tsv"), write_table(table));
  }
  return options.check && unlisted ? 1 : 0;
}
