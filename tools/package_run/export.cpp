#include "tools/package_run/export.hpp"

#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "driver/recipe.hpp"
#include "tools/package_run/bundle.hpp"
#include "tools/package_run/export_files.hpp"

namespace fs = std::filesystem;

namespace {

// One line of a problem's "programs" file: a role (input_validator, output_validator or the
// submissions folder) and a built program of the package.
struct ProgramLine {
  std::string role, program;
};

const std::set<std::string>& submission_folders() {
  static const std::set<std::string> folders{
      "accepted",       "wrong_answer", "time_limit_exceeded",
      "run_time_error", "rejected",     "brute_force"};
  return folders;
}

std::vector<ProgramLine> read_programs(const fs::path& path) {
  const auto text = process::read_file(path.string());
  if (!text) throw std::runtime_error("cannot read " + path.string());
  std::vector<ProgramLine> lines;
  std::istringstream in(*text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> values;
    for (std::string v; words >> v;) values.push_back(v);
    if (values.empty()) continue;
    const bool known = values[0] == "input_validator" || values[0] == "output_validator" ||
                       submission_folders().count(values[0]) > 0;
    if (values.size() != 2 || !known)
      throw std::runtime_error(path.string() + ":" + std::to_string(number) +
                               ": expected ROLE PROGRAM");
    lines.push_back({values[0], values[1]});
  }
  return lines;
}

// The name in the statement's \problemname{...}.
std::string problem_name(const std::string& statement, const fs::path& path) {
  const std::string key = "\\problemname{";
  const auto start = statement.find(key);
  const auto end = start == std::string::npos ? start : statement.find('}', start);
  if (end == std::string::npos)
    throw std::runtime_error(path.string() + " has no \\problemname{...}");
  return statement.substr(start + key.size(), end - start - key.size());
}

std::string time_limit_text(double seconds) {
  std::ostringstream s;
  s << seconds;
  std::string text = s.str();
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

// The answer of a program of the package on standard input, or an exception naming the test.
std::string run_reference(const Context& ctx, const std::string& program, const std::string& input,
                          const std::string& test) {
  const auto r = process::run(
      {.program = program_path(ctx, program), .stdin_data = input, .timeout_seconds = 120});
  if (!r.exited(0))
    throw std::runtime_error("the reference " + program + " failed on test " + test + " (exit " +
                             std::to_string(r.exit_code) + ", signal " + std::to_string(r.signal) +
                             ")");
  return r.out;
}

class ProblemWriter {
 public:
  explicit ProblemWriter(fs::path folder) : folder_(std::move(folder)) {}

  // Adds a text file, with LF line ends and a final LF.
  void text(const std::string& relative, const std::string& bytes) {
    files_[relative] = as_lf_text(bytes);
  }

  const std::map<std::string, std::string>& files() const { return files_; }

  void write() const {
    for (const auto& [relative, bytes] : files_) {
      const fs::path path = folder_ / relative;
      fs::create_directories(path.parent_path());
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << bytes;
      out.close();
      if (!out) throw std::runtime_error("cannot write " + path.string());
    }
  }

 private:
  fs::path folder_;
  std::map<std::string, std::string> files_;
};

void export_problem(const Context& ctx, const TaskFile& task, const ExportEntry& problem,
                    const fs::path& out_dir, std::ostream& log) {
  const fs::path sources = task.folder / "export" / problem.name;
  const auto programs = read_programs(sources / "programs");
  const fs::path statement_path = sources / "statement.tex";
  const auto statement = process::read_file(statement_path.string());
  if (!statement) throw std::runtime_error("cannot read " + statement_path.string());

  ProblemWriter writer(out_dir / problem.name);
  writer.text("problem.yaml",
              "problem_format_version: 2025-09\nname: " + problem_name(*statement, statement_path) +
                  "\nuuid: " + problem.uuid +
                  "\nlimits:\n  time_limit: " + time_limit_text(task.time_limit) + "\n");
  writer.text("statement/problem.en.tex", *statement);

  std::string reference;
  for (const auto& p : programs) {
    const bool submission = submission_folders().count(p.role) > 0;
    if (p.role == "accepted" && reference.empty()) reference = p.program;
    const TaskFile* owner = task.solver(p.program) ? &task : nullptr;
    const std::string program =
        submission && owner ? stdio_program(ctx, *owner, p.program) : p.program;
    const std::string source = bundle_source(ctx, program);
    if (p.role == "input_validator")
      writer.text("input_validators/" + p.program + ".cpp", source);
    else if (p.role == "output_validator")
      writer.text("output_validator/" + p.program + ".cpp", source);
    else
      writer.text("submissions/" + p.role + "/" + p.program + ".cpp", source);
  }
  if (reference.empty())
    throw std::runtime_error(sources.string() + "/programs names no accepted submission");
  const std::string reference_program =
      task.solver(reference) ? stdio_program(ctx, task, reference) : reference;
  if (const auto yaml = process::read_file((sources / "submissions.yaml").string()))
    writer.text("submissions/submissions.yaml", *yaml);

  int samples = 0, secret = 0;
  for (const auto& entry : all_tests(task)) {
    if (!entry.exported) continue;
    const auto stored = process::read_file(test_path(task, entry).string());
    if (!stored) throw std::runtime_error("cannot read " + test_path(task, entry).string());
    const std::string input =
        as_lf_text(convert_layout(ctx, task, *stored, entry.layout, problem.layout));
    const std::string name =
        std::string(entry.sample ? "data/sample/" : "data/secret/") + entry.test;
    writer.text(name + ".in", input);
    writer.text(name + ".ans", run_reference(ctx, reference_program, input, entry.test));
    ++(entry.sample ? samples : secret);
  }

  // How the tests were made: the recipe and the sources of its generators.
  std::set<std::string> generators;
  for (const auto& entry : read_recipe(task))
    if (!entry.manual()) generators.insert(entry.command.front());
  if (!task.recipe.empty()) {
    if (const auto recipe = process::read_file(task.recipe.string()))
      writer.text("generators/tests.recipe", *recipe);
    for (const auto& g : generators) writer.text("generators/" + g + ".cpp", bundle_source(ctx, g));
    writer.text(
        "generators/README.txt",
        "tests.recipe lists how each test of the problem was made: NN (the test's name in data/),\n"
        "the layout it is kept in where the problem has several, \"sample\" or \"unexported\" (a "
        "test\n"
        "the problem leaves out), then \"manual\" for a test written by hand or a generator and "
        "its\n"
        "arguments: the test is the generator's standard output, the same bytes at every run.\n"
        "Each generator here is one C++ source: c++ -std=c++20 -O2 -o NAME NAME.cpp.\n"
        "Exported tests have LF line ends" +
            std::string(task.layouts.empty() ? "" : " and are written in the problem's layout") +
            ".\n");
  }

  const fs::path folder = out_dir / problem.name;
  fs::remove_all(folder);
  writer.write();
  const fs::path zip = out_dir / (problem.name + ".zip");
  write_zip(folder, zip);
  log << "exported " << problem.name << ": " << samples << " sample and " << secret
      << " secret tests, " << programs.size() << " programs, into " << folder.string() << " and "
      << zip.filename().string() << "\n";
}

}  // namespace

std::vector<fs::path> export_problems(const Context& ctx, const std::vector<TaskFile>& tasks,
                                      const fs::path& out_dir, std::ostream& log) {
  std::vector<fs::path> folders;
  fs::create_directories(out_dir);
  for (const auto& task : tasks)
    for (const auto& problem : task.exports) {
      export_problem(ctx, task, problem, out_dir, log);
      folders.push_back(out_dir / problem.name);
    }
  return folders;
}

int export_command(const Context& ctx, const std::vector<std::string>& words,
                   const fs::path& out_dir, bool check, int jobs, std::ostream& out) {
  std::vector<TaskFile> chosen;
  std::set<std::string> matched;
  for (const auto& task : read_task_files(ctx.root)) {
    const std::string folder = task.folder.filename().string();
    bool wanted = words.empty();
    for (const auto& w : words)
      if (w == folder || w == task.name) wanted = true, matched.insert(w);
    if (wanted) chosen.push_back(task);
  }
  for (const auto& w : words)
    if (!matched.count(w)) throw std::runtime_error("no task named '" + w + "'");
  const auto folders = export_problems(ctx, chosen, fs::absolute(out_dir), out);
  if (!check) return 0;
  ExportCheckOptions options;
  options.jobs = jobs;
  bool ok = true;
  for (const auto& folder : folders) ok = check_exported_problem(folder, options, out) && ok;
  out << (ok ? "export: every problem passes its check" : "export: a check FAILED (see above)")
      << "\n";
  return ok ? 0 : 1;
}
