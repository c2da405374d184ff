#include "tools/package_run/commands/run.hpp"

#include <algorithm>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "driver/files.hpp"
#include "driver/recipe.hpp"
#include "tools/package_run/commands/format_check.hpp"
#include "tools/package_run/commands/generate.hpp"
#include "tools/package_run/commands/run_report.hpp"
#include "tools/package_run/engine/judged_cache.hpp"
#include "tools/package_run/engine/parallel.hpp"

namespace fs = std::filesystem;

namespace {

// The programs a run of the task needs that are not built, each with where it was looked for:
// its validators, checker, converter, generators and solvers.
std::vector<std::string> missing_programs(const Context& ctx, const Selected& selected) {
  const TaskFile& task = selected.task;
  std::set<std::string> needed{task.reference};
  for (const auto& name : {task.validator, task.checker, task.convert})
    if (!name.empty()) needed.insert(name);
  if (!task.lax_validator.empty()) needed.insert(task.lax_validator.front());
  for (const auto& solver : selected.solvers) needed.insert(solver.name);
  for (const auto& entry : read_recipe(task))
    if (!entry.manual() && !entry.command.empty()) needed.insert(entry.command.front());
  std::vector<std::string> missing;
  for (const auto& name : needed)
    if (!fs::is_regular_file(ctx.bin / name))
      missing.push_back(name + " (no " + (ctx.bin / name).string() + ")");
  return missing;
}

// The first test on which a run recorded in BEFORE caught SOLVER (a verdict other than OK).
std::optional<std::string> last_catch(const std::optional<RecordedRun>& before,
                                      const std::string& solver) {
  if (!before) return std::nullopt;
  const auto found = std::find(before->solvers.begin(), before->solvers.end(), solver);
  if (found == before->solvers.end()) return std::nullopt;
  const auto column = static_cast<std::size_t>(found - before->solvers.begin());
  for (const auto& test : before->tests) {
    const auto row = before->results.find(test);
    if (row == before->results.end() || column >= row->second.size()) continue;
    const judge::Verdict verdict = row->second[column].verdict;
    if (verdict != judge::Verdict::accepted && verdict != judge::Verdict::not_run) return test;
  }
  return std::nullopt;
}

// Whether the row's test is valid: only a valid test is run.
bool valid_row(const TaskResults& results, std::size_t row) {
  return results.tests[row].invalid.empty();
}

// Each valid test in every layout a shown solver (or the reference) reads, converted once; by
// row (empty for an invalid test).
std::vector<std::optional<TestInLayouts>> inputs_by_layout(const Context& ctx,
                                                           const TaskResults& results,
                                                           const SolverEntry& reference) {
  const std::size_t rows = results.tests.size();
  std::set<std::string> layouts{reference.layout};
  for (const auto& solver : results.solvers) layouts.insert(solver.layout);
  std::vector<std::optional<TestInLayouts>> inputs(rows);
  for (std::size_t r = 0; r < rows; ++r)
    if (valid_row(results, r))
      inputs[r].emplace(ctx, results.task, results.tests[r].text, results.tests[r].entry.layout);
  parallel_for(rows, ctx.jobs, results.task.name + ": converting", [&](std::size_t r) {
    if (inputs[r])
      for (const auto& layout : layouts) inputs[r]->in(layout);
  });
  return inputs;
}

// Fills a cell of the table: the column's solver judged on the row's test against the
// reference's answer, when the test is valid and the reference answered it.
class CellJudge {
 public:
  CellJudge(const Context& ctx, TaskResults& results, const SolverEntry& reference,
            const std::vector<std::optional<TestInLayouts>>& inputs)
      : ctx_(ctx),
        results_(results),
        reference_(reference),
        inputs_(inputs),
        reference_shown_(
            std::any_of(results.solvers.begin(), results.solvers.end(),
                        [&](const SolverEntry& s) { return s.name == reference.name; })) {}

  void operator()(std::size_t row, std::size_t column) const {
    const TaskFile& task = results_.task;
    const SolverEntry& solver = results_.solvers[column];
    const SolverRun& ref = results_.reference[row];
    if (!valid_row(results_, row) || !ref.finished()) return;
    const std::string& input = inputs_[row]->converted(solver.layout);
    TestResult& cell = results_.cells[row][column];
    if (solver.name == reference_.name) {
      const auto judged = judge_run(ctx_, task, solver.layout, input, ref, ref.answer);
      cell = {.verdict = judged.verdict,
              .seconds = ref.seconds,
              .memory = ref.memory,
              .reason = judged.reason};
    } else {
      // An answer byte for byte the reference's passes as the reference's own does when the
      // reference's column holds the checker to that: the checker runs on the rest.
      cell = judge_solver(
          ctx_, task, solver.name, solver.layout, input, ref.answer,
          {.identical_passes = reference_shown_ && solver.layout == reference_.layout});
    }
    cell.timed = true;
  }

 private:
  const Context& ctx_;
  TaskResults& results_;
  const SolverEntry& reference_;
  const std::vector<std::optional<TestInLayouts>>& inputs_;
  bool reference_shown_;
};

// The rows in the order a wrong solution of the catalog meets them: first the test that caught
// it in the last run, when the results file names one, then the tests in order.
std::vector<std::size_t> catalog_order(const TaskResults& results,
                                       const std::optional<RecordedRun>& before,
                                       std::size_t column) {
  const std::size_t rows = results.tests.size();
  std::vector<std::size_t> order;
  if (const auto last = last_catch(before, results.solvers[column].name))
    for (std::size_t row = 0; row < rows; ++row)
      if (results.tests[row].entry.test == *last) order.push_back(row);
  for (std::size_t row = 0; row < rows; ++row)
    if (order.empty() || row != order.front()) order.push_back(row);
  return order;
}

}  // namespace

TaskResults compute_task(const Context& ctx, const Selected& selected,
                         const std::optional<RecordedRun>& before) {
  TaskResults results{.task = selected.task, .solvers = selected.solvers};
  const TaskFile& task = results.task;
  results.tests = load_and_validate(ctx, task);
  const std::size_t rows = results.tests.size(), columns = results.solvers.size();
  const SolverEntry& reference = *task.solver(task.reference);
  const auto inputs = inputs_by_layout(ctx, results, reference);

  // The reference answers first: every other run is judged against them.
  results.reference.resize(rows);
  parallel_for(rows, ctx.jobs, task.name + ": reference " + reference.name, [&](std::size_t r) {
    if (valid_row(results, r))
      results.reference[r] =
          reference_run(ctx, task, reference.name, inputs[r]->converted(reference.layout));
  });

  results.cells.assign(rows, std::vector<TestResult>(columns));
  const CellJudge judge_cell(ctx, results, reference, inputs);
  std::vector<std::size_t> shown, catalog;
  for (std::size_t c = 0; c < columns; ++c)
    (results.solvers[c].wrong ? catalog : shown).push_back(c);
  parallel_for(rows * shown.size(), ctx.jobs, task.name + ": solvers",
               [&](std::size_t job) { judge_cell(job / shown.size(), shown[job % shown.size()]); });
  // A wrong solution of the catalog runs on the tests until one catches it, and the main job
  // shows that test (the export's check judges it on every exported test). It is written to the
  // statement alone, so the tests the statement does not cover (the unexported ones, which pin
  // the package's solvers' quirks) say nothing of it and are left out.
  parallel_for(catalog.size(), ctx.jobs, task.name + ": wrong solutions", [&](std::size_t i) {
    const std::size_t column = catalog[i];
    for (const std::size_t row : catalog_order(results, before, column)) {
      if (!results.tests[row].entry.exported) continue;
      judge_cell(row, column);
      const judge::Verdict verdict = results.cells[row][column].verdict;
      if (verdict != judge::Verdict::accepted && verdict != judge::Verdict::not_run) return;
    }
  });
  return results;
}

RecordedRun recorded(const TaskResults& results) {
  RecordedRun run;
  for (const auto& solver : results.solvers) run.solvers.push_back(solver.name);
  for (std::size_t r = 0; r < results.tests.size(); ++r) {
    const std::string& test = results.tests[r].entry.test;
    run.tests.push_back(test);
    run.results[test] = results.cells[r];
  }
  return run;
}

int run_command(const Context& ctx, const RunOptions& options) {
  // The format check runs beside the job; its warning comes after the report.
  auto unformatted = std::async(std::launch::async, unformatted_files, ctx.root, ctx.build);
  // A task whose programs are not built is reported alone; the other tasks run.
  std::vector<Selected> selected;
  bool built = true;
  for (auto& s : select(read_package(ctx.root), options.words)) {
    const auto missing = missing_programs(ctx, s);
    if (missing.empty()) {
      selected.push_back(std::move(s));
      continue;
    }
    built = false;
    std::cout << s.task.name << ": not run: not built:";
    for (const auto& m : missing) std::cout << " " << m;
    std::cout << "\n";
  }
  const int stale = generate_stale(ctx, selected, options.check_generated);
  bool ok = built && (stale == 0 || !options.check_generated);
  for (const auto& s : selected) {
    const fs::path table = ctx.build / "results" / (s.task.name + ".tsv");
    std::vector<std::string> warnings, order;
    const auto before = read_recorded_run(table, warnings);
    for (const auto& warning : warnings) std::cerr << "package_run: " << warning << "\n";
    const TaskResults results = compute_task(ctx, s, before);
    ok = print_task_report(std::cout, ctx, results) && ok;
    for (const auto& solver : s.task.solvers) order.push_back(solver.name);
    fs::create_directories(table.parent_path());
    files::write_whole(table,
                       recorded_run_text(merge_recorded_runs(before, recorded(results), order)));
  }
  std::cerr << judged::summary(ctx);
  std::cout << "\n"
            << (ok ? "package: every solver as expected" : "package: FAILED (see above)") << "\n";
  std::cout.flush();
  std::cerr << format_warning(unformatted.get());
  return ok ? 0 : 1;
}
