#include "tools/package_run/commands/stress.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "driver/failure.hpp"
#include "driver/files.hpp"
#include "tools/package_run/engine/parallel.hpp"
#include "tools/package_run/engine/selection.hpp"

namespace {

// Tests per size before the size grows by one.
constexpr int tests_per_size = 4;
// Seeds tried at each smaller size while shrinking.
constexpr int shrink_seeds_per_size = 8;
constexpr int workers = 2;

struct Sample {
  long seed = 0, size = 0;
};

struct Trial {
  Sample sample;
  std::vector<std::string> command;  // the generator command that made the test
  std::string test;                  // in the task's first layout
  std::string invalid;               // the validator's reason for a generated test it rejects
  judge::Verdict verdict = judge::Verdict::accepted;
  std::string reason;
  bool failed() const { return invalid.empty() && verdict != judge::Verdict::accepted; }
};

std::string joined(const std::vector<std::string>& words) {
  std::string line;
  for (const auto& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

std::vector<std::string> stress_command(const TaskFile& task, Sample sample) {
  std::vector<std::string> command = task.stress;
  for (auto& word : command)
    if (word == "SEED")
      word = std::to_string(sample.seed);
    else if (word == "SIZE")
      word = std::to_string(sample.size);
  return command;
}

// The test a program broke on, at the end of the failure's message: without its final line end,
// which the message's own line end stands for.
std::string shown_test(const std::string& test) {
  return test.ends_with('\n') ? test.substr(0, test.size() - 1) : test;
}

// Makes the test and judges the solver on it; throws when the reference or the checker fails.
Trial try_test(const Context& ctx, const TaskFile& task, const SolverEntry& solver, Sample sample) {
  Trial t{.sample = sample, .command = stress_command(task, sample)};
  t.test = generate_test(ctx, t.command);
  const std::string layout = task.default_layout();
  t.invalid = validate_test(ctx, task, layout, t.test);
  if (!t.invalid.empty()) return t;
  const SolverEntry& reference = *task.solver(task.reference);
  const auto ref = reference_run(ctx, task, reference.name,
                                 convert_layout(ctx, task, t.test, layout, reference.layout));
  if (!ref.finished())
    throw ToolFailure("the reference " + reference.name + " fails (" +
                      judge::short_name(verdict_of(ref.ending)) + ") on:\n" + shown_test(t.test));
  const std::string input = convert_layout(ctx, task, t.test, layout, solver.layout);
  const auto judged = judge_solver(ctx, task, solver.name, solver.layout, input, ref.answer);
  t.verdict = judged.verdict;
  t.reason = judged.reason;
  if (t.verdict == judge::Verdict::checker_failure)
    throw ToolFailure("the checker fails (" + t.reason + ") on:\n" + shown_test(t.test));
  return t;
}

// Tries the samples in parallel; returns the first failing trial in their order, so runs repeat.
std::optional<Trial> first_failure(const Context& ctx, const TaskFile& task,
                                   const SolverEntry& solver, const std::vector<Sample>& samples) {
  std::vector<Trial> batch(samples.size());
  parallel_for(batch.size(), workers, "stress " + solver.name,
               [&](std::size_t i) { batch[i] = try_test(ctx, task, solver, samples[i]); });
  for (const auto& trial : batch) {
    if (!trial.invalid.empty())
      throw ToolFailure("the generator's '" + joined(trial.command) +
                        "' made a test that its validator rejects (" + trial.invalid + "):\n" +
                        shown_test(trial.test));
    if (trial.failed()) return trial;
  }
  return std::nullopt;
}

// The smallest size below the failing one at which some further seed still fails, its first
// failing test in seed order; the failing test itself when no smaller one fails.
Trial shrink(const Context& ctx, const TaskFile& task, const SolverEntry& solver, Trial failing,
             long first_seed) {
  for (long size = 1; size < failing.sample.size; ++size) {
    for (long seed = first_seed; seed < first_seed + shrink_seeds_per_size; seed += 2 * workers) {
      std::vector<Sample> samples;
      for (long s = seed; s < seed + 2 * workers; ++s) samples.push_back({s, size});
      if (auto found = first_failure(ctx, task, solver, samples)) return *found;
    }
  }
  return failing;
}

}  // namespace

int stress(const Context& ctx, const TaskFile& task, const std::string& solver_name, double seconds,
           const std::filesystem::path& out_dir) {
  const SolverEntry* solver = task.solver(solver_name);
  if (!solver) throw UsageError("task " + task.name + " has no solver named '" + solver_name + "'");
  if (solver_name == task.reference)
    throw UsageError(solver_name + " is the reference of its task");
  if (task.stress.empty())
    throw UsageError("the task of " + solver_name + " names no stress generator");
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  long tried = 0;
  std::optional<Trial> failure;
  while (!failure && elapsed() < seconds) {
    std::vector<Sample> samples;
    for (long seed = tried + 1; seed <= tried + 2 * workers; ++seed)
      samples.push_back({seed, 1 + (seed - 1) / tests_per_size});
    failure = first_failure(ctx, task, *solver, samples);
    tried += 2 * workers;
  }
  if (!failure) {
    std::cout << "stress: " << solver_name << " is accepted on all " << tried << " random tests ("
              << elapsed() << " s)\n";
    return 0;
  }
  const std::string origin = joined(failure->command);
  *failure = shrink(ctx, task, *solver, *failure, tried + 1);
  const std::string shrunk = joined(failure->command);
  const std::string text =
      convert_layout(ctx, task, failure->test, task.default_layout(), solver->layout);
  const auto path = out_dir / (solver_name + "-failure.in");
  const std::string not_saved = files::try_write_whole(path, text);
  std::cout << "stress: " << solver_name << " fails after " << tried
            << " random tests (first found by '" << origin << "'"
            << (shrunk == origin ? "" : ", then shrunk to '" + shrunk + "'")
            << "): " << judge::short_name(failure->verdict) << " " << failure->reason << "\n"
            << text << (text.ends_with('\n') ? "" : "\n");
  if (!not_saved.empty()) {
    std::cout << "stress: the failing test is not saved: cannot write " << path.string() << " ("
              << not_saved << ")\n";
    return stress_not_saved;
  }
  std::cout << "saved as " << path.string() << "\n";
  return 1;
}

int stress_command(const Context& ctx, const StressOptions& options) {
  const auto tasks = read_package(ctx.root);
  return stress(ctx, task_of_solver(tasks, options.solver), options.solver, options.seconds,
                std::filesystem::absolute(options.out).lexically_normal());
}
