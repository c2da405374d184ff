/*
 * Carries out run, generate and validate for the tasks picked by the given words. Each command
 * reads the package afresh from the root and narrows it with select. Both run and generate pass
 * through generate, which compares recipe output with the stored tests; run then computes, prints
 * and stores each task's results. Findings become exit code 1, while a file that cannot be written
 * ends the command with an exception.
 */
#include "tools/package_run/commands.hpp"

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "judging/recipe.hpp"
#include "tools/package_run/parallel.hpp"
#include "tools/package_run/report.hpp"
#include "tools/package_run/results.hpp"
#include "tools/package_run/selection.hpp"

namespace fs = std::filesystem;

namespace {

std::string relative(const Context& ctx, const fs::path& path) {
  return fs::relative(path, ctx.root).string();
}

// Rebuilds (or, with check_only, lists) the generated tests whose bytes differ from what their
// recipe makes. Returns the number of stale tests.
int generate(const Context& ctx, int jobs, const std::vector<Selected>& selected, bool check_only) {
  // The task pointer refers into `selected`, which has to outlive the work list.
  struct Job {
    const TaskFile* task;
    RecipeEntry entry;
  };
  std::vector<Job> work;
  for (const auto& s : selected)
    for (const auto& entry : read_recipe(s.task))
      if (!entry.manual()) work.push_back({&s.task, entry});
  // One slot per job, sized beforehand, lets the parallel calls store their results without
  // sharing an element; comparing and writing then happen one by one, in the order of the work
  // list.
  std::vector<std::string> made(work.size());
  parallel_for(work.size(), jobs, "generating",
               [&](std::size_t i) { made[i] = generate_test(ctx, work[i].entry.command); });
  int stale = 0;
  for (std::size_t i = 0; i < work.size(); ++i) {
    const fs::path path = test_path(*work[i].task, work[i].entry);
    // A missing file has no bytes to compare and so counts as stale, even when the recipe makes an
    // empty test.
    if (process::read_file(path.string()) == made[i]) continue;
    ++stale;
    if (check_only) {
      std::cout << relative(ctx, path) << ": stale, its recipe makes other bytes\n";
      continue;
    }
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << made[i];
    // Closing flushes the buffered bytes, so a write that fails only at that point is still caught
    // by the check below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
    std::cout << "generated " << relative(ctx, path) << "\n";
  }
  return stale;
}

}  // namespace

int command_run(const Context& ctx, int jobs, const std::vector<std::string>& words,
                bool check_generated) {
  const auto selected = select(read_package(ctx.root), words);
  const int stale = generate(ctx, jobs, selected, check_generated);
  // Stale tests that were just rebuilt do not fail the run. With 2 stale tests, ok starts false
  // under check_generated and true otherwise.
  bool ok = stale == 0 || !check_generated;
  for (const auto& s : selected) {
    const TaskResults results = compute_task(ctx, jobs, s);
    // The report stands left of && so that it is printed even after an earlier task has failed.
    ok = print_task_report(std::cout, ctx, results) && ok;
    const fs::path table = ctx.build / "results" / (s.task.name + ".tsv");
    if (!write_results_tsv(table, results))
      throw std::runtime_error("cannot write " + table.string());
  }
  std::cout << "\n"
            << (ok ? "package: every solver as expected" : "package: FAILED (see above)") << "\n";
  return ok ? 0 : 1;
}

int command_generate(const Context& ctx, int jobs, const std::vector<std::string>& words,
                     bool check) {
  const auto selected = select(read_package(ctx.root), words);
  const int stale = generate(ctx, jobs, selected, check);
  if (stale == 0) std::cout << "every generated test is up to date\n";
  return check && stale > 0 ? 1 : 0;
}

int command_validate(const Context& ctx, int jobs, const std::vector<std::string>& words) {
  int bad = 0, total = 0;
  for (const auto& s : select(read_package(ctx.root), words)) {
    for (const auto& t : load_and_validate(ctx, jobs, s.task)) {
      ++total;
      if (t.invalid.empty()) continue;
      ++bad;
      std::cout << relative(ctx, test_path(s.task, t.entry)) << ": " << t.invalid << "\n";
    }
  }
  std::cout << total - bad << " of " << total << " tests valid\n";
  // A selection without tests prints "0 of 0 tests valid" and succeeds.
  return bad == 0 ? 0 : 1;
}
