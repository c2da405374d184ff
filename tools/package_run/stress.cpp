/*
 * Searches for a test that a solver fails by running it on generated tests of slowly growing size
 * until one fails or the time is used up. Each test goes through try_test, which validates it,
 * runs the reference and the solver, and has the checker compare their answers. A failure is
 * passed to shrink_pawns, which calls try_test again on smaller variants, and the result is saved
 * in the solver's own layout. Faults of the generator, the reference or the checker are thrown, so
 * they are not counted against the solver.
 */
#include "tools/package_run/stress.hpp"

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "tasks/pawns/check/pawns_board.hpp"
#include "tools/package_run/parallel.hpp"

namespace {

// Tests per size before the size grows by one.
constexpr int tests_per_size = 4;

// A rejected test leaves mark at ok, so invalid has to be looked at before mark is read as a pass.
struct Trial {
  std::string test;     // in the task's first layout
  std::string invalid;  // the validator's reason for a generated test it rejects
  Mark mark = Mark::ok;
  std::string reason;
};

// Judges the solver on one test; throws when the reference itself fails.
Trial try_test(const Context& ctx, const TaskFile& task, const SolverEntry& solver, const std::string& test) {
  Trial t{.test = test};
  const std::string layout = task.default_layout();
  t.invalid = validate_test(ctx, task, layout, test);
  if (!t.invalid.empty()) return t;
  const SolverEntry& reference = *task.solver(task.reference);
  // The reference runs before the solver, since without its answer there is nothing to judge
  // against.
  const auto ref = run_solver(ctx, task, reference.name, convert_layout(test, layout, reference.layout));
  if (ref.mark != Mark::ok)
    throw std::runtime_error("the reference " + reference.name + " fails (" + mark_code(ref.mark) + ") on:\n" + test);
  const std::string input = convert_layout(test, layout, solver.layout);
  const auto run = run_solver(ctx, task, solver.name, input);
  // The run's own mark and detail stand when the solver did not finish; the checker's replace them
  // only after a run marked ok.
  t.mark = run.mark;
  t.reason = run.detail;
  if (run.mark == Mark::ok) {
    const auto judged = check_answer(ctx, task, solver.layout, input, run.answer, ref.answer);
    t.mark = judged.mark;
    t.reason = judged.reason;
  }
  if (t.mark == Mark::checker_failure) throw std::runtime_error("the checker fails (" + t.reason + ") on:\n" + test);
  return t;
}

// A failing pawns test with fewer pieces, or a smaller board, that still fails.
Trial shrink_pawns(const Context& ctx, const TaskFile& task, const SolverEntry& solver, Trial failing) {
  // A default layout that the pawns code does not know means there is no way to take the test
  // apart, so the failing trial is returned unchanged.
  const auto layout = pawns::layout_from_name(task.default_layout());
  if (!layout) return failing;
  // Each round starts from the smallest failing test so far and tries every variant one step
  // smaller. A kept variant has one piece, row or column fewer, so the rounds must end, at a test
  // from which no single step gives another valid failure.
  for (bool smaller = true; smaller;) {
    smaller = false;
    std::string why;
    const auto test = pawns::parse_test(failing.test, *layout, why);
    if (!test) return failing;
    std::vector<pawns::BoardInput> candidates;
    for (std::size_t i = 0; i < test->pieces.size(); ++i) {
      auto fewer = *test;
      fewer.pieces.erase(fewer.pieces.begin() + static_cast<std::ptrdiff_t>(i));
      candidates.push_back(fewer);
    }
    auto lower = *test;  // without the last row, when no piece stands there
    lower.n -= 1;
    // Rows count from 1, so cutting a board of 5 rows to 4 is tried only when no piece stands in
    // row 5.
    if (lower.n >= 1 && std::none_of(test->pieces.begin(), test->pieces.end(), [&](const pawns::Cell& c) { return c.row > lower.n; }))
      candidates.push_back(lower);
    auto narrower = *test;  // without the last column, when only a pawn stands there
    narrower.m -= 1;
    // The pawn of the removed column has to go too, or the narrower board would still list a
    // column it does not have.
    std::erase(narrower.pawn_columns, test->m);
    if (narrower.m >= 1 && std::none_of(test->pieces.begin(), test->pieces.end(), [&](const pawns::Cell& c) { return c.column > narrower.m; }))
      candidates.push_back(narrower);
    // Two candidates at a time; the first in order that still fails is kept.
    for (std::size_t first = 0; first < candidates.size() && !smaller; first += 2) {
      // The last group may be a single candidate: with 5 candidates the groups start at 0, 2 and 4
      // and hold 2, 2 and 1.
      std::vector<Trial> trials(std::min<std::size_t>(2, candidates.size() - first));
      parallel_for(trials.size(), 2, "shrinking", [&](std::size_t i) {
        trials[i] = try_test(ctx, task, solver, pawns::write_test(candidates[first + i], *layout));
      });
      // Results are read in candidate order after both jobs end, so the choice does not depend on
      // which finished first. Any failing mark counts, even one that differs from the original
      // failure.
      for (const auto& trial : trials)
        if (!smaller && trial.invalid.empty() && trial.mark != Mark::ok) {
          failing = trial;
          smaller = true;
        }
    }
  }
  return failing;
}

}  // namespace

int stress(const Context& ctx, const TaskFile& task, const std::string& solver_name, double seconds,
           const std::filesystem::path& out_dir) {
  // The name must belong to a solver of this task, because the lookup is dereferenced at once.
  const SolverEntry& solver = *task.solver(solver_name);
  if (solver_name == task.reference) throw std::runtime_error(solver_name + " is the reference of its task");
  if (task.stress.empty()) throw std::runtime_error("the task of " + solver_name + " names no stress generator");
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  constexpr int workers = 2;
  long tried = 0;
  std::optional<Trial> failure;
  std::string origin;
  // The clock is read only between batches, so a batch begun just before the limit still runs to
  // its end.
  while (!failure && elapsed() < seconds) {
    // A batch of seeds in parallel; the first failure in seed order wins, so runs repeat.
    std::vector<Trial> batch(2 * workers);
    std::vector<std::vector<std::string>> commands(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
      // Seeds start at 1 and the size follows from the seed: seeds 1 to 4 get size 1, seeds 5 to 8
      // size 2. The same seed therefore gives the same command in every run.
      const long seed = tried + static_cast<long>(i) + 1;
      commands[i] = task.stress;
      commands[i].push_back(std::to_string(seed));
      commands[i].push_back(std::to_string(1 + (seed - 1) / tests_per_size));
    }
    parallel_for(batch.size(), workers, "stress " + solver_name,
                 [&](std::size_t i) { batch[i] = try_test(ctx, task, solver, generate_test(ctx, commands[i])); });
    // The scan stops at the first failure, so a rejected test throws only when it comes before
    // that failure in seed order.
    for (std::size_t i = 0; i < batch.size() && !failure; ++i) {
      if (!batch[i].invalid.empty())
        throw std::runtime_error("the generator made a test that its validator rejects (" + batch[i].invalid + "):\n" + batch[i].test);
      if (batch[i].mark != Mark::ok) {
        // The command is kept as text because shrinking changes the test, and the generator's
        // arguments would no longer reproduce what is saved.
        failure = batch[i];
        origin = commands[i].front();
        for (std::size_t w = 1; w < commands[i].size(); ++w) origin += " " + commands[i][w];
      }
    }
    // The whole batch is added even after a failure inside it, so the count printed is a multiple
    // of the batch size, and the next batch starts at the first unused seed.
    tried += static_cast<long>(batch.size());
  }
  if (!failure) {
    std::cout << "stress: " << solver_name << " is accepted on all " << tried << " random tests (" << elapsed() << " s)\n";
    return 0;
  }
  *failure = shrink_pawns(ctx, task, solver, *failure);
  // Trials hold the test in the default layout; it is converted here so that the saved file can be
  // fed to the solver directly.
  const std::string text = convert_layout(failure->test, task.default_layout(), solver.layout);
  const auto path = out_dir / (solver_name + "-failure.in");
  std::ofstream(path, std::ios::binary) << text;
  std::cout << "stress: " << solver_name << " fails after " << tried << " random tests (first found by '" << origin
            << "'" << (task.layouts.empty() ? "" : ", then shrunk") << "): " << mark_code(failure->mark) << " "
            << failure->reason << "\n"
            << text << (text.ends_with('\n') ? "" : "\n") << "saved as " << path.string() << "\n";
  return 1;
}
