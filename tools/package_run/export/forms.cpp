// The judges' forms of an exported problem, made from its 2025-09 files: DOMjudge's, which adds
// what its import reads, and the legacy form, whose time limit comes from timing the accepted
// submissions.
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>

#include "driver/process.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/engine/parallel.hpp"
#include "tools/package_run/export/export.hpp"
#include "tools/package_run/export/files.hpp"
#include "tools/package_run/export/problem.hpp"
#include "tools/package_run/export/rules.hpp"
#include "tools/package_run/export/time_multiplier.hpp"

namespace fs = std::filesystem;

namespace {

// The declared output validator flags as one string, as DOMjudge and the legacy form take them.
std::string flags_string(const ProblemExport& made) {
  std::string flags;
  for (const auto& a : made.programs.output_validator_args) flags += (flags.empty() ? "" : " ") + a;
  return flags;
}

// The most CPU time an accepted submission takes on an exported test, and which run it was.
std::pair<double, std::string> slowest_accepted(const ProblemExport& made) {
  std::vector<std::pair<std::string, const LoadedTest*>> jobs;
  for (const auto& [folder, name] : made.submissions)
    if (folder == "accepted")
      for (const auto* group : {&made.samples, &made.secret})
        for (const auto& c : *group) jobs.push_back({name, &c});
  std::vector<double> seconds(jobs.size());
  // Each run is the engine's, on standard input and output under the task's limits, judged as
  // the main job judges (and kept in the cache of judged runs): one that is not accepted stops
  // the export, since its time would say nothing.
  parallel_for(jobs.size(), made.jobs, "timing " + made.problem.name, [&](std::size_t i) {
    const LoadedTest& test = *jobs[i].second;
    const TestResult run = judge_program(
        made.ctx, made.task,
        {.path = program_path(made.ctx, made.program_of(jobs[i].first)), .stdio = true},
        made.problem.layout, test.text, test.answer);
    if (run.verdict != judge::Verdict::accepted)
      throw PackageFault("the accepted submission " + jobs[i].first + " of " + made.problem.name +
                         " is not accepted on test " + test.entry.test + " (" +
                         judge::long_name(run.verdict) + ": " + run.reason + ")");
    seconds[i] = run.seconds;
  });
  std::pair<double, std::string> slowest{0, "no accepted run"};
  for (std::size_t i = 0; i < jobs.size(); ++i)
    if (seconds[i] > slowest.first)
      slowest = {seconds[i], jobs[i].first + " on test " + jobs[i].second->entry.test};
  return slowest;
}

// .timelimit: the task's limit as a plain number of seconds on one line.
std::string timelimit_text(double seconds) {
  std::ostringstream text;
  text << seconds << "\n";
  return text.str();
}

}  // namespace

// DOMjudge reads the statement from problem.pdf, the flags only from problem.yaml's
// validator_flags, and a test's description only from NAME.desc.
std::map<std::string, std::string> domjudge_files(const ProblemExport& made) {
  auto files = made.files;
  files["problem.pdf"] = made.pdf;
  ProblemYaml yaml = made.yaml;
  yaml.validator_flags = flags_string(made);
  files["problem.yaml"] = as_lf_text(write_problem_yaml(yaml));
  for (const auto& [test, description] : made.descriptions)
    files[test + ".desc"] = as_lf_text(description);
  return files;
}

// The legacy form: problem_statement/, output_validators/NAME/, NAME.desc for descriptions,
// only sample and secret tests, the legacy submission folders, a problem.yaml without a time
// limit (time_multiplier gives it from the accepted runs) and with the flags, and .timelimit.
// The flags are in problem.yaml's validator_flags alone: the legacy text gives them to every
// output validator from there, DOMjudge reads them nowhere else, and problemtools joins them with
// testdata.yaml's, so a copy there would reach the validator twice.
std::map<std::string, std::string> legacy_files(const ProblemExport& made) {
  std::map<std::string, std::string> files;
  for (const auto& [path, bytes] : made.files) {
    const fs::path p(path);
    std::string top = path.substr(0, path.find('/')), rest = path.substr(path.find('/') + 1);
    const std::string group = top == "data" ? rest.substr(0, rest.find('/')) : "";
    if (path == "problem.yaml" || (top == "data" && group != "sample" && group != "secret") ||
        p.filename() == "test_group.yaml" || (top == "data" && p.extension() == ".yaml"))
      continue;
    if (top == "statement")
      files["problem_statement/" + rest] = bytes;
    else if (top == "output_validator")
      files["output_validators/" + made.programs.output_validator + "/" + rest] = bytes;
    else if (top == "submissions")
      files["submissions/" + legacy_folder(rest.substr(0, rest.find('/'))) +
            rest.substr(rest.find('/'))] = bytes;
    else
      files[path] = bytes;
  }
  for (const auto& [test, description] : made.descriptions)
    if (test.starts_with("data/sample/") || test.starts_with("data/secret/"))
      files[test + ".desc"] = as_lf_text(description);
  LegacyYaml legacy = legacy_yaml(made.yaml);
  legacy.custom_validation = !made.programs.output_validator.empty();
  legacy.validator_flags = flags_string(made);
  const auto [seconds, run] = slowest_accepted(made);
  // Counted in hundredths of a second, at least one, the resolution the times are given in.
  const auto hundredths = static_cast<std::int64_t>(std::max(1.0, std::ceil(seconds * 100)));
  const double slowest = static_cast<double>(hundredths) / 100;
  const LegacyMultiplier chosen = legacy_time_multiplier(made.task.time_limit, hundredths);
  legacy.time_multiplier = chosen.multiplier;
  legacy.time_safety_margin = made.yaml.time_limit_to_tle;
  std::ostringstream how;
  how << "  " << made.problem.name << ": no time_limit in the legacy form; time_multiplier "
      << multiplier_text(legacy.time_multiplier) << " for the slowest accepted run, " << slowest
      << " s (" << run << "): the judge's limit, its own slowest accepted run times "
      << multiplier_text(legacy.time_multiplier) << " rounded up to a whole second, ";
  if (chosen.holds)
    how << "is the task's " << made.task.time_limit << " s for any slowest run from " << slowest
        << " s to " << legacy_judge_spread << " times that";
  else
    how << "cannot be the task's " << made.task.time_limit << " s for every slowest run from "
        << slowest << " s to " << legacy_judge_spread << " times that: " << chosen.why;
  how << "; .timelimit " << made.task.time_limit
      << " s, which DOMjudge takes as the limit; time_safety_margin " << legacy.time_safety_margin
      << ": each time_limit_exceeded submission must run past the "
      << "limit times " << legacy.time_safety_margin << "\n";
  made.log << how.str();
  files["problem.yaml"] = as_lf_text(write_legacy_yaml(legacy));
  files[".timelimit"] = timelimit_text(made.task.time_limit);
  return files;
}
