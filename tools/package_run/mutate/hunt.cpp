/*
 * Searches for a test that tells a surviving mutant from the solver by generating random stress
 * tests of growing size until one does or the time budget runs out. Each candidate must pass
 * validation and be finished by the reference, whose answer the mutant is then judged against. The
 * searches go through parallel_for and fill one slot per survivor; printing starts only
 * afterwards, so the output follows the survivors' order.
 */
#include "tools/package_run/mutate/hunt.hpp"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "driver/recipe.hpp"
#include "tools/package_run/engine/parallel.hpp"
#include "tools/package_run/mutate/judging.hpp"

namespace fs = std::filesystem;

namespace mutation {

namespace {

struct HuntResult {
  std::vector<std::string> command;
  std::string verdict;
};

// The reference named by the task must exist, since the lookup is dereferenced unchecked. Each
// size gets four attempts and the seed keeps counting, so size 1 uses seeds 1 to 4 and size 2 uses
// 5 to 8.
std::optional<HuntResult> hunt(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                               const fs::path& binary, std::optional<std::size_t> number,
                               double seconds) {
  const auto start = std::chrono::steady_clock::now();
  const SolverEntry& reference = *task.solver(task.reference);
  const std::string layout = task.default_layout();
  for (long size = 1, seed = 1;; ++size) {
    for (int k = 0; k < 4; ++k, ++seed) {
      // The clock is read only between attempts, so an attempt that has begun may overrun the
      // budget.
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
        return std::nullopt;
      std::vector<std::string> command = task.stress;
      // Only a word that is exactly SEED or SIZE is replaced.
      for (auto& w : command)
        if (w == "SEED")
          w = std::to_string(seed);
        else if (w == "SIZE")
          w = std::to_string(size);
      std::string test;
      try {
        test = generate_test(ctx, command);
      } catch (const std::runtime_error&) {
        continue;  // a size the generator cannot honour
      }
      if (!validate_test(ctx, task, layout, test).empty()) continue;
      TestInLayouts layouts(ctx, task, test, layout);
      const auto ref = run_solver(ctx, task, reference.name, layouts.in(reference.layout));
      if (!ref.finished()) continue;
      const Case c{"", layouts.in(solver.layout), ref.answer};
      const Outcome o = judge_on(ctx, task, solver, binary, number, c);
      if (o.status != Status::survived) return HuntResult{command, o.verdict};
    }
  }
}

// One past the highest test number, in a type that holds one past any int a test is named.
long next_test_number(const TaskFile& task) {
  long highest = 0;
  for (const auto& e : all_tests(task)) {
    try {
      highest = std::max(highest, static_cast<long>(std::stoi(e.test)));
    } catch (const std::exception&) {
    }
  }
  return highest + 1;
}

// 7 gives "07", while 12 and 123 stay as they are.
std::string two_digits(long n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

void hunt_survivors(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                    const Program& list, const std::vector<std::size_t>& survivors,
                    const std::vector<std::optional<fs::path>>& binaries,
                    const std::set<std::size_t>& alone, double seconds, int jobs,
                    std::ostream& out) {
  std::vector<std::optional<HuntResult>> found(survivors.size());
  parallel_for(survivors.size(), jobs, "hunting", [&](std::size_t i) {
    const std::size_t n = survivors[i];
    std::optional<std::size_t> number;
    if (!alone.count(n)) number = n;
    // The binaries are indexed by mutant number, not by position among the survivors, and each
    // survivor must have one.
    found[i] = hunt(ctx, task, solver, *binaries[n], number, seconds);
  });
  long next = next_test_number(task);
  for (std::size_t i = 0; i < survivors.size(); ++i) {
    const Mutant& m = list.mutants[survivors[i]];
    out << "  hunt " << m.id() << " (line " << m.line << ", column " << m.column << "): ";
    if (!found[i]) {
      out << "no killing test in " << seconds << " s\n";
      continue;
    }
    // A number is used up only by a survivor with a killing test, so the printed recipe lines are
    // numbered without gaps.
    std::string line = two_digits(next++);
    if (!task.layouts.empty()) line += " " + task.default_layout();
    for (const auto& w : found[i]->command) line += " " + w;
    out << found[i]->verdict << " on\n" << line << "\n";
  }
}

}  // namespace mutation
