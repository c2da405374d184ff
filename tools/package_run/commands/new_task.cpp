#include "tools/package_run/commands/new_task.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "driver/failure.hpp"
#include "driver/files.hpp"
#include "driver/process.hpp"
#include "driver/task_file.hpp"
#include "judging/standard_checkers.hpp"
#include "judging/text.hpp"
#include "tools/package_run/commands/format_check.hpp"

namespace fs = std::filesystem;

namespace {

struct Filling {
  std::string name;
  bool files = false;  // named files rather than standard input and output
  std::string input, output, uuid;
  std::string checker = "tokens";  // tokens, lines, yes-no, numbers or custom
  std::string tolerance;           // numbers only, as given
  std::string near, far;           // numbers only: outputs just within and beyond it
};

// The marks a template's line or file may carry: the form of input and output, and the checker.
bool is_mark(const std::string& word) {
  for (const char* mark : {"stdio", "files", "tokens", "lines", "yes-no", "numbers", "custom"})
    if (word == mark) return true;
  return false;
}

bool applies(const std::string& mark, const Filling& f) {
  if (mark == "stdio") return !f.files;
  if (mark == "files") return f.files;
  return mark == f.checker;
}

// The marks of "@MARK,MARK,... ": whether the line is kept, or std::nullopt for a line that
// carries no mark (every word must be a mark, so "@NAME@..." is text).
std::optional<bool> marked(const std::string& marks, const Filling& f) {
  std::istringstream words(marks);
  bool any = false;
  for (std::string word; std::getline(words, word, ',');) {
    if (!is_mark(word)) return std::nullopt;
    any = any || applies(word, f);
  }
  return any;
}

// A version 4 UUID from the system's random source, lowercase, as the export wants it.
std::string fresh_uuid() {
  std::random_device device;
  unsigned char bytes[16];
  for (auto& b : bytes) b = static_cast<unsigned char>(device() & 0xffu);
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0fu) | 0x40u);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3fu) | 0x80u);
  static const char digits[] = "0123456789abcdef";
  std::string uuid;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) uuid += '-';
    uuid += digits[bytes[i] >> 4];
    uuid += digits[bytes[i] & 0x0fu];
  }
  return uuid;
}

std::string replaced(std::string text, const Filling& f) {
  const std::string checker = f.checker == "custom"
                                  ? f.name + "_check"
                                  : f.checker + (f.tolerance.empty() ? "" : " " + f.tolerance);
  const std::pair<std::string, std::string> words[] = {
      {"@CHECKER@", checker}, {"@TOLERANCE@", f.tolerance}, {"@NEAR@", f.near},
      {"@FAR@", f.far},       {"@NAME@", f.name},           {"@UUID@", f.uuid},
      {"@INPUT@", f.input},   {"@OUTPUT@", f.output}};
  for (const auto& [word, value] : words)
    for (auto at = text.find(word); at != std::string::npos;
         at = text.find(word, at + value.size()))
      text.replace(at, word.size(), value);
  return text;
}

// The template's text for this task, or std::nullopt for a file the task does not get.
std::optional<std::string> filled(const std::string& text, const Filling& f) {
  std::istringstream lines(text);
  std::string line, kept;
  bool first = true;
  while (std::getline(lines, line)) {
    if (first && line.starts_with("@only ")) {
      const auto keep = marked(line.substr(6), f);
      if (!keep) throw ToolFailure("unknown mark in " + line);
      if (!*keep) return std::nullopt;
      first = false;
      continue;
    }
    first = false;
    if (const auto space = line.find(' '); line.starts_with("@") && space != std::string::npos) {
      if (const auto keep = marked(line.substr(1, space - 1), f)) {
        if (!*keep) continue;
        line.erase(0, space + 1);
      }
    }
    kept += line + "\n";
  }
  return replaced(kept, f);
}

// The C++ sources in the project's own style (the names change the lengths of lines); the
// text as it is when clang-format is missing or fails.
std::string formatted(const std::string& program, const fs::path& as, const std::string& text) {
  if (program.empty()) return text;
  const auto r = process::run({.program = program,
                               .args = {"--style=file", "--assume-filename=" + as.string()},
                               .stdin_data = text,
                               .timeout_seconds = 60});
  return r.exited(0) && !r.out.empty() ? r.out : text;
}

// The program names a task makes, so that none takes the name of a program already built.
std::vector<std::string> programs_of(const Filling& f) {
  std::vector<std::string> programs;
  for (const char* solver : {"_sol", "_wrong", "_slow"}) {
    programs.push_back(f.name + solver);
    if (f.files) programs.push_back(f.name + solver + "_stdio");
  }
  for (const char* tool : {"_validate", "_input_validator", "_gen", "_draw", "_w_last_left_out"})
    programs.push_back(f.name + tool);
  if (f.checker == "custom")
    for (const char* tool : {"_check", "_output_validator"}) programs.push_back(f.name + tool);
  return programs;
}

// A program of that name in any CMake file of the package (the build folders aside).
std::string program_taken(const fs::path& root, const std::vector<std::string>& programs) {
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string base = it->path().filename().string();
    if (it->is_directory() && (base.starts_with(".") || base.starts_with("build"))) {
      it.disable_recursion_pending();
      continue;
    }
    if (base != "CMakeLists.txt" || !it->is_regular_file()) continue;
    const std::string text = process::read_file(it->path().string()).value_or("");
    for (const auto& program : programs) {
      const std::regex made(
          "(package_program|add_executable|package_test|package_benchmark|"
          "package_fuzz_target|add_library)\\(\\s*" +
          program + "[\\s)]");
      if (std::regex_search(text, made)) return program;
    }
  }
  return "";
}

}  // namespace

bool is_task_name(const std::string& name) {
  if (name.empty() || name.size() > 32 || name[0] < 'a' || name[0] > 'z') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

bool is_solver_file_name(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.' || name[0] == '-') return false;
  if (name == "stdin" || name == "stdout") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

// An output the numbers checker must accept and one it must reject for the answer 1000: off by
// half the tolerance and by twice it (relative to 1000), written with every digit a double
// holds; the output within it differs from the answer's bytes even for a tolerance of 0.
std::pair<std::string, std::string> around_a_thousand(double tolerance) {
  const auto written = [](double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return std::string(text);
  };
  std::string near = written(1000 + 500 * tolerance);
  if (near == "1000") near = "1000.0";
  return {near, written(1000 + std::max(2000 * tolerance, 1e-9))};
}

namespace {

// Fills in the form of input and output and the checker from the options; why they are refused,
// or empty when they are taken.
std::string options_refused(const std::vector<std::string>& files,
                            const std::vector<std::string>& checker, Filling& f) {
  if (f.files) {
    if (files.size() != 2) return "--files takes two names, the input and the output";
    for (const auto& file : files)
      if (!is_solver_file_name(file))
        return "the file name " + judge::shown(file) +
               " is not letters, digits, '.', '_' and '-' (not starting with '.' or '-', at most "
               "64, not stdin or stdout)";
    if (files[0] == files[1]) return "the input and the output need two names";
    f.input = files[0];
    f.output = files[1];
  }
  if (!checker.empty() && checker[0] == "custom") {
    if (checker.size() != 1) return "--checker custom takes no value";
    f.checker = "custom";
  } else if (!checker.empty()) {
    std::string why;
    const auto rule = judge::standard_rule(checker, why);
    if (!rule) return "--checker: " + why + ", or custom";
    f.checker = checker[0];
    if (rule->kind == judge::StandardRule::numbers) {
      f.tolerance = checker[1];
      std::tie(f.near, f.far) = around_a_thousand(rule->tolerance);
    }
  }
  return "";
}

// Why the task cannot take its place in the package (no skeleton to make it from, its folder, a
// task or problem of its name, a program it would make that the package has), or empty.
std::string place_refused(const Context& ctx, const Filling& f, const fs::path& skeleton,
                          const fs::path& target) {
  if (!fs::is_directory(skeleton)) return "no skeleton in " + skeleton.string();
  std::error_code error;
  if (fs::symlink_status(target, error).type() != fs::file_type::not_found)
    return target.string() + " already exists";
  for (const auto& task : read_task_files(ctx.root)) {
    if (task.name == f.name) return "a task file " + f.name + ".task already exists";
    for (const auto& problem : task.exports)
      if (problem.name == f.name)
        return "task " + task.name + " already exports a problem " + f.name;
  }
  if (const auto taken = program_taken(ctx.root, programs_of(f)); !taken.empty())
    return "a program " + taken + " already exists; choose another name";
  return "";
}

// Every file of the task, filled in from the skeleton's templates, by its path in the task's
// folder, in path order; C++ sources in the project's format (format: clang-format, or empty).
std::vector<std::pair<fs::path, std::string>> task_files(const fs::path& skeleton,
                                                         const fs::path& target, const Filling& f,
                                                         const std::string& format) {
  std::vector<std::pair<fs::path, std::string>> made;
  for (auto it = fs::recursive_directory_iterator(skeleton);
       it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_regular_file() || it->path().extension() != ".in") continue;
    const auto text = process::read_file(it->path().string());
    if (!text) throw ToolFailure("cannot read " + it->path().string());
    const auto content = filled(*text, f);
    if (!content) continue;
    fs::path relative = replaced(fs::relative(it->path(), skeleton).string(), f);
    relative.replace_extension();  // "main.cpp.in" -> "main.cpp"
    const auto kind = relative.extension();
    made.emplace_back(relative, kind == ".cpp" || kind == ".hpp"
                                    ? formatted(format, target / relative, *content)
                                    : *content);
  }
  std::sort(made.begin(), made.end());
  return made;
}

// What was made, and the commands to try on it next.
void print_made(std::ostream& out, const Context& ctx, const Filling& f, const fs::path& target,
                std::size_t file_count, bool sources_formatted) {
  const std::string question = f.checker == "custom"    ? "their sum and a largest one"
                               : f.checker == "yes-no"  ? "whether their sum is positive"
                               : f.checker == "numbers" ? "their mean"
                                                        : "their sum";
  out << "made " << fs::relative(target, ctx.root).string() << "/ (" << file_count
      << " files): up to 10^6 integers and " << question << ", on "
      << (f.files ? f.input + " and " + f.output : std::string("standard input and output"))
      << "; checker " << (f.checker == "custom" ? f.name + "_check (check/)" : f.checker)
      << ", its tests in valid_output/ and invalid_output/\n";
  if (!sources_formatted)
    out << "clang-format was not found: the sources are as the skeleton has them\n";
  out << "next:\n";
  for (const char* command : {"run", "validate", "limits --check", "export --check",
                              "mutate --exported --check", "draw"}) {
    const std::string words = command;
    const auto space = words.find(' ');
    out << "  ./package " << words.substr(0, space) << " " << f.name
        << (space == std::string::npos ? "" : words.substr(space)) << "\n";
  }
  out << "then make tasks/" << f.name << "/ the task's own (README.md, \"Add a problem\")\n";
}

}  // namespace

int new_task_command(const Context& ctx, const std::string& name,
                     const std::vector<std::string>& files, const std::vector<std::string>& checker,
                     std::ostream& out, std::ostream& err) {
  const auto refuse = [&](const std::string& why) {
    err << "package_run: new: " << why << "\n";
    return exit_usage;
  };
  if (!is_task_name(name))
    return refuse("the task's name " + judge::shown(name) +
                  " is not a lowercase letter followed by up to 31 lowercase letters and digits");
  Filling f{.name = name, .files = !files.empty(), .uuid = fresh_uuid()};
  if (const std::string why = options_refused(files, checker, f); !why.empty()) return refuse(why);
  const fs::path target = ctx.root / "tasks" / name;
  const fs::path skeleton = ctx.root / "tools" / "package_run" / "commands" / "skeleton";
  if (const std::string why = place_refused(ctx, f, skeleton, target); !why.empty())
    return refuse(why);

  // Every file in memory first, then the folder drawn whole beside its place and moved in.
  const std::string format = clang_format_program();
  const auto made = task_files(skeleton, target, f, format);
  files::NewFolder folder(target);
  for (const auto& [relative, content] : made) {
    fs::create_directories((folder.path() / relative).parent_path());
    files::write_whole(folder.path() / relative, content);
  }
  folder.move_in();
  print_made(out, ctx, f, target, made.size(), !format.empty());
  out << format_warning(unformatted_files(ctx.root, ctx.build));
  return 0;
}
