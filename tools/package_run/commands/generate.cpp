/*
 * Brings generated tests in line with their recipes, or only names those that differ.
 * generate_command selects the tasks and turns the count from generate_stale into an exit code.
 */
#include "tools/package_run/commands/generate.hpp"

#include <iostream>

#include "driver/files.hpp"
#include "driver/recipe.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/engine/parallel.hpp"

namespace fs = std::filesystem;

int generate_stale(const Context& ctx, const std::vector<Selected>& selected, bool check_only) {
  struct Job {
    const TaskFile* task;
    RecipeEntry entry;
  };
  // Manual entries are left out. The jobs point into `selected`, so it must stay alive until the
  // loop below is done.
  std::vector<Job> work;
  for (const auto& s : selected)
    for (const auto& entry : read_recipe(s.task))
      if (!entry.manual()) work.push_back({&s.task, entry});
  // Each parallel call fills its own slot; files are compared and written only after parallel_for,
  // in list order.
  std::vector<std::string> made(work.size());
  parallel_for(work.size(), ctx.jobs, "generating",
               [&](std::size_t i) { made[i] = generate_test(ctx, work[i].entry.command); });
  int stale = 0;
  for (std::size_t i = 0; i < work.size(); ++i) {
    const fs::path path = test_path(*work[i].task, work[i].entry);
    // A test that does not exist yet differs from any output and is therefore created.
    if (process::read_file(path.string()) == made[i]) continue;
    ++stale;
    const std::string shown = fs::relative(path, ctx.root).string();
    if (check_only) {
      std::cout << shown << ": stale, its recipe makes other bytes\n";
      continue;
    }
    fs::create_directories(path.parent_path());
    files::write_whole(path, made[i]);
    std::cout << "generated " << shown << "\n";
  }
  return stale;
}

int generate_command(const Context& ctx, const GenerateOptions& options) {
  const auto selected = select(read_package(ctx.root), options.words);
  const int stale = generate_stale(ctx, selected, options.check);
  if (stale == 0) std::cout << "every generated test is up to date\n";
  // Without check the stale tests have been rewritten by now, so they do not count as a failure.
  return options.check && stale > 0 ? 1 : 0;
}
