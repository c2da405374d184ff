#include "driver/task_file.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/package_names.hpp"
#include "driver/recipe.hpp"
#include "judging/standard_checkers.hpp"
#include "judging/text.hpp"

namespace {

// The verdicts a solver can be expected to get; the others say nothing about the solver.
std::optional<judge::Verdict> expectable(const std::string& name) {
  const auto verdict = judge::verdict_named(name);
  if (!verdict || *verdict == judge::Verdict::checker_failure ||
      *verdict == judge::Verdict::not_run)
    return std::nullopt;
  return verdict;
}

// Why a task file's value cannot be a file name of its folder, or empty when it can: the
// programs, files and tests a task file names are looked up or written inside the package's
// folders, so a '/', "." or ".." would reach out of them.
std::string not_a_file_name(const std::string& name) {
  if (name.empty()) return "is empty";
  if (name == "." || name == "..") return "is not a file name";
  if (name.find('/') != std::string::npos) return "holds a '/' (a file name, not a path)";
  if (name.find('\0') != std::string::npos) return "holds a zero byte";
  return "";
}

// The standard checkers' names (judging/standard_checkers.hpp); any other name is a program.
bool is_standard_checker(const std::string& name) {
  return name == "tokens" || name == "lines" || name == "yes-no" || name == "numbers";
}

// A UUID as it is written: in lower case.
std::string lower_case(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

const SolverEntry* TaskFile::solver(const std::string& wanted) const {
  for (const auto& s : solvers)
    if (s.name == wanted) return &s;
  return nullptr;
}

TaskFile read_task_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw UsageError("cannot read " + path.string());
  TaskFile task;
  task.name = path.stem().string();
  task.folder = path.parent_path();
  task.tests = task.folder / "data";
  std::string line;
  int number = 0;
  const auto fail = [&](const std::string& why) {
    throw UsageError(path.string() + ":" + std::to_string(number) + ": " + why);
  };
  const auto file_name = [&](const std::string& key, const std::string& value) {
    if (const std::string why = not_a_file_name(value); !why.empty())
      fail("'" + key + "' names '" + value + "', which " + why);
    return value;
  };
  // Keys with one value each: a second line would silently replace the first.
  static const std::set<std::string> single{
      "input",   "output",     "tests",        "recipe",        "checker",  "validator",
      "convert", "stress",     "draw",         "lax-validator", "pictures", "reference",
      "layouts", "time-limit", "memory-limit", "process-limit"};
  std::map<std::string, int> first_line;
  // Solver lines may name a layout before the layouts line; they are resolved at the end.
  std::vector<std::pair<int, std::vector<std::string>>> solver_lines;
  std::vector<std::pair<int, std::vector<std::string>>> export_lines;
  std::set<int> wrong_lines;  // the solver lines that are the catalog's
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string key;
    if (!(words >> key) || key[0] == '#') continue;
    std::vector<std::string> values;
    for (std::string v; words >> v;) values.push_back(v);
    if (single.count(key)) {
      const auto [first, fresh] = first_line.insert({key, number});
      if (!fresh)
        fail("'" + key + "' is given twice (first on line " + std::to_string(first->second) + ")");
    }
    if (key == "solvers") {
      for (const auto& v : values) solver_lines.push_back({number, {v}});
    } else if (key == "solver") {
      if (values.empty()) fail("'solver' needs a name");
      solver_lines.push_back({number, values});
    } else if (key == "wrong") {
      if (values.size() < 2) fail("'wrong' needs a name and its expected verdicts");
      solver_lines.push_back({number, values});
      wrong_lines.insert(number);
    } else if (key == "layouts") {
      task.layouts = values;
    } else if (key == "export") {
      if (values.size() != 2 && values.size() != 3)
        fail("'export' takes a name, a UUID and maybe a layout");
      export_lines.push_back({number, values});
    } else if (key == "about") {
      static const std::set<std::string> fields{"license", "rights-owner", "author", "source"};
      if (values.size() < 2 || !fields.count(values[0]))
        fail("'about' takes license, rights-owner, author or source, then text");
      std::string text = values[1];
      for (std::size_t i = 2; i < values.size(); ++i) text += " " + values[i];
      task.about.push_back({values[0], text});
    } else if (key == "stress") {
      if (values.empty()) fail("'stress' needs a generator");
      const auto count = [&](const char* word) {
        return std::count(values.begin() + 1, values.end(), word);
      };
      if (count("SEED") == 0 && count("SIZE") == 0) values.insert(values.end(), {"SEED", "SIZE"});
      if (count("SEED") != 1 || count("SIZE") != 1)
        fail("'stress' names SEED and SIZE once each, or neither");
      file_name(key, values[0]);
      task.stress = values;
    } else if (key == "checker" && !values.empty() && is_standard_checker(values[0])) {
      std::string why;
      if (!judge::standard_rule(values, why)) fail("checker " + why);
      task.checker = "standard_check";
      task.checker_args = values;
    } else if (key == "lax-validator") {
      if (values.empty()) fail("'lax-validator' needs a program");
      file_name(key, values[0]);
      task.lax_validator = values;
    } else if (values.size() != 1) {
      fail("'" + key + "' takes one value");
    } else if (key == "input") {
      task.input = file_name(key, values[0]);
    } else if (key == "output") {
      task.output = file_name(key, values[0]);
    } else if (key == "reference") {
      task.reference = file_name(key, values[0]);
    } else if (key == "tests") {
      task.tests = task.folder / values[0];
    } else if (key == "recipe") {
      task.recipe = task.folder / values[0];
    } else if (key == "pictures") {
      if (values[0] != "painter") fail("pictures can only be drawn by 'painter'");
      task.pictures = true;
    } else if (key == "draw") {
      task.draw = file_name(key, values[0]);
    } else if (key == "checker") {
      task.checker = file_name(key, values[0]);
    } else if (key == "convert") {
      task.convert = file_name(key, values[0]);
    } else if (key == "validator") {
      task.validator = file_name(key, values[0]);
    } else if (key == "time-limit") {
      try {
        task.time_limit = std::stod(values[0]);
      } catch (const std::exception&) {
        fail("time-limit '" + values[0] + "' is not a number");
      }
      if (!(task.time_limit > 0 && task.time_limit <= 60))
        fail("time-limit must lie in (0, 60] seconds");
    } else if (key == "memory-limit") {
      const std::string& v = values[0];
      // Digits only: no sign.
      const auto mib = v.find_first_not_of("0123456789") == std::string::npos
                           ? judge::parse_decimal(v)
                           : std::nullopt;
      if (!mib || *mib < 1 || *mib > 65536)
        fail("memory-limit must be a whole number of MiB from 1 to 65536");
      task.memory_limit = static_cast<int>(*mib);
    } else if (key == "process-limit") {
      const std::string& v = values[0];
      const auto count = v.find_first_not_of("0123456789") == std::string::npos
                             ? judge::parse_decimal(v)
                             : std::nullopt;
      if (!count || *count < 1 || *count > 4096)
        fail("process-limit must be a whole number from 1 to 4096");
      task.process_limit = static_cast<int>(*count);
    } else {
      fail("unknown key '" + key + "'");
    }
  }
  for (const auto& [line_number, values] : solver_lines) {
    number = line_number;
    SolverEntry entry{.name = file_name("solver", values[0]), .layout = task.default_layout()};
    for (std::size_t i = 1; i < values.size(); ++i) {
      if (const auto verdict = expectable(values[i])) {
        entry.expected.insert(*verdict);
      } else if (std::find(task.layouts.begin(), task.layouts.end(), values[i]) !=
                 task.layouts.end()) {
        entry.layout = values[i];
      } else {
        fail("'" + values[i] + "' is neither an outcome nor a layout of the task");
      }
    }
    entry.wrong = wrong_lines.count(line_number) > 0;
    if (entry.wrong && (entry.expected.empty() || entry.expected.count(judge::Verdict::accepted)))
      fail("the wrong solution " + entry.name + " must expect verdicts other than accepted");
    if (task.solver(entry.name)) fail("solver " + entry.name + " is listed twice");
    task.solvers.push_back(entry);
  }
  for (const auto& [line_number, values] : export_lines) {
    number = line_number;
    ExportEntry entry{
        .name = values[0], .uuid = values[1], .layout = task.default_layout(), .line = number};
    if (!package_names::is_problem_name(entry.name))
      fail("the problem name '" + entry.name + "' is not lowercase letters and digits");
    if (!package_names::is_uuid(entry.uuid))
      fail("'" + entry.uuid + "' is not a UUID (8-4-4-4-12 hexadecimal digits)");
    entry.uuid = lower_case(entry.uuid);
    if (values.size() == 3) {
      if (std::find(task.layouts.begin(), task.layouts.end(), values[2]) == task.layouts.end())
        fail("'" + values[2] + "' is not a layout of the task");
      entry.layout = values[2];
    }
    for (const auto& earlier : task.exports)
      if (earlier.name == entry.name)
        fail("problem " + entry.name + " is exported twice (first on line " +
             std::to_string(earlier.line) + ")");
    task.exports.push_back(entry);
  }
  number = 0;
  if (task.solvers.empty()) fail("no solvers");
  if (task.reference.empty()) task.reference = task.solvers.front().name;
  if (!task.solver(task.reference))
    fail("the reference " + task.reference + " is not one of the solvers");
  if (task.solver(task.reference)->wrong)
    fail("the reference " + task.reference + " is a wrong solution");
  return task;
}

std::vector<TaskFile> read_task_files(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> paths;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root / "tasks"))
    if (e.is_regular_file() && e.path().extension() == ".task") paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  std::vector<TaskFile> tasks;
  // A problem's name is its folder and zip in the export: one problem of a name per package.
  std::map<std::string, std::string> exporters;  // problem -> "file:line" of its export line
  for (const auto& p : paths) {
    tasks.push_back(read_task_file(p));
    // The recipe too: a bad line stops the command before any work, whichever task has it.
    read_recipe(tasks.back());
    for (const auto& e : tasks.back().exports) {
      const std::string here = p.string() + ":" + std::to_string(e.line);
      const auto [first, fresh] = exporters.insert({e.name, here});
      if (!fresh)
        throw UsageError(here + ": problem " + e.name + " is exported twice (first at " +
                         first->second + ")");
    }
  }
  return tasks;
}
