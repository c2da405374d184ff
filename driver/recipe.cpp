/*
 * Turns a recipe file into checked entries and joins them with what the tests folder holds. Each
 * line is split into words before '#' and a description after it; the words are then taken left to
 * right through one moving index: name, layout, mark, command. The first bad line throws, with the
 * file and line number, and no entries come back. Tests found on disk but not listed are added
 * after the recipe's, in sorted order, as manual ones.
 */
#include "driver/recipe.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "driver/failure.hpp"

std::vector<RecipeEntry> read_recipe(const TaskFile& task) {
  std::vector<RecipeEntry> entries;
  if (task.recipe.empty()) return entries;
  std::ifstream in(task.recipe);
  if (!in) throw UsageError("cannot read the recipe " + task.recipe.string());
  std::set<std::string> seen;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const auto fail = [&](const std::string& why) {
      throw UsageError(task.recipe.string() + ":" + std::to_string(number) + ": " + why);
    };
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> values;
    for (std::string v; words >> v;) values.push_back(v);
    if (values.empty()) continue;
    RecipeEntry entry{.test = values[0]};
    // The text after '#' is trimmed at both ends, along with the \r of a CRLF line; blank text
    // leaves the description empty.
    if (const auto hash = line.find('#'); hash != std::string::npos) {
      const auto begin = line.find_first_not_of(" \t", hash + 1);
      if (begin != std::string::npos)
        entry.description = line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
    }
    // Index of the first word not yet taken. With layouts, "05 small sample gen 7" takes values[1]
    // as the layout and values[2] as the mark, leaving {gen, 7} as the command.
    std::size_t next = 1;
    if (!task.layouts.empty()) {
      if (values.size() < 2 ||
          std::find(task.layouts.begin(), task.layouts.end(), values[1]) == task.layouts.end())
        fail("test " + entry.test + " needs one of the task's layouts after its name");
      entry.layout = values[1];
      next = 2;
    }
    if (next < values.size() && (values[next] == "sample" || values[next] == "unexported")) {
      entry.sample = values[next] == "sample";
      entry.exported = values[next] == "sample";
      ++next;
    }
    entry.command.assign(values.begin() + static_cast<std::ptrdiff_t>(next), values.end());
    if (entry.command.empty())
      fail("test " + entry.test + " says neither 'manual' nor a generator");
    // The test is the file NN.in of the tests folder, and a generator a program of the
    // package's own: names, never paths.
    const auto file_name = [](const std::string& name) {
      // The explicit length 2 puts the NUL byte itself in the set; a plain literal would end
      // before it.
      return !name.empty() && name != "." && name != ".." &&
             name.find_first_of(std::string("/\0", 2)) == std::string::npos;
    };
    if (!file_name(entry.test)) fail("test name '" + entry.test + "' is not a file name");
    if (!file_name(entry.command.front()))
      fail("test " + entry.test + ": generator '" + entry.command.front() +
           "' is not a program's file name");
    if (!seen.insert(entry.test).second) fail("test " + entry.test + " is listed twice");
    entries.push_back(entry);
  }
  return entries;
}

std::vector<RecipeEntry> all_tests(const TaskFile& task) {
  auto entries = read_recipe(task);
  std::vector<std::string> unlisted;
  if (std::filesystem::is_directory(task.tests))
    for (const auto& e : std::filesystem::directory_iterator(task.tests)) {
      if (e.path().extension() != ".in") continue;
      const std::string name = e.path().stem().string();
      const bool listed = std::any_of(entries.begin(), entries.end(),
                                      [&](const RecipeEntry& r) { return r.test == name; });
      if (!listed) unlisted.push_back(name);
    }
  // A directory is read in no fixed order; sorting as text makes the result repeatable, with "10"
  // before "9".
  std::sort(unlisted.begin(), unlisted.end());
  for (const auto& name : unlisted)
    entries.push_back({.test = name, .layout = task.default_layout(), .command = {"manual"}});
  return entries;
}
