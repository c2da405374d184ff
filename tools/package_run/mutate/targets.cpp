/*
 * Resolves the user's words to task and solver pairs, and reads a task's list of equivalent
 * mutants into a map from id to reason. A missing list gives an empty map, while a malformed line
 * stops the reading with its file and number.
 */
#include "tools/package_run/mutate/targets.hpp"

#include <sstream>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/process.hpp"
#include "tools/package_run/engine/selection.hpp"

namespace fs = std::filesystem;

namespace mutation {

std::vector<Target> targets_of(const std::vector<TaskFile>& tasks,
                               const std::vector<std::string>& words) {
  std::vector<Target> out;
  // Each selection is matched back by folder so that the target points into `tasks`, which must
  // outlive the result, and not into the temporary selection.
  for (const auto& s : select(tasks, words, Words::one_solver_each))
    for (const auto& t : tasks)
      if (t.folder == s.task.folder) out.push_back({&t, t.solver(s.solvers.front().name)});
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
    ++number;
    // Without this, a blank line ending in CR LF would be read as an id.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line.erase(0, start);
    const auto fail = [&](const std::string& why) {
      throw UsageError(path.string() + ":" + std::to_string(number) + ": " + why);
    };
    const auto space = line.find_first_of(" \t");
    const std::string id = line.substr(0, space);
    // "a1 \tsame" gives the id "a1" and the reason "same"; blanks alone after the id count as no
    // reason.
    const auto reason = space == std::string::npos ? space : line.find_first_not_of(" \t", space);
    if (reason == std::string::npos) fail("mutant " + id + " is listed without a reason");
    if (!out.insert({id, line.substr(reason)}).second) fail("mutant " + id + " is listed twice");
  }
  return out;
}

}  // namespace mutation
