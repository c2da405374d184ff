#include "tools/package_run/export.hpp"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "driver/recipe.hpp"
#include "tools/package_run/bundle.hpp"
#include "tools/package_run/export_files.hpp"
#include "tools/package_run/export_rules.hpp"
#include "tools/package_run/export_statement.hpp"
#include "tools/package_run/export_yaml.hpp"
#include "tools/package_run/parallel.hpp"

namespace fs = std::filesystem;

namespace {

// A problem's "programs" file: its validators, the output validator's arguments, and programs
// beyond the task's solvers, each in a submission folder ("accepted board_sol_a_four").
struct ProblemPrograms {
  std::vector<std::string> input_validators;
  std::string output_validator;  // empty: the judge's default comparison
  std::vector<std::string> output_validator_args;
  std::vector<std::pair<std::string, std::string>> submissions;  // folder, program
};

ProblemPrograms read_programs(const fs::path& path) {
  const auto text = process::read_file(path.string());
  if (!text) throw std::runtime_error("cannot read " + path.string());
  ProblemPrograms programs;
  std::istringstream in(*text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> values;
    for (std::string v; words >> v;) values.push_back(v);
    if (values.empty()) continue;
    const std::string& role = values[0];
    const auto fail = [&](const std::string& why) {
      throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + why);
    };
    if (role == "output_validator_args") {
      programs.output_validator_args.assign(values.begin() + 1, values.end());
      continue;
    }
    if (values.size() != 2) fail("expected ROLE PROGRAM");
    if (role == "input_validator")
      programs.input_validators.push_back(values[1]);
    else if (role == "output_validator")
      programs.output_validator = values[1];
    else if (submission_folder(role))
      programs.submissions.push_back({role, values[1]});
    else
      fail("'" + role + "' is not input_validator, output_validator, output_validator_args " +
           "or a submission folder");
  }
  if (programs.input_validators.empty())
    throw std::runtime_error(path.string() + " names no input_validator");
  return programs;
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

// The program's first line of output or error, for a message.
std::string reason_of(const process::Result& r) {
  const std::string& text = r.out.empty() ? r.err : r.out;
  std::string line = text.substr(0, text.find('\n'));
  if (line.empty())
    line = r.signal ? "signal " + std::to_string(r.signal) : "exit " + std::to_string(r.exit_code);
  return line;
}

// Empty when every input validator accepts the test, else the first one's reason.
std::string rejection(const Context& ctx, const std::vector<std::string>& validators,
                      const std::string& input) {
  for (const auto& v : validators) {
    const auto r =
        process::run({.program = program_path(ctx, v), .stdin_data = input, .timeout_seconds = 60});
    if (!r.exited(judge::judge_exit_accepted)) return v + ": " + reason_of(r);
  }
  return "";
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

std::string yaml_map(const std::string& key, const YAML::Node& value) {
  YAML::Emitter out;
  out << YAML::BeginMap << YAML::Key << key << YAML::Value << value << YAML::EndMap;
  return std::string(out.c_str()) + "\n";
}

// Which judge takes the zip of the form, for the log.
std::string form_use(ExportForm form) {
  switch (form) {
    case ExportForm::domjudge:
      return "the files at its root, for DOMjudge's problem import";
    case ExportForm::kattis:
      return "the legacy form, for Kattis";
    case ExportForm::package:
      break;
  }
  return "the 2025-09 form, for tools that read it; DOMjudge takes the --for domjudge zip, "
         "Kattis the --for kattis one";
}

std::string recipe_command(const RecipeEntry& entry) {
  std::string line;
  for (const auto& word : entry.command) line += (line.empty() ? "" : " ") + word;
  return line;
}

// One test of the task as the problem takes it.
struct Candidate {
  RecipeEntry entry;
  std::string input;     // in the problem's layout, LF line ends
  std::string rejected;  // why an input validator rejects it; empty: valid
  std::string answer;    // the reference's, for an exported valid test
  bool converted = false;
};

class ProblemExport {
 public:
  ProblemExport(const Context& ctx, const TaskFile& task, const ExportEntry& problem, int jobs,
                std::ostream& log)
      : ctx_(ctx),
        task_(task),
        problem_(problem),
        jobs_(jobs),
        log_(log),
        sources_(task.folder / "export" / problem.name),
        programs_(read_programs(sources_ / "programs")) {}

  // Every file of the problem folder in the form, by its relative path.
  std::map<std::string, std::string> files(ExportForm form) {
    choose_submissions();
    add_tests();
    add_programs();
    add_metadata();
    add_generators();
    if (form == ExportForm::domjudge) return domjudge_files();
    if (form == ExportForm::kattis) return legacy_files();
    return files_;
  }

  // The statement compiled to PDF, with its samples.
  const std::string& pdf() const { return pdf_; }

 private:
  void text(const std::string& relative, const std::string& bytes) {
    files_[relative] = as_lf_text(bytes);
  }

  bool reads_layout(const SolverEntry& s) const { return s.layout == problem_.layout; }

  // The task's solvers of the problem's layout in the folders their expectations name, then the
  // programs file's own submissions; the task's reference writes the answers when it reads the
  // problem's layout, else the first accepted submission.
  void choose_submissions() {
    for (const auto& s : task_.solvers)
      if (reads_layout(s) && !s.expected.empty())
        submissions_.push_back({folder_for(s.expected), s.name});
    submissions_.insert(submissions_.end(), programs_.submissions.begin(),
                        programs_.submissions.end());
    for (const auto& [folder, name] : submissions_) {
      const std::string program = program_of(name);
      if (folder == "accepted" && reference_.empty()) reference_ = program;
      if (name == task_.reference && folder == "accepted") reference_ = program;
    }
    if (reference_.empty())
      throw std::runtime_error("the problem " + problem_.name + " has no accepted submission");
  }

  // The program a judge runs for a solver (its standard-I/O form), or the program itself.
  std::string program_of(const std::string& name) const {
    return task_.solver(name) ? stdio_program(ctx_, task_, name) : name;
  }

  // The sources of the submissions and the validators, each bundled into one file.
  void add_programs() {
    for (const auto& [folder, name] : submissions_)
      text("submissions/" + folder + "/" + name + ".cpp", bundle_source(ctx_, program_of(name)));
    for (const auto& v : programs_.input_validators)
      text("input_validators/" + v + ".cpp", bundle_source(ctx_, v));
    if (!programs_.output_validator.empty())
      text("output_validator/" + programs_.output_validator + ".cpp",
           bundle_source(ctx_, programs_.output_validator));
  }

  // data/: the valid tests once each (a test whose input an earlier one already holds is left
  // out), their answers and descriptions, and the invalid ones the statement rules out.
  void add_tests() {
    const auto entries = all_tests(task_);
    std::vector<Candidate> candidates(entries.size());
    parallel_for(entries.size(), jobs_, "exporting " + problem_.name, [&](std::size_t i) {
      Candidate& c = candidates[i];
      c.entry = entries[i];
      std::string why;
      const auto stored = process::read_test(test_path(task_, c.entry).string(), why);
      if (!stored)
        throw std::runtime_error("cannot read " + test_path(task_, c.entry).string() + ": " + why);
      c.converted = c.entry.layout != problem_.layout;
      try {
        // An invalid input keeps its bytes (its fault may lie in them); a test has LF line ends.
        c.input = c.converted
                      ? convert_layout(ctx_, task_, *stored, c.entry.layout, problem_.layout)
                      : *stored;
        if (c.entry.exported) c.input = as_lf_text(c.input);
      } catch (const std::runtime_error& e) {
        if (c.entry.exported) throw;
        c.rejected = e.what();  // a kept test with no form in this layout
        c.input.clear();
        return;
      }
      c.rejected = rejection(ctx_, programs_.input_validators, c.input);
      if (c.entry.exported && !c.rejected.empty())
        throw InvalidTest("test " + c.entry.test + " of " + task_.name + " is invalid for " +
                          problem_.name + ": " + c.rejected);
      if (c.entry.exported)
        c.answer = as_lf_text(run_reference(ctx_, reference_, c.input, c.entry.test));
    });
    std::map<std::string, std::string> seen;  // input -> the test that holds it
    for (const auto& c : candidates) {
      if (c.input.empty() && !c.entry.exported) continue;
      const std::string group = !c.entry.exported ? "invalid_input"
                                : c.entry.sample  ? "sample"
                                                  : "secret";
      if (group == "invalid_input" && c.rejected.empty()) continue;  // valid: not exported
      const std::string name = "data/" + group + "/" + c.entry.test;
      const auto [first, fresh] = seen.insert({c.input, name});
      if (!fresh) {
        log_ << "  " << problem_.name << ": " << name << " left out, the same input as "
             << first->second << "\n";
        continue;
      }
      if (group == "invalid_input")
        files_[name + ".in"] = c.input;
      else
        text(name + ".in", c.input);
      if (!c.entry.description.empty()) {
        text(name + ".yaml", yaml_map("description", YAML::Node(c.entry.description)));
        descriptions_[name] = c.entry.description;
      }
      if (group == "invalid_input") {
        ++invalid_;
        continue;
      }
      text(name + ".ans", c.answer);
      (c.entry.sample ? samples_ : secret_).push_back(c);
    }
    // The flags hold for every test, so they go to both test groups; none declared, no file.
    if (programs_.output_validator_args.empty()) return;
    YAML::Node args(YAML::NodeType::Sequence);
    args.SetStyle(YAML::EmitterStyle::Flow);
    for (const auto& a : programs_.output_validator_args) args.push_back(a);
    if (!samples_.empty())
      text("data/sample/test_group.yaml", yaml_map("output_validator_args", args));
    text("data/secret/test_group.yaml", yaml_map("output_validator_args", args));
  }

  // The declared output validator flags as one string, as DOMjudge and the legacy form take them.
  std::string flags_string() const {
    std::string flags;
    for (const auto& a : programs_.output_validator_args) flags += (flags.empty() ? "" : " ") + a;
    return flags;
  }

  // DOMjudge reads the statement from problem.pdf, the flags only from problem.yaml's
  // validator_flags, and a test's description only from NAME.desc.
  std::map<std::string, std::string> domjudge_files() const {
    auto files = files_;
    files["problem.pdf"] = pdf_;
    ProblemYaml yaml = yaml_;
    yaml.validator_flags = flags_string();
    files["problem.yaml"] = as_lf_text(write_problem_yaml(yaml));
    for (const auto& [test, description] : descriptions_)
      files[test + ".desc"] = as_lf_text(description);
    return files;
  }

  // The legacy form: problem_statement/, output_validators/NAME/, testdata.yaml with the flags,
  // NAME.desc for descriptions, only sample and secret tests, the legacy submission folders, and
  // a problem.yaml without a time limit (time_multiplier gives it from the accepted runs).
  std::map<std::string, std::string> legacy_files() {
    std::map<std::string, std::string> files;
    for (const auto& [path, bytes] : files_) {
      const fs::path p(path);
      std::string top = path.substr(0, path.find('/')), rest = path.substr(path.find('/') + 1);
      if (path == "problem.yaml" || path.compare(0, 18, "data/invalid_input") == 0 ||
          p.filename() == "test_group.yaml" || (top == "data" && p.extension() == ".yaml"))
        continue;
      if (top == "statement")
        files["problem_statement/" + rest] = bytes;
      else if (top == "output_validator")
        files["output_validators/" + programs_.output_validator + "/" + rest] = bytes;
      else if (top == "submissions")
        files["submissions/" + legacy_folder(rest.substr(0, rest.find('/'))) +
              rest.substr(rest.find('/'))] = bytes;
      else
        files[path] = bytes;
    }
    for (const auto& [test, description] : descriptions_)
      if (test.compare(0, 18, "data/invalid_input") != 0)
        files[test + ".desc"] = as_lf_text(description);
    const std::string flags = flags_string();
    if (!flags.empty()) {
      const std::string testdata = yaml_map("output_validator_flags", YAML::Node(flags));
      if (!samples_.empty()) files["data/sample/testdata.yaml"] = as_lf_text(testdata);
      files["data/secret/testdata.yaml"] = as_lf_text(testdata);
    }
    LegacyYaml legacy = legacy_yaml(yaml_);
    legacy.custom_validation = !programs_.output_validator.empty();
    legacy.validator_flags = flags;
    const auto [seconds, run] = slowest_accepted();
    // The judge's limit is the slowest accepted run times time_multiplier: the multiplier that
    // turns this export's slowest accepted run into the task's limit. A run is counted as at
    // least 0.01 s, the resolution the times are given in.
    const double slowest = std::max(0.01, std::ceil(seconds * 100) / 100);
    legacy.time_multiplier = std::max(0.01, std::floor(task_.time_limit / slowest * 100) / 100);
    legacy.time_safety_margin = yaml_.time_limit_to_tle;
    std::ostringstream how;
    how << "  " << problem_.name << ": no time_limit in the legacy form; time_multiplier "
        << legacy.time_multiplier << " = the limit " << task_.time_limit
        << " s / the slowest accepted run " << slowest << " s (" << run
        << "), so the judge's limit, its own slowest accepted run times " << legacy.time_multiplier
        << ", comes to the limit; time_safety_margin " << legacy.time_safety_margin
        << ": each time_limit_exceeded submission must run past that limit times "
        << legacy.time_safety_margin << "\n";
    log_ << how.str();
    files["problem.yaml"] = as_lf_text(write_legacy_yaml(legacy));
    return files;
  }

  // The most CPU time an accepted submission takes on an exported test, and which run it was.
  std::pair<double, std::string> slowest_accepted() const {
    std::vector<std::pair<std::string, const Candidate*>> jobs;
    for (const auto& [folder, name] : submissions_)
      if (folder == "accepted")
        for (const auto* group : {&samples_, &secret_})
          for (const auto& c : *group) jobs.push_back({name, &c});
    std::vector<double> seconds(jobs.size());
    parallel_for(jobs.size(), jobs_, "timing " + problem_.name, [&](std::size_t i) {
      const auto r = process::run({.program = program_path(ctx_, program_of(jobs[i].first)),
                                   .stdin_data = jobs[i].second->input,
                                   .timeout_seconds = 60});
      seconds[i] = r.cpu_seconds;
    });
    std::pair<double, std::string> slowest{0, "no accepted run"};
    for (std::size_t i = 0; i < jobs.size(); ++i)
      if (seconds[i] > slowest.first)
        slowest = {seconds[i], jobs[i].first + " on test " + jobs[i].second->entry.test};
    return slowest;
  }

  // problem.yaml and the statement, as LaTeX and compiled to PDF with the samples.
  void add_metadata() {
    const fs::path statement_path = sources_ / "statement.tex";
    const auto source = process::read_file(statement_path.string());
    if (!source) throw std::runtime_error("cannot read " + statement_path.string());
    const std::string statement =
        as_lf_text(*source) + limits_section(task_.time_limit, task_.memory_limit);
    ProblemYaml yaml{.name = problem_name(statement, statement_path),
                     .uuid = problem_.uuid,
                     .about = task_.about,
                     .time_limit = task_.time_limit,
                     .memory = task_.memory_limit};
    text("problem.yaml", write_problem_yaml(yaml));
    yaml_ = yaml;
    text("statement/problem.en.tex", statement);
    // The pictures the statement includes sit beside it, as it names them.
    std::map<std::string, std::string> pictures;
    for (const auto& name : included_files(statement)) {
      const auto bytes = process::read_file((sources_ / name).string());
      if (!bytes || !allowed_file_name(name))
        throw std::runtime_error(statement_path.string() + " includes " + name +
                                 ", not a file of " + sources_.string());
      pictures[name] = files_["statement/" + name] = *bytes;
    }
    std::vector<StatementSample> samples;
    for (const auto& c : samples_) samples.push_back({c.entry.test, c.input, c.answer, picture(c)});
    pdf_ = statement_pdf(statement, samples, pictures);
  }

  // A sample's picture by the task's drawing program; empty (and said in the log) when the
  // task draws none or the drawing fails, and the statement goes without it.
  std::string picture(const Candidate& c) const {
    if (task_.draw.empty()) return "";
    process::Run request{.program = program_path(ctx_, task_.draw),
                         .files = {{"test", c.input}, {"answer", c.answer}},
                         .timeout_seconds = 60};
    if (!problem_.layout.empty()) request.args = {"--layout", problem_.layout};
    request.args.insert(request.args.end(), {"test", "answer"});
    const auto r = process::run(request);
    if (r.exited(0)) return r.out;
    log_ << "  " << problem_.name << ": sample " << c.entry.test << " has no picture ("
         << task_.draw << ": " << reason_of(r) << ")\n";
    return "";
  }

  // generators/: the sources of the generators and the converter, the recipe, and one line per
  // test that a program makes ("data/secret/16.in: pawns_gen ... | pawns_convert four three").
  void add_generators() {
    std::set<std::string> programs;
    std::string commands;
    for (const auto* group : {&samples_, &secret_})
      for (const auto& c : *group) {
        const std::string name =
            std::string("data/") + (c.entry.sample ? "sample/" : "secret/") + c.entry.test + ".in";
        std::string line;
        if (!c.entry.manual()) {
          line = recipe_command(c.entry);
          programs.insert(c.entry.command.front());
        } else if (c.converted) {
          const auto stored = process::read_file(test_path(task_, c.entry).string());
          text("generators/manual/" + c.entry.test + ".in", stored ? *stored : "");
          line = "manual/" + c.entry.test + ".in";
        } else {
          continue;  // written by hand: the test itself
        }
        if (c.converted) {
          line += " | " + task_.convert + " " + c.entry.layout + " " + problem_.layout;
          programs.insert(task_.convert);
        }
        commands += name + ": " + line + "\n";
      }
    if (commands.empty()) return;
    for (const auto& p : programs) text("generators/" + p + ".cpp", bundle_source(ctx_, p));
    if (!task_.recipe.empty())
      if (const auto recipe = process::read_file(task_.recipe.string()))
        text("generators/tests.recipe", *recipe);
    text("generators/commands.txt", commands);
    text("generators/README.txt", generators_readme(programs));
  }

  static std::string generators_readme(const std::set<std::string>& programs) {
    std::string build;
    for (const auto& p : programs) build += "    c++ -std=c++20 -O2 -o " + p + " " + p + ".cpp\n";
    return "How the tests of this problem were made.\n\n"
           "commands.txt holds one line per test that a program makes, \"TEST: COMMAND\", where\n"
           "COMMAND is a program and its arguments, or a file of manual/ (a test written by hand\n"
           "in another layout), followed by \"| PROGRAM ARGS\" when that output is converted: the\n"
           "test is the last program's standard output, the same bytes at every run, with LF\n"
           "line ends. A test that commands.txt does not name was written by hand as it stands.\n"
           "tests.recipe is the package's own list of its tests (NN, the layout, \"sample\" or\n"
           "\"unexported\", and how each is made); its comments are the tests' descriptions.\n\n"
           "Build the programs, each one C++ source:\n\n" +
           build +
           "\nthen, for example, for \"data/secret/16.in: pawns_gen clearable four 16 5 5 40 | "
           "pawns_convert four three\":\n\n"
           "    ./pawns_gen clearable four 16 5 5 40 | ./pawns_convert four three > 16.in\n";
  }

  const Context& ctx_;
  const TaskFile& task_;
  const ExportEntry& problem_;
  int jobs_;
  std::ostream& log_;
  fs::path sources_;
  ProblemPrograms programs_;
  std::vector<std::pair<std::string, std::string>> submissions_;  // folder, solver or program
  std::string reference_;
  int invalid_ = 0;
  std::vector<Candidate> samples_, secret_;
  std::map<std::string, std::string> descriptions_;  // "data/secret/05" -> its description
  ProblemYaml yaml_;
  std::string pdf_;
  std::map<std::string, std::string> files_;

 public:
  std::string summary() const {
    return std::to_string(samples_.size()) + " sample, " + std::to_string(secret_.size()) +
           " secret and " + std::to_string(invalid_) + " invalid tests, " +
           std::to_string(submissions_.size()) + " submissions";
  }
};

}  // namespace

std::vector<fs::path> export_problems(const Context& ctx, const std::vector<TaskFile>& tasks,
                                      const fs::path& out_dir, ExportForm form, int jobs,
                                      std::ostream& log) {
  check_export_folder(ctx.root, ctx.build, out_dir);
  ExportFolder out(out_dir);
  for (const auto& task : tasks)  // refused before anything is written
    for (const auto& problem : task.exports) {
      out.claim(problem.name);
      out.claim(problem.name + ".zip");
      out.claim(problem.name + ".pdf");
    }
  std::vector<fs::path> folders;
  for (const auto& task : tasks)
    for (const auto& problem : task.exports) {
      ProblemExport made(ctx, task, problem, jobs, log);
      const auto files = made.files(form);
      std::map<std::string, std::string> zipped;
      if (form == ExportForm::domjudge) {
        zipped = files;
      } else {
        for (const auto& [path, bytes] : files) zipped[problem.name + "/" + path] = bytes;
      }
      out.write_folder(problem.name, files);
      out.write_file(problem.name + ".zip", zip_archive(zipped));
      out.write_file(problem.name + ".pdf", made.pdf());
      log << "exported " << problem.name << ": " << made.summary() << ", into "
          << (out_dir / problem.name).string() << ", " << problem.name << ".zip (" << form_use(form)
          << ") and the statement " << problem.name << ".pdf\n";
      folders.push_back(out_dir / problem.name);
    }
  return folders;
}

int export_command(const Context& ctx, const std::vector<std::string>& words,
                   const fs::path& out_dir, ExportForm form, bool check, int jobs,
                   std::ostream& out, std::ostream& err) {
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
  std::vector<fs::path> folders;
  try {
    folders = export_problems(ctx, chosen, fs::absolute(out_dir), form, jobs, out);
  } catch (const InvalidTest& e) {
    err << "package_run: " << e.what() << "\n";
    return 1;
  }
  if (!check) return 0;
  ExportCheckOptions options;
  options.jobs = jobs;
  options.form = form;
  bool ok = true;
  std::vector<TimingMargins> margins;
  for (const auto& folder : folders) {
    try {
      TimingMargins m;
      ok = check_exported_problem(folder, options, out, &m) && ok;
      margins.push_back(m);
    } catch (const std::exception& e) {
      out << "check " << folder.filename().string() << ": FAILED: " << e.what() << "\n";
      ok = false;
    }
  }
  if (margins.size() > 1) {
    out << "every problem:\n";
    print_timing_table(margins, out);
  }
  out << (ok ? "export: every problem passes its check" : "export: a check FAILED (see above)")
      << "\n";
  return ok ? 0 : 1;
}
