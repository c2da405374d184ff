/*
 * Reads the stored checker cases from disk and runs each through a list of judges: the task's own
 * checker, then one judge per exported problem. Each judge is a name plus a callable, so the loop
 * in judge_checker_cases treats them alike. An input is validated before any judge sees it, and a
 * judgement that disagrees with the case's folder becomes a report line. parallel_for handles the
 * cases, each writing to its own slot, and the slots are merged in case order afterwards.
 */
#include "tools/package_run/engine/checker_cases.hpp"

#include <functional>
#include <map>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/process.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/engine/parallel.hpp"
#include "tools/package_run/export/check/check.hpp"
#include "tools/package_run/export/files.hpp"
#include "tools/package_run/export/problem.hpp"

namespace fs = std::filesystem;

namespace {

// The order here puts the valid cases first in the list and so in the report. The string is stored
// in the case, where must_accept() compares it with "valid_output".
const char* const case_folders[] = {"valid_output", "invalid_output"};

std::string read_case_file(const fs::path& path) {
  std::string why;
  auto bytes = process::read_test(path.string(), why);
  if (!bytes) throw UsageError("cannot read " + path.string() + ": " + why);
  return std::move(*bytes);
}

// One judge of the cases: a name for the report and how it judges one case.
struct CaseJudge {
  std::string name;
  std::function<judge::Judgement(const CheckerCase&)> judge;
};

// Each word brings its own leading space, so the result can be appended to a name directly: a and
// b give " a b", no words give an empty string.
std::string words_after(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& w : words) text += " " + w;
  return text;
}

// The task's checker as run and validate use it, on the case as stored.
CaseJudge package_checker(const Context& ctx, const TaskFile& task) {
  const std::string layout = task.default_layout();
  std::string name = task.checker.empty() ? "the reference's bytes" : task.checker;
  name += words_after(task.checker_args) + (layout.empty() ? "" : " --layout " + layout);
  // The callable keeps ctx and task by reference, so both must outlive it; layout is a local here
  // and is captured by copy.
  return {name, [&ctx, &task, layout](const CheckerCase& c) {
            return check_answer(ctx, task, layout, c.in, c.out, c.ans);
          }};
}

// An exported problem's output validator with the problem's flags, or the judges' default
// comparison where it has none, on the case as the export ships it.
CaseJudge problem_judge(const Context& ctx, const TaskFile& task, const ExportEntry& problem) {
  const auto programs = read_programs(task.folder / "export" / problem.name / "programs");
  const std::string flags = words_after(programs.output_validator_args);
  const std::string name =
      problem.name + ": " +
      (programs.output_validator.empty() ? "the default comparison" : programs.output_validator) +
      flags;
  return {name, [&ctx, &task, problem, programs](const CheckerCase& c) {
            const std::string input = case_input_for(ctx, task, c, problem.layout);
            // Input and answer get LF line ends, while the output under test is passed on as
            // stored.
            const std::string answer = as_lf_text(c.ans);
            if (programs.output_validator.empty())
              return export_check::default_output_validator(c.out, answer,
                                                            programs.output_validator_args);
            const auto v = run_output_validator(program_path(ctx, programs.output_validator), input,
                                                answer, c.out, programs.output_validator_args);
            return judge::Judgement{
                v.verdict, v.verdict == judge::Verdict::checker_failure ? v.ended : v.message};
          }};
}

// Whether the verdict is the one the case's folder asks for: accepted, or a rejection that is
// not a failure of the checker.
bool judged_right(const CheckerCase& c, judge::Verdict v) {
  if (c.must_accept()) return v == judge::Verdict::accepted;
  return v == judge::Verdict::wrong_answer || v == judge::Verdict::presentation_error;
}

}  // namespace

std::vector<CheckerCase> read_checker_cases(const TaskFile& task) {
  std::vector<CheckerCase> cases;
  for (const char* folder : case_folders) {
    const fs::path dir = task.folder / folder;
    if (!fs::is_directory(dir)) continue;
    // Directory iteration has no defined order; the maps sort the names and gather the files of
    // one case.
    std::map<std::string, std::map<std::string, fs::path>> by_name;  // NAME -> extension -> path
    for (const auto& e : fs::directory_iterator(dir)) {
      const fs::path p = e.path();
      const std::string ext = p.extension().string();
      // A name without an extension is refused here too. Only the last dot counts: a.b.in is the
      // .in file of case a.b.
      if (ext != ".in" && ext != ".ans" && ext != ".out")
        throw UsageError(p.string() + " is no NAME.in, NAME.ans or NAME.out of a case");
      by_name[p.stem().string()][ext] = p;
    }
    for (const auto& [name, parts] : by_name) {
      // With only 01.in and 01.out present, this stops and names the missing 01.ans. Past this
      // loop the at() calls below find all three parts.
      for (const char* ext : {".in", ".ans", ".out"})
        if (!parts.count(ext))
          throw UsageError((dir / name).string() + ": the case has no " + name + ext);
      cases.push_back({folder, name, read_case_file(parts.at(".in")),
                       read_case_file(parts.at(".ans")), read_case_file(parts.at(".out"))});
    }
  }
  return cases;
}

std::string case_input_for(const Context& ctx, const TaskFile& task, const CheckerCase& c,
                           const std::string& layout) {
  const std::string from = task.default_layout();
  return as_lf_text(layout.empty() ? c.in : convert_layout(ctx, task, c.in, from, layout));
}

CheckerCasesReport judge_checker_cases(const Context& ctx, const TaskFile& task) {
  const auto cases = read_checker_cases(task);
  CheckerCasesReport report{.total = static_cast<int>(cases.size())};
  if (cases.empty()) return report;
  std::vector<CaseJudge> judges{package_checker(ctx, task)};
  for (const auto& problem : task.exports) judges.push_back(problem_judge(ctx, task, problem));
  std::vector<std::vector<std::string>> found(cases.size());
  parallel_for(cases.size(), ctx.jobs, "checker tests of " + task.name, [&](std::size_t i) {
    const CheckerCase& c = cases[i];
    // Judgements on an invalid input would mean nothing, so the case gets this one line and no
    // judge runs.
    if (const auto why = validate_test(ctx, task, task.default_layout(), c.in); !why.empty()) {
      found[i].push_back(c.id() + ": the input is invalid: " + why);
      return;
    }
    for (const auto& j : judges) {
      judge::Judgement got;
      // A judge that throws a runtime_error counts as failing on this case, which is wrong for
      // either folder; the remaining judges still get their turn.
      try {
        got = j.judge(c);
      } catch (const std::runtime_error& e) {
        got = {judge::Verdict::checker_failure, e.what()};
      }
      if (judged_right(c, got.verdict)) continue;
      found[i].push_back(c.id() + ": " + j.name + ": " +
                         (got.verdict == judge::Verdict::accepted          ? "accepted it"
                          : got.verdict == judge::Verdict::checker_failure ? "failed on it"
                                                                           : "rejected it") +
                         (got.reason.empty() ? "" : " (" + got.reason + ")") + ", it must " +
                         (c.must_accept() ? "accept it" : "reject it"));
    }
  });
  for (const auto& f : found) {
    // Adds one per case however many judges erred: two wrong judges on one case give misjudged 1
    // and two lines.
    report.misjudged += !f.empty();
    report.lines.insert(report.lines.end(), f.begin(), f.end());
  }
  return report;
}
