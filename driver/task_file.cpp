#include "driver/task_file.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "driver/failure.hpp"
#include "driver/package_names.hpp"
#include "driver/recipe.hpp"
#include "judging/standard_checkers.hpp"
#include "judging/text.hpp"

namespace {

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

}  // namespace

struct TaskFileLine {
  // A solver or export line, taken apart once the whole file is read: a solver may name a
  // layout before the layouts line.
  struct Pending {
    int number = 0;
    std::vector<std::string> values;
    bool wrong = false;  // a wrong solution of the catalog
  };

  const std::filesystem::path& path;
  TaskFile& task;
  int number = 0;  // 0: the file as a whole
  std::string key;
  std::vector<std::string> values;
  std::map<std::string, int> first_line;  // of each key of one value seen so far
  std::vector<Pending> solver_lines, export_lines;

  [[noreturn]] void fail(const std::string& why) const {
    throw UsageError(path.string() + ":" + std::to_string(number) + ": " + why);
  }
  // The value, when it is a file name of the task's folder.
  const std::string& file_name(const std::string& value) const {
    if (const std::string why = not_a_file_name(value); !why.empty())
      fail("'" + key + "' names '" + value + "', which " + why);
    return value;
  }
};

namespace {

// The verdicts a solver can be expected to get; the others say nothing about the solver.
std::optional<judge::Verdict> expectable(const std::string& name) {
  const auto verdict = judge::verdict_named(name);
  if (!verdict || *verdict == judge::Verdict::checker_failure ||
      *verdict == judge::Verdict::not_run)
    return std::nullopt;
  return verdict;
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

// A number written in digits alone (no sign) from `low` to `high`, or std::nullopt.
std::optional<int> whole_number(const std::string& text, int low, int high) {
  if (text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const std::optional<std::int64_t> number = judge::parse_decimal(text);
  if (!number || *number < low || *number > high) return std::nullopt;
  return static_cast<int>(*number);
}

// The readers of the keys, each given a line whose words are already counted.

// A program or file of the task's folder, by its name.
template <std::string TaskFile::*field>
void read_file_name(TaskFileLine& line) {
  line.task.*field = line.file_name(line.values[0]);
}

// A file or folder relative to the task file.
template <std::filesystem::path TaskFile::*field>
void read_relative_path(TaskFileLine& line) {
  line.task.*field = line.task.folder / line.values[0];
}

void read_checker(TaskFileLine& line) {
  const auto& values = line.values;
  if (is_standard_checker(values[0])) {
    std::string why;
    if (!judge::standard_rule(values, why)) line.fail("checker " + why);
    line.task.checker = "standard_check";
    line.task.checker_args = values;
    return;
  }
  if (values.size() != 1) line.fail("'checker' takes one value");
  line.task.checker = line.file_name(values[0]);
}

void read_lax_validator(TaskFileLine& line) {
  line.file_name(line.values[0]);
  line.task.lax_validator = line.values;
}

void read_time_limit(TaskFileLine& line) {
  try {
    line.task.time_limit = std::stod(line.values[0]);
  } catch (const std::exception&) {
    line.fail("time-limit '" + line.values[0] + "' is not a number");
  }
  if (!(line.task.time_limit > 0 && line.task.time_limit <= 60))
    line.fail("time-limit must lie in (0, 60] seconds");
}

void read_memory_limit(TaskFileLine& line) {
  const auto mib = whole_number(line.values[0], 1, 65536);
  if (!mib) line.fail("memory-limit must be a whole number of MiB from 1 to 65536");
  line.task.memory_limit = *mib;
}

void read_process_limit(TaskFileLine& line) {
  const auto count = whole_number(line.values[0], 1, 4096);
  if (!count) line.fail("process-limit must be a whole number from 1 to 4096");
  line.task.process_limit = *count;
}

void read_layouts(TaskFileLine& line) {
  line.task.layouts = line.values;
}

// The words SEED and SIZE of the generator's arguments are replaced by a seed and the size of
// the test, both appended when the line names neither; stress shrinks a failing test by making
// smaller ones.
void read_stress(TaskFileLine& line) {
  auto& values = line.values;
  const auto count = [&](const char* word) {
    return std::count(values.begin() + 1, values.end(), word);
  };
  if (count("SEED") == 0 && count("SIZE") == 0) values.insert(values.end(), {"SEED", "SIZE"});
  if (count("SEED") != 1 || count("SIZE") != 1)
    line.fail("'stress' names SEED and SIZE once each, or neither");
  line.file_name(values[0]);
  line.task.stress = values;
}

void read_pictures(TaskFileLine& line) {
  if (line.values[0] != "painter") line.fail("pictures can only be drawn by 'painter'");
  line.task.pictures = true;
}

void read_solver(TaskFileLine& line) {
  line.solver_lines.push_back({.number = line.number, .values = line.values});
}

void read_wrong(TaskFileLine& line) {
  line.solver_lines.push_back({.number = line.number, .values = line.values, .wrong = true});
}

void read_solvers(TaskFileLine& line) {
  for (const auto& name : line.values)
    line.solver_lines.push_back({.number = line.number, .values = {name}});
}

void read_export(TaskFileLine& line) {
  line.export_lines.push_back({.number = line.number, .values = line.values});
}

constexpr const char* about_usage =
    "'about' takes license, rights-owner, author or source, then text";

void read_about(TaskFileLine& line) {
  static const std::set<std::string> fields{"license", "rights-owner", "author", "source"};
  const auto& values = line.values;
  if (!fields.count(values[0])) line.fail(about_usage);
  std::string text = values[1];
  for (std::size_t i = 2; i < values.size(); ++i) text += " " + values[i];
  line.task.about.push_back({values[0], text});
}

constexpr std::size_t any = TaskFileKey::any_words;

// Every key of a task file: its value's form and number of words, and what it says. A key of
// one value (`once`) given twice is a fault, not the later line winning.
constexpr TaskFileKey keys[] = {
    {.name = "input",
     .value = "FILE",
     .about = "the file the solvers read; stdin (the default) for standard input",
     .read = read_file_name<&TaskFile::input>},
    {.name = "output",
     .value = "FILE",
     .about = "the file the solvers write; stdout (the default) for standard output",
     .read = read_file_name<&TaskFile::output>},
    {.name = "tests",
     .value = "FOLDER",
     .about = "the folder of the NN.in tests, relative to the task file (default: data)",
     .read = read_relative_path<&TaskFile::tests>},
    {.name = "recipe",
     .value = "FILE",
     .about = "how each test is made (recipe.hpp); without it every NN.in is written by hand",
     .read = read_relative_path<&TaskFile::recipe>},
    {.name = "checker",
     .value = "PROGRAM | RULE [TOLERANCE]",
     .max_words = any,
     .about = "judges an output against the reference's answer: a program of the task, or the "
              "standard checker of a rule (tokens, lines, yes-no, numbers TOLERANCE)",
     .read = read_checker},
    {.name = "validator",
     .value = "PROGRAM",
     .about = "accepts a test only when it keeps the task's guarantees",
     .read = read_file_name<&TaskFile::validator>},
    {.name = "lax-validator",
     .value = "PROGRAM [ARGS...]",
     .max_words = any,
     .miscounted = "'lax-validator' needs a program",
     .about = "the validator of the tests the recipe marks unexported (that pin a solver's "
              "tolerated quirks); without it they face the validator",
     .read = read_lax_validator},
    {.name = "time-limit",
     .value = "SECONDS",
     .about = "CPU seconds a solver may use on one test, more than 0 and at most 60 (default 1)",
     .read = read_time_limit},
    {.name = "memory-limit",
     .value = "MIB",
     .about = "MiB a solution may use, 1 to 65536 (stated in the exported problem)",
     .read = read_memory_limit},
    {.name = "process-limit",
     .value = "COUNT",
     .about = "processes and threads a solver's run may have at once, 1 to 4096 (default 32)",
     .read = read_process_limit},
    {.name = "layouts",
     .value = "LAYOUT...",
     .min_words = 0,
     .max_words = any,
     .about = "the task's input layouts, when it has more than one; the first is the default",
     .read = read_layouts},
    {.name = "convert",
     .value = "PROGRAM",
     .about = "PROGRAM FROM TO < TEST writes the test in layout TO (exit 0), or says on one line "
              "why it has no form there (exit 1)",
     .read = read_file_name<&TaskFile::convert>},
    {.name = "stress",
     .value = "PROGRAM [ARGS...]",
     .max_words = any,
     .miscounted = "'stress' needs a generator",
     .about = "the generator of ./package stress, with the words SEED and SIZE (or neither)",
     .read = read_stress},
    {.name = "draw",
     .value = "PROGRAM",
     .about = "PROGRAM [--layout L] TEST ANSWER writes the test's picture, with the reference's "
              "answer, as SVG",
     .read = read_file_name<&TaskFile::draw>},
    {.name = "pictures",
     .value = "painter",
     .about = "./package draw --painter draws every test as the test painter would",
     .read = read_pictures},
    {.name = "reference",
     .value = "SOLVER",
     .about = "the solver whose answers the others are judged against (default: the first)",
     .read = read_file_name<&TaskFile::reference>},
    {.name = "solver",
     .value = "NAME [LAYOUT] [VERDICT...]",
     .max_words = any,
     .once = false,
     .miscounted = "'solver' needs a name",
     .about = "a solver, the layout it reads (default: the first) and its expected verdicts "
              "(several: any of them; none: no expectation)",
     .read = read_solver},
    {.name = "wrong",
     .value = "NAME [LAYOUT] VERDICT...",
     .min_words = 2,
     .max_words = any,
     .once = false,
     .miscounted = "'wrong' needs a name and its expected verdicts",
     .about = "a wrong solution of the catalog (wrong/NAME.cpp, on standard input and output), "
              "as a solver, but never expected to be accepted",
     .read = read_wrong},
    {.name = "solvers",
     .value = "NAME...",
     .min_words = 0,
     .max_words = any,
     .once = false,
     .about = "solvers without an expectation",
     .read = read_solvers},
    {.name = "export",
     .value = "NAME UUID [LAYOUT]",
     .min_words = 2,
     .max_words = 3,
     .once = false,
     .miscounted = "'export' takes a name, a UUID and maybe a layout",
     .about = "a problem ./package export makes, its UUID and the layout of its tests (default: "
              "the first); one line per problem",
     .read = read_export},
    {.name = "about",
     .value = "FIELD TEXT...",
     .min_words = 2,
     .max_words = any,
     .once = false,
     .miscounted = about_usage,
     .about = "what the exported problem says of itself: license, rights-owner, author (one line "
              "each) or source, then free text",
     .read = read_about},
};

// Reads one line's value into the task by its key, or fails naming the line.
void read_line(TaskFileLine& line) {
  const auto key = std::find_if(std::begin(keys), std::end(keys),
                                [&](const TaskFileKey& k) { return k.name == line.key; });
  if (key == std::end(keys)) line.fail("unknown key '" + line.key + "'");
  if (key->once) {
    const auto [first, fresh] = line.first_line.insert({line.key, line.number});
    if (!fresh)
      line.fail("'" + line.key + "' is given twice (first on line " +
                std::to_string(first->second) + ")");
  }
  if (line.values.size() < key->min_words || line.values.size() > key->max_words)
    line.fail(key->miscounted.empty() ? "'" + line.key + "' takes one value"
                                      : std::string(key->miscounted));
  key->read(line);
}

// The solver lines, once the task's layouts are known.
void add_solvers(TaskFileLine& line) {
  TaskFile& task = line.task;
  line.key = "solver";
  for (const auto& pending : line.solver_lines) {
    line.number = pending.number;
    const auto& values = pending.values;
    SolverEntry entry{.name = line.file_name(values[0]), .layout = task.default_layout()};
    for (std::size_t i = 1; i < values.size(); ++i) {
      if (const auto verdict = expectable(values[i])) {
        entry.expected.insert(*verdict);
      } else if (std::find(task.layouts.begin(), task.layouts.end(), values[i]) !=
                 task.layouts.end()) {
        entry.layout = values[i];
      } else {
        line.fail("'" + values[i] + "' is neither an outcome nor a layout of the task");
      }
    }
    entry.wrong = pending.wrong;
    if (entry.wrong && (entry.expected.empty() || entry.expected.count(judge::Verdict::accepted)))
      line.fail("the wrong solution " + entry.name + " must expect verdicts other than accepted");
    if (task.solver(entry.name)) line.fail("solver " + entry.name + " is listed twice");
    task.solvers.push_back(entry);
  }
}

// The export lines, once the task's layouts are known.
void add_exports(TaskFileLine& line) {
  TaskFile& task = line.task;
  for (const auto& pending : line.export_lines) {
    line.number = pending.number;
    const auto& values = pending.values;
    ExportEntry entry{.name = values[0],
                      .uuid = values[1],
                      .layout = task.default_layout(),
                      .line = pending.number};
    if (!package_names::is_problem_name(entry.name))
      line.fail("the problem name '" + entry.name + "' is not lowercase letters and digits");
    if (!package_names::is_uuid(entry.uuid))
      line.fail("'" + entry.uuid + "' is not a UUID (8-4-4-4-12 hexadecimal digits)");
    entry.uuid = lower_case(entry.uuid);
    if (values.size() == 3) {
      if (std::find(task.layouts.begin(), task.layouts.end(), values[2]) == task.layouts.end())
        line.fail("'" + values[2] + "' is not a layout of the task");
      entry.layout = values[2];
    }
    for (const auto& earlier : task.exports)
      if (earlier.name == entry.name)
        line.fail("problem " + entry.name + " is exported twice (first on line " +
                  std::to_string(earlier.line) + ")");
    task.exports.push_back(entry);
  }
}

// The task has solvers, and its reference is one of them and not a wrong one.
void check_reference(TaskFileLine& line) {
  TaskFile& task = line.task;
  line.number = 0;
  if (task.solvers.empty()) line.fail("no solvers");
  if (task.reference.empty()) task.reference = task.solvers.front().name;
  if (!task.solver(task.reference))
    line.fail("the reference " + task.reference + " is not one of the solvers");
  if (task.solver(task.reference)->wrong)
    line.fail("the reference " + task.reference + " is a wrong solution");
}

}  // namespace

std::span<const TaskFileKey> task_file_keys() {
  return keys;
}

TaskFile read_task_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw UsageError("cannot read " + path.string());
  TaskFile task;
  task.name = path.stem().string();
  task.folder = path.parent_path();
  task.tests = task.folder / "data";
  TaskFileLine line{.path = path, .task = task};
  for (std::string text; std::getline(in, text);) {
    ++line.number;
    std::istringstream words(text);
    if (!(words >> line.key) || line.key[0] == '#') continue;
    line.values.clear();
    for (std::string v; words >> v;) line.values.push_back(v);
    read_line(line);
  }
  add_solvers(line);
  add_exports(line);
  check_reference(line);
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
