/*
 * Loads the task files under a root folder and picks tasks and solvers from them by name. select
 * keeps the order of the task list and of each task's solvers, whatever the order of the words.
 * task_of_solver returns a reference into the list it is given, so that list must outlive the
 * result.
 */
#include "tools/package_run/selection.hpp"

#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

std::vector<TaskFile> read_package(const fs::path& root) {
  // With an error code the folder test returns false instead of throwing, so an unreadable path
  // ends in the same message.
  std::error_code error;
  if (!fs::is_directory(root / "tasks", error))
    throw std::runtime_error(
        root.string() +
        " is not the package folder (it has no tasks/ folder); run it there or give --root");
  return read_task_files(root);
}

std::vector<Selected> select(const std::vector<TaskFile>& tasks,
                             const std::vector<std::string>& words) {
  std::vector<Selected> chosen;
  std::set<std::string> matched;
  for (const auto& task : tasks) {
    const std::string folder = task.folder.filename().string();
    Selected s{task, {}};
    for (const auto& solver : task.solvers) {
      bool wanted = words.empty();
      for (const auto& w : words) {
        const bool names_task = w == folder || w == task.name;
        // A word for another solver also brings in the reference: with reference A and solvers A,
        // B and C, the word B selects A and B, while A selects A alone.
        const bool names_other_solver = w != solver.name && task.solver(w) != nullptr;
        if (names_task || w == solver.name || (names_other_solver && solver.name == task.reference))
          wanted = true;
        if (names_task || task.solver(w)) matched.insert(w);
      }
      if (wanted) s.solvers.push_back(solver);
    }
    if (!s.solvers.empty()) chosen.push_back(std::move(s));
  }
  // Words are checked after the loop over the tasks, because a word that one task does not know
  // may match a later one.
  for (const auto& w : words)
    if (!matched.count(w)) throw std::runtime_error("no task or solver named '" + w + "'");
  return chosen;
}

const TaskFile& task_of_solver(const std::vector<TaskFile>& tasks, const std::string& solver) {
  for (const auto& t : tasks)
    if (t.solver(solver)) return t;
  throw std::runtime_error("no task has a solver named '" + solver + "'");
}
