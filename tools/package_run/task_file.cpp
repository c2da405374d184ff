/*
 * Turns a task file into a TaskFile line by line, with defaults set first, overwritten by the keys
 * found, and the missing reference settled once all lines are read.
 */
#include "tools/package_run/task_file.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

TaskFile read_task_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  TaskFile task;
  task.name = path.stem().string();
  task.tests = path.parent_path() / "data";
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string key;
    // A blank line yields no word, so key[0] is looked at only when key has a character.
    if (!(words >> key) || key[0] == '#') continue;
    std::vector<std::string> values;
    for (std::string v; words >> v;) values.push_back(v);
    const auto fail = [&](const std::string& why) {
      throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + why);
    };
    if (key == "solvers") {
      task.solvers = values;
      continue;
    }
    // Since fail throws, values[0] exists below; "input a b" stops here.
    if (values.size() != 1) fail("'" + key + "' takes one value");
    if (key == "input") task.input = values[0];
    else if (key == "output") task.output = values[0];
    else if (key == "reference") task.reference = values[0];
    else if (key == "tests") task.tests = path.parent_path() / values[0];
    else fail("unknown key '" + key + "'");
  }
  if (task.solvers.empty()) throw std::runtime_error(path.string() + ": no solvers");
  // The check above guarantees that front() exists.
  if (task.reference.empty()) task.reference = task.solvers.front();
  return task;
}
