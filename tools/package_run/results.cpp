/*
 * Builds a task's result table in stages that need each other's output: load and validate the
 * tests, convert the valid ones, run the reference, then run and judge the solvers. The parallel
 * jobs write into slots made beforehand, so a stage's containers must have their final shape
 * before its jobs start. A test that is invalid, or whose reference run fails, keeps its default
 * cells. The finished table can then be written out as tab-separated verdict names.
 */
#include "tools/package_run/results.hpp"

#include <fstream>
#include <map>
#include <stdexcept>

#include "tools/package_run/parallel.hpp"

namespace fs = std::filesystem;

std::vector<LoadedTest> load_and_validate(const Context& ctx, int jobs, const TaskFile& task) {
  std::vector<LoadedTest> tests;
  // Reading finishes before the parallel validation starts, so the jobs only fill in a field of
  // elements that no longer move.
  for (const auto& entry : all_tests(task)) {
    const auto path = test_path(task, entry);
    auto text = process::read_file(path.string());
    if (!text) throw std::runtime_error("cannot read " + path.string());
    tests.push_back({entry, std::move(*text), ""});
  }
  parallel_for(tests.size(), jobs, "validating " + task.name, [&](std::size_t i) {
    tests[i].invalid = validate_test(ctx, task, tests[i].entry.layout, tests[i].text);
  });
  return tests;
}

TaskResults compute_task(const Context& ctx, int jobs, const Selected& selected) {
  TaskResults results{.task = selected.task, .solvers = selected.solvers};
  const TaskFile& task = results.task;
  results.tests = load_and_validate(ctx, jobs, task);
  const std::size_t rows = results.tests.size(), columns = results.solvers.size();
  const auto valid = [&](std::size_t row) { return results.tests[row].invalid.empty(); };

  // Each valid test in every layout a shown solver (or the reference) reads, converted once.
  const SolverEntry& reference = *task.solver(task.reference);
  std::vector<std::map<std::string, std::string>> inputs(rows);
  std::vector<std::pair<std::size_t, std::string>> conversions;
  for (std::size_t r = 0; r < rows; ++r) {
    if (!valid(r)) continue;
    inputs[r][results.tests[r].entry.layout] = results.tests[r].text;
    // The empty text is a placeholder for a conversion. emplace leaves an existing key alone, so
    // the test's own text survives when the reference reads the same layout, and solvers that
    // share a layout cause one conversion.
    inputs[r].emplace(reference.layout, "");
    for (const auto& solver : results.solvers) inputs[r].emplace(solver.layout, "");
    for (const auto& [layout, text] : inputs[r])
      if (layout != results.tests[r].entry.layout) conversions.emplace_back(r, layout);
  }
  parallel_for(conversions.size(), jobs, task.name + ": converting", [&](std::size_t i) {
    const auto& [r, layout] = conversions[i];
    const auto& test = results.tests[r];
    // at() finds the placeholder without inserting, so jobs for the same test fill different
    // entries while the map keeps its shape.
    inputs[r].at(layout) = convert_layout(ctx, task, test.text, test.entry.layout, layout);
  });

  // The reference answers first: every other run is judged against them.
  results.reference.resize(rows);
  parallel_for(rows, jobs, task.name + ": reference " + reference.name, [&](std::size_t r) {
    if (valid(r))
      results.reference[r] = run_solver(ctx, task, reference.name, inputs[r].at(reference.layout));
  });

  results.cells.assign(rows, std::vector<Cell>(columns));
  parallel_for(rows * columns, jobs, task.name + ": solvers", [&](std::size_t job) {
    // Jobs number the table row by row: with 3 columns, job 7 is row 2, column 1. With no columns
    // there are no jobs, so the division never sees zero.
    const std::size_t row = job / columns, column = job % columns;
    const SolverEntry& solver = results.solvers[column];
    const SolverRun& ref = results.reference[row];
    if (!valid(row) || ref.verdict != judge::Verdict::accepted) return;
    const std::string& input = inputs[row].at(solver.layout);
    // The reference's own column reuses its earlier run instead of running it again, but its
    // answer still goes through the checker below.
    const SolverRun run =
        solver.name == reference.name ? ref : run_solver(ctx, task, solver.name, input);
    Cell& cell = results.cells[row][column];
    cell.seconds = run.seconds;
    cell.verdict = run.verdict;
    cell.reason = run.detail;
    // A run that did not finish keeps its own verdict and reason; a finished one has them replaced
    // by the checker's.
    if (run.verdict != judge::Verdict::accepted) return;
    const auto judged = check_answer(ctx, task, solver.layout, input, run.answer, ref.answer);
    cell.verdict = judged.verdict;
    cell.reason = judged.reason;
  });
  return results;
}

bool write_results_tsv(const fs::path& path, const TaskResults& results) {
  // The error code keeps a failure here from throwing; the return value tells whether the file
  // itself could be written.
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "test";
  for (const auto& solver : results.solvers) out << '\t' << solver.name;
  out << '\n';
  for (std::size_t r = 0; r < results.tests.size(); ++r) {
    out << results.tests[r].entry.test;
    for (const auto& cell : results.cells[r]) out << '\t' << judge::short_name(cell.verdict);
    out << '\n';
  }
  // Closing flushes the buffer, so a write that fails only at the end still shows in the stream
  // state returned.
  out.close();
  return static_cast<bool>(out);
}
