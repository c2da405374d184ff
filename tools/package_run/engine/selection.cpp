/*
 * Matches the words of a command against the tasks' names and their solvers and returns copies of
 * the chosen tasks with the solvers to use. Two orders are possible: select walks the tasks and
 * collects what the words say of each, while one_solver_each walks the words. In both, a word that
 * matches nothing ends in a UsageError, so a mistyped name is not passed over.
 */
#include "tools/package_run/engine/selection.hpp"

#include <set>
#include <stdexcept>

#include "driver/failure.hpp"

namespace fs = std::filesystem;

std::vector<TaskFile> read_package(const fs::path& root) {
  std::error_code error;
  // The error_code form returns false for a path that cannot be examined, where the other form
  // would throw its own exception.
  if (!fs::is_directory(root / "tasks", error))
    throw UsageError(
        root.string() +
        " is not the package folder (it has no tasks/ folder); run it there or give --root");
  return read_task_files(root);
}

namespace {

bool names_task(const TaskFile& task, const std::string& word) {
  return word == task.folder.filename().string() || word == task.name;
}

std::vector<Selected> one_solver_each(const std::vector<TaskFile>& tasks,
                                      const std::vector<std::string>& words) {
  std::vector<Selected> chosen;
  const auto add = [&](const TaskFile& task, const std::string& solver) {
    const SolverEntry* entry = task.solver(solver);
    // Words are checked before they get here, so only a task's reference can be missing.
    if (!entry) throw UsageError("task " + task.name + " has no reference solver");
    chosen.push_back({task, {*entry}});
  };
  if (words.empty())
    for (const auto& task : tasks) add(task, task.reference);
  // Words form the outer loop, so the result follows their order, and a word given twice selects
  // twice.
  for (const auto& w : words) {
    bool found = false;
    for (const auto& task : tasks) {
      // Within one task its own name comes before a solver of the same name.
      if (names_task(task, w))
        add(task, task.reference);
      else if (task.solver(w))
        add(task, w);
      else
        continue;
      found = true;
    }
    if (!found) throw UsageError("no task or solver named '" + w + "'");
  }
  return chosen;
}

}  // namespace

std::vector<Selected> select(const std::vector<TaskFile>& tasks,
                             const std::vector<std::string>& words, Words mode) {
  if (mode == Words::one_solver_each) return one_solver_each(tasks, words);
  const bool solvers_too = mode == Words::tasks_or_solvers;
  std::vector<Selected> chosen;
  // Gathered over all tasks, because a word is unknown only if no task took it; the check
  // therefore waits until after the loop.
  std::set<std::string> matched;
  for (const auto& task : tasks) {
    bool whole_task = words.empty();
    std::set<std::string> named_solvers;
    for (const auto& w : words) {
      if (names_task(task, w)) {
        whole_task = true;
        matched.insert(w);
      } else if (solvers_too && task.solver(w)) {
        named_solvers.insert(w);
        named_solvers.insert(task.reference);  // a solver is judged against the reference
        matched.insert(w);
      }
    }
    Selected s{task, {}};
    // Going through the task's own list keeps its order, whatever the order of the words, and
    // takes a solver named twice only once.
    for (const auto& solver : task.solvers)
      if (whole_task || named_solvers.count(solver.name)) s.solvers.push_back(solver);
    // With tasks_only a named task stays even if it has no solvers; otherwise a task with nothing
    // selected is dropped.
    if (solvers_too ? !s.solvers.empty() : whole_task) chosen.push_back(std::move(s));
  }
  for (const auto& w : words)
    if (!matched.count(w))
      throw UsageError((solvers_too ? "no task or solver named '" : "no task named '") + w + "'");
  return chosen;
}

const TaskFile& task_of_solver(const std::vector<TaskFile>& tasks, const std::string& solver) {
  // The first task with such a solver wins, and the reference returned points into the caller's
  // vector.
  for (const auto& t : tasks)
    if (t.solver(solver)) return t;
  throw UsageError("no task has a solver named '" + solver + "'");
}
