// data/ of an exported problem: every test of the task in the problem's layout, checked by the
// problem's input validators and answered by its reference.
#include <yaml-cpp/yaml.h>

#include <ostream>
#include <set>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/process.hpp"
#include "tools/package_run/engine/checker_cases.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/engine/parallel.hpp"
#include "tools/package_run/export/export.hpp"
#include "tools/package_run/export/files.hpp"
#include "tools/package_run/export/problem.hpp"

namespace {

// Empty when every input validator accepts the test, else the first one's name and reason.
std::string rejection(const Context& ctx, const std::vector<std::string>& validators,
                      const std::string& input) {
  for (const auto& v : validators)
    if (const auto why = judge_validator_rejection(program_path(ctx, v), input); !why.empty())
      return v + ": " + why;
  return "";
}

// The answer of a program of the package on standard input, run by the engine under the task's
// limits (and kept in the cache of judged runs); a reference that fails is a failure of the
// tool, naming the test.
std::string run_reference(const Context& ctx, const TaskFile& task, const std::string& program,
                          const std::string& input, const std::string& test) {
  const SolverRun run = reference_run(
      ctx, task, JudgedProgram{.path = program_path(ctx, program), .stdio = true}, input);
  if (!run.finished())
    throw ToolFailure("the reference " + program + " fails on test " + test + " (" +
                      judge::long_name(verdict_of(run.ending)) + ": " + run.detail + ")");
  return run.answer;
}

}  // namespace

std::string yaml_map(const std::string& key, const YAML::Node& value) {
  YAML::Emitter out;
  out << YAML::BeginMap << YAML::Key << key << YAML::Value << value << YAML::EndMap;
  return std::string(out.c_str()) + "\n";
}

namespace {

// One test of the task as the problem gets it: in the problem's layout, checked by its input
// validators and, when exported, answered by its reference. A kept (unexported) test with no
// form in the layout is left rejected and empty; an exported one that fails throws.
LoadedTest candidate_of(const ProblemExport& made, const RecipeEntry& entry) {
  LoadedTest c{.entry = entry};
  std::string why;
  const auto stored = process::read_test(test_path(made.task, c.entry).string(), why);
  if (!stored)
    throw UsageError("cannot read " + test_path(made.task, c.entry).string() + ": " + why);
  c.converted = c.entry.layout != made.problem.layout;
  try {
    // An invalid input keeps its bytes (its fault may lie in them); a test has LF line ends.
    c.text = c.converted
                 ? convert_layout(made.ctx, made.task, *stored, c.entry.layout, made.problem.layout)
                 : *stored;
    if (c.entry.exported) c.text = as_lf_text(c.text);
  } catch (const std::runtime_error& e) {
    if (c.entry.exported) throw;
    c.invalid = e.what();  // a kept test with no form in this layout
    c.text.clear();
    return c;
  }
  c.invalid = rejection(made.ctx, made.programs.input_validators, c.text);
  if (c.entry.exported && !c.invalid.empty())
    throw InvalidTest("test " + c.entry.test + " of " + made.task.name + " is invalid for " +
                      made.problem.name + ": " + c.invalid);
  if (c.entry.exported)
    c.answer = as_lf_text(run_reference(made.ctx, made.task, made.reference, c.text, c.entry.test));
  return c;
}

// The tests' files in data/: samples, secret tests and the invalid inputs an input validator
// rejects, each input once (a later test with the same input is left out, and the log says so).
void add_test_files(ProblemExport& made, const std::vector<LoadedTest>& candidates) {
  std::map<std::string, std::string> seen;  // input -> the test that holds it
  for (const auto& c : candidates) {
    if (c.text.empty() && !c.entry.exported) continue;
    const std::string group = !c.entry.exported ? "invalid_input"
                              : c.entry.sample  ? "sample"
                                                : "secret";
    if (group == "invalid_input" && c.invalid.empty()) continue;  // valid: not exported
    const std::string name = "data/" + group + "/" + c.entry.test;
    const auto [first, fresh] = seen.insert({c.text, name});
    if (!fresh) {
      made.log << "  " << made.problem.name << ": " << name << " left out, the same input as "
               << first->second << "\n";
      continue;
    }
    if (group == "invalid_input")
      made.files[name + ".in"] = c.text;
    else
      made.text(name + ".in", c.text);
    if (!c.entry.description.empty()) {
      made.text(name + ".yaml", yaml_map("description", YAML::Node(c.entry.description)));
      made.descriptions[name] = c.entry.description;
    }
    if (group == "invalid_input") {
      ++made.invalid;
      continue;
    }
    made.text(name + ".ans", c.answer);
    (c.entry.sample ? made.samples : made.secret).push_back(c);
  }
}

// The checker tests: each output with its input (in the problem's layout, valid for the
// problem's input validators) and answer. Returns the folders they are in.
std::set<std::string> add_checker_cases(ProblemExport& made) {
  std::set<std::string> case_folders;
  for (const auto& c : read_checker_cases(made.task)) {
    const std::string name = "data/" + c.id();
    const std::string input = case_input_for(made.ctx, made.task, c, made.problem.layout);
    if (const auto why = rejection(made.ctx, made.programs.input_validators, input); !why.empty())
      throw InvalidTest("the input of the checker test " + c.id() + " of " + made.task.name +
                        " is invalid for " + made.problem.name + ": " + why);
    made.text(name + ".in", input);
    made.text(name + ".ans", c.ans);
    made.files[name + ".out"] = c.out;  // its bytes are what is judged
    ++(c.must_accept() ? made.valid_outputs : made.invalid_outputs);
    case_folders.insert("data/" + c.folder);
  }
  return case_folders;
}

// The flags hold for every test, the checker tests too, so each folder of tests (CASE_FOLDERS,
// the samples' and the secret tests') has them; none declared, no file.
void add_validator_args(ProblemExport& made, std::set<std::string> case_folders) {
  if (made.programs.output_validator_args.empty()) return;
  YAML::Node args(YAML::NodeType::Sequence);
  args.SetStyle(YAML::EmitterStyle::Flow);
  for (const auto& a : made.programs.output_validator_args) args.push_back(a);
  if (!made.samples.empty()) case_folders.insert("data/sample");
  case_folders.insert("data/secret");
  for (const auto& folder : case_folders)
    made.text(folder + "/test_group.yaml", yaml_map("output_validator_args", args));
}

}  // namespace

void add_tests(ProblemExport& made) {
  const auto entries = all_tests(made.task);
  std::vector<LoadedTest> candidates(entries.size());
  parallel_for(entries.size(), made.jobs, "exporting " + made.problem.name,
               [&](std::size_t i) { candidates[i] = candidate_of(made, entries[i]); });
  add_test_files(made, candidates);
  add_validator_args(made, add_checker_cases(made));
}
