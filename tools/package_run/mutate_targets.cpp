/*
 * Finds the task and solver pairs that the words name by scanning every task for each word, and
 * reads a task's list of equivalent mutants. Faults in either are thrown as std::runtime_error.
 * The targets point into the caller's `tasks`, which must outlive them.
 */
#include "tools/package_run/mutate_targets.hpp"

#include <sstream>
#include <stdexcept>

#include "driver/process.hpp"

namespace fs = std::filesystem;

namespace mutation {

std::vector<Target> targets_of(const std::vector<TaskFile>& tasks,
                               const std::vector<std::string>& words) {
  std::vector<Target> out;
  for (const auto& t : tasks)
    if (words.empty()) out.push_back({&t, t.solver(t.reference)});
  for (const auto& w : words) {
    bool found = false;
    // The scan goes on after a match, so a word can add targets from several tasks. Within one
    // task, its name or folder name takes precedence over a solver's name, and then the reference
    // is used.
    for (const auto& t : tasks) {
      if (t.name == w || t.folder.filename() == w) {
        out.push_back({&t, t.solver(t.reference)});
        found = true;
      } else if (const SolverEntry* s = t.solver(w)) {
        out.push_back({&t, s});
        found = true;
      }
    }
    if (!found) throw std::runtime_error("no task or solver named '" + w + "'");
  }
  // A reference lookup may have given null above, so the solvers are checked here once, before a
  // caller can use them. An unknown word is reported first.
  for (const auto& t : out)
    if (!t.solver) throw std::runtime_error("task " + t.task->name + " has no reference solver");
  return out;
}

std::map<std::string, std::string> read_equivalent(const TaskFile& task) {
  std::map<std::string, std::string> out;
  const fs::path path = task.folder / "mutants.equivalent";
  const auto text = process::read_file(path.string());
  if (!text) return out;
  std::istringstream lines(*text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Skipped lines are counted too, so that the number in a message matches the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line.erase(0, start);
    const auto fail = [&](const std::string& why) {
      throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + why);
    };
    const auto space = line.find_first_of(" \t");
    const std::string id = line.substr(0, space);
    // For "m7  no effect" the id ends at 2 and the reason starts at 4. With no blank, or only
    // blanks after the id, the result is npos.
    const auto reason = space == std::string::npos ? space : line.find_first_not_of(" \t", space);
    if (reason == std::string::npos) fail("mutant " + id + " is listed without a reason");
    // insert leaves an existing entry alone and reports false, which reveals a repeated id.
    if (!out.insert({id, line.substr(reason)}).second) fail("mutant " + id + " is listed twice");
  }
  return out;
}

}  // namespace mutation
