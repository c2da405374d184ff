// The check of an exported problem folder by the problem package format's rules alone: what a
// judge or a preparation tool would do with it, from its files only, in named phases. The
// rules are in export/check/check.hpp, the running of the folder's programs in
// export/check/run.hpp.
#include "tools/package_run/export/check/check.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/files.hpp"
#include "driver/process.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/engine/parallel.hpp"
#include "tools/package_run/export/check/run.hpp"
#include "tools/package_run/export/export.hpp"
#include "tools/package_run/export/files.hpp"
#include "tools/package_run/export/time_multiplier.hpp"

namespace fs = std::filesystem;
using judge::Verdict;

namespace export_check {

namespace {

class ProblemCheck {
 public:
  ProblemCheck(const fs::path& problem, const ExportCheckOptions& options, std::ostream& report)
      : folder_(problem),
        problem_{problem.filename().string(), read_tree(problem), options.form},
        options_(options),
        report_(report),
        findings_(report) {}

  bool run(TimingMargins* timing) {
    const std::string& name = problem_.name;
    report_ << "check " << name << " (" << problem_.form_name() << "):\n";
    phase("files", [&] { check_file_names(problem_, findings_); });
    phase("form", [&] { check_form(problem_, findings_); });
    phase("metadata", [&] { check_metadata_and_pdf(); });
    phase("tests", [&] { tests_ = check_tests(problem_, findings_); });
    phase("compile", [&] { compile_programs(); });
    phase("validate", [&] { validate_inputs(); });
    phase("judge", [&] { judge_submissions(); });
    phase("outputs", [&] { judge_output_cases(); });
    phase("expectations",
          [&] { check_expectations(problem_, names_, tests_.tests, runs_, findings_); });
    phase("timing", [&] { check_timing(timing); });
    phase("generators", [&] { remake_tests(); });
    phase("zip", [&] { check_zip(); });
    report_ << "check " << name << ": " << (findings_.failures() == 0 ? "passed" : "FAILED")
            << "\n";
    return findings_.failures() == 0;
  }

 private:
  // Runs one phase; an exception is a finding of that phase, and the next phase runs.
  template <class Body>
  void phase(const char* what, Body body) {
    const int before = findings_.failures();
    try {
      body();
    } catch (const ToolFailure&) {
      throw;  // the tool's own failure, not the problem's: the command stops (exit 3)
    } catch (const std::exception& e) {
      findings_.fail(std::string("the phase stopped: ") + e.what());
    }
    report_ << "  phase " << what << ": " << (findings_.failures() == before ? "ok" : "FAILED")
            << "\n";
  }

  // problem.yaml and the folder's PDFs, then the statement beside the folder (NAME.pdf).
  void check_metadata_and_pdf() {
    metadata_ = check_metadata(problem_, findings_);
    const fs::path beside = folder_.parent_path() / (problem_.name + ".pdf");
    if (!fs::exists(beside)) return;
    const auto pdf = process::read_file(beside.string());
    const std::string beside_name = beside.filename().string();
    if (!pdf || !pdf->starts_with("%PDF-")) findings_.fail(beside_name + " is not a PDF");
    const auto* inside = problem_.file("problem.pdf");
    if (pdf && problem_.domjudge() && inside && *inside != *pdf)
      findings_.fail("problem.pdf is not the statement beside the folder, " + beside_name);
  }

  std::string command(const std::vector<std::string>& flags) const {
    std::string text = options_.compiler;
    for (const auto& f : flags) text += " " + f;
    return text;
  }

  void compile_programs() {
    programs_ = programs_of(problem_, options_, findings_);
    parallel_for(programs_.size(), options_.jobs, "compiling " + problem_.name, [&](std::size_t i) {
      compile_program(programs_[i], options_, scratch_.path(), i);
    });
    std::size_t compiled = 0;
    for (const auto& p : programs_) {
      if (p.error.empty())
        ++compiled;
      else
        findings_.fail(p.name + " does not compile with " + command(*p.flags) + ":\n" + p.error);
    }
    findings_.note("compiled " + std::to_string(compiled) + " of " +
                   std::to_string(programs_.size()) + " programs with " + command(options_.flags));
  }

  // Every input validator accepts every test and rejects every invalid input.
  void validate_inputs() {
    std::vector<const Program*> validators;
    for (const auto& p : programs_)
      if (p.is("input_validators/") && p.error.empty()) validators.push_back(&p);
    std::vector<CheckedTest> all = tests_.tests;
    all.insert(all.end(), tests_.outputs.begin(), tests_.outputs.end());  // valid inputs too
    all.insert(all.end(), tests_.invalid.begin(), tests_.invalid.end());
    std::vector<std::string> outcome(all.size());
    parallel_for(all.size(), options_.jobs, "validating " + problem_.name,
                 [&](std::size_t i) { outcome[i] = validation_of(validators, all[i]); });
    std::size_t held = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (outcome[i].empty())
        ++held;
      else
        findings_.fail((all[i].ans ? "" : "invalid input ") + all[i].name + ": " + outcome[i]);
    }
    findings_.note("input validators hold on " + std::to_string(held) + " of " +
                   std::to_string(all.size()) + " inputs (exit " +
                   std::to_string(judge::judge_exit_accepted) +
                   " on each test, another on each invalid input)");
  }

  // Every submission on every test, judged by the output validator with the tests' arguments,
  // or by the default one. The legacy form states no time limit: as its judge does, the
  // accepted submissions run first, and the limit is the slowest of them times time_multiplier.
  void judge_submissions() {
    const Program* checker = output_validator();
    for (const auto& p : programs_)
      if (p.is("submissions/") && p.error.empty()) {
        submissions_.push_back(&p);
        names_.push_back(p.name);
      }
    runs_.assign(submissions_.size(), std::vector<TestResult>(tests_.tests.size()));
    std::vector<std::size_t> accepted, others;
    for (std::size_t i = 0; i < submissions_.size(); ++i)
      (problem_.legacy() && submissions_[i]->is("submissions/accepted/") ? accepted : others)
          .push_back(i);
    limit_ = metadata_.yaml.time_limit;
    if (problem_.legacy()) {
      // Accepted runs are timed under a generous cap first (the check has no limit yet).
      judge_runs(accepted, checker, 60);
      double slowest = 0;
      for (const auto i : accepted) slowest = std::max(slowest, slowest_run(runs_[i]));
      // Times are counted in hundredths of a second, at least one, as the export counts them;
      // the judge rounds the limit up to a whole second.
      const double counted = std::max(0.01, std::ceil(slowest * 100) / 100);
      limit_ = legacy_judge_limit(counted, metadata_.legacy.time_multiplier);
      report_ << std::fixed << std::setprecision(3) << "  the judge's time limit: the slowest "
              << "accepted run, " << slowest << std::setprecision(2) << " s (counted as " << counted
              << " s), times time_multiplier " << multiplier_text(metadata_.legacy.time_multiplier)
              << ", rounded up to a whole second, " << limit_ << " s\n"
              << std::defaultfloat;
      for (const auto i : accepted)
        for (auto& run : runs_[i])
          run.verdict = verdict_under_later_limit(run.verdict, run.seconds, limit_);
    }
    judge_runs(others, checker, limit_);
  }

  // The output validator (or the default one) on each of its cases, with the flags as the form's
  // judge reads them for the case's folder: a valid output accepted, an invalid one rejected.
  void judge_output_cases() {
    const auto& cases = tests_.outputs;
    if (cases.empty()) return;
    const Program* checker = output_validator();
    std::vector<std::string> outcome(cases.size());
    parallel_for(cases.size(), options_.jobs, "output cases of " + problem_.name,
                 [&](std::size_t i) {
                   outcome[i] = output_case_fault(
                       checker, cases[i], validator_args(problem_, metadata_, cases[i].name));
                 });
    std::size_t held = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      if (outcome[i].empty())
        ++held;
      else
        findings_.fail(cases[i].name + ": " + outcome[i]);
    }
    findings_.note(std::string("the ") +
                   (checker ? "output validator" : "default output validator") + " judges " +
                   std::to_string(held) + " of " + std::to_string(cases.size()) +
                   " of its cases as their folders say");
  }

  // The problem's own output validator; nullptr when it has none. Throws when it does not
  // compile.
  const Program* output_validator() const {
    for (const auto& p : programs_)
      if (p.is(problem_.legacy() ? "output_validators/" : "output_validator")) {
        if (!p.error.empty()) throw PackageFault("the output validator does not compile");
        return &p;
      }
    return nullptr;
  }

  // The chosen submissions' runs on every test under the limit.
  void judge_runs(const std::vector<std::size_t>& chosen, const Program* checker, double limit) {
    const auto& tests = tests_.tests;
    // A submission meant to be too slow may run to twice the limit, so that the timing phase can
    // see how far beyond the limit it goes; the verdict is the same.
    const JudgeRules rules{
        .limit = limit,
        .slow_cap = limit * std::max(2.0, metadata_.yaml.time_limit_to_tle + 0.5),
        .memory = metadata_.yaml.memory,
        .checker = checker};
    std::vector<std::vector<std::string>> args(tests.size());
    for (std::size_t t = 0; t < tests.size(); ++t)
      args[t] = validator_args(problem_, metadata_, tests[t].name);
    std::vector<std::string> failures(chosen.size() * tests.size());
    parallel_for(chosen.size() * tests.size(), options_.jobs, "judging " + problem_.name,
                 [&](std::size_t job) {
                   const std::size_t index = chosen[job / tests.size()], t = job % tests.size();
                   runs_[index][t] = judge_submission(*submissions_[index], tests[t], rules,
                                                      args[t], failures[job], options_.judged);
                 });
    for (const auto& f : failures)
      if (!f.empty()) findings_.fail(f);
  }

  void check_timing(TimingMargins* timing) {
    const auto margins =
        timing_margins(problem_, metadata_, limit_, names_, tests_.tests, runs_, findings_);
    print_timing_table({margins}, report_);
    if (timing) *timing = margins;
  }

  // generators/commands.txt: each test it names is remade byte for byte.
  void remake_tests() {
    const auto* text = problem_.file("generators/commands.txt");
    if (!text) return;
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    std::vector<std::string> outcome(lines.size());
    parallel_for(lines.size(), options_.jobs, "remaking " + problem_.name,
                 [&](std::size_t i) { outcome[i] = remake_test(problem_, programs_, lines[i]); });
    std::size_t remade = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (outcome[i].empty())
        ++remade;
      else
        findings_.fail("generators/commands.txt: " + lines[i] + ": " + outcome[i]);
    }
    findings_.note("the generators remake " + std::to_string(remade) + " of " +
                   std::to_string(lines.size()) + " tests");
  }

  // The zip beside the folder unpacks to exactly the folder: under the problem's name, or at
  // its root in the DOMjudge form.
  void check_zip() {
    const fs::path zip = folder_.parent_path() / (problem_.name + ".zip");
    if (!fs::exists(zip)) return;
    const auto unpacked = unpack_zip(zip);
    const bool at_root = problem_.domjudge();
    std::map<std::string, std::string> expected;
    for (const auto& [path, bytes] : problem_.files)
      expected[(at_root ? "" : problem_.name + "/") + path] = bytes;
    if (unpacked == expected)
      findings_.note(zip.filename().string() + " unpacks to exactly the folder" +
                     (at_root ? " at its root" : ""));
    else
      findings_.fail(zip.filename().string() + " does not unpack to exactly the folder" +
                     (at_root ? " at its root" : " under its name"));
  }

  fs::path folder_;
  ProblemFiles problem_;
  const ExportCheckOptions& options_;
  std::ostream& report_;
  Findings findings_;
  ProblemMetadata metadata_;
  TestSet tests_;
  double limit_ = 0;  // the time limit the submissions were judged under
  files::ScratchFolder scratch_{"export-check"};
  std::vector<Program> programs_;
  std::vector<const Program*> submissions_;
  std::vector<std::string> names_;  // the submissions' names, "submissions/accepted/x.cpp"
  std::vector<std::vector<TestResult>> runs_;
};

}  // namespace

}  // namespace export_check

bool check_exported_problem(const fs::path& problem, const ExportCheckOptions& options,
                            std::ostream& report, TimingMargins* timing) {
  return export_check::ProblemCheck(problem, options, report).run(timing);
}
