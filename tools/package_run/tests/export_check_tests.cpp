// The export check's rules on maps of files, without a program run: the format's default
// output validator, the output validator's arguments each form's judge reads, the output
// validator's cases and the flag files, the submissions' results against their folders, and
// the legacy form's time multiplier.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/package_run/export/check/check.hpp"
#include "tools/package_run/export/time_multiplier.hpp"

namespace {

using judge::Verdict;
using namespace export_check;

TEST(ExportCheckRules, TheDefaultOutputValidatorComparesAsTheFormatSays) {
  const struct {
    std::string what, output, answer;
    std::vector<std::string> args;
    Verdict verdict;
  } cases[] = {
      {"the same tokens", "1 2\n", "1 2\n", {}, Verdict::accepted},
      {"any whitespace of the format between tokens",
       " 1\t\v\f2\r\n\n",
       "1 2\n",
       {},
       Verdict::accepted},
      {"no whitespace at all at the end", "1 2", "1 2\n", {}, Verdict::accepted},
      {"a NUL byte is not whitespace",
       std::string("1\0"
                   "2\n",
                   4),
       "1 2\n",
       {},
       Verdict::wrong_answer},
      {"nothing for nothing", "", "\n", {}, Verdict::accepted},
      {"a token more", "1 2 3\n", "1 2\n", {}, Verdict::wrong_answer},
      {"a token less", "1\n", "1 2\n", {}, Verdict::wrong_answer},
      {"a token longer by its prefix", "12\n", "1\n", {}, Verdict::wrong_answer},
      {"ASCII letters of another case", "YES\n", "yes\n", {}, Verdict::accepted},
      {"the same with case_sensitive", "YES\n", "yes\n", {"case_sensitive"}, Verdict::wrong_answer},
      {"other letters are compared as bytes",
       "\xC3\x89\n",
       "\xC3\xA9\n",
       {},
       Verdict::wrong_answer},
      {"an amount of blanks with space_change_sensitive",
       "1  2\n",
       "1 2\n",
       {"space_change_sensitive"},
       Verdict::wrong_answer},
      {"the same lines with space_change_sensitive",
       "1 2\n",
       "1 2\n",
       {"space_change_sensitive"},
       Verdict::accepted},
  };
  for (const auto& c : cases)
    EXPECT_EQ(default_output_validator(c.output, c.answer, c.args).verdict, c.verdict) << c.what;
}

TEST(ExportCheckRules, EachFormsJudgeReadsTheValidatorArgumentsWhereItLooks) {
  const std::map<std::string, std::string> current{
      {"data/test_group.yaml", "output_validator_args: [never]\n"},
      {"data/secret/test_group.yaml", "output_validator_args: [group]\n"},
      {"data/secret/big/test_group.yaml", "output_validator_args: nested words\n"},
      {"data/secret/own.yaml", "output_validator_args: [own]\n"},
      {"data/secret/described.yaml", "description: no flags here\n"},
  };
  const std::map<std::string, std::string> legacy{
      {"data/secret/testdata.yaml", "output_validator_flags: group\n"},
  };
  ProblemMetadata metadata;
  metadata.yaml.validator_flags = "domjudge flags";
  metadata.legacy.validator_flags = "yaml";
  const struct {
    ExportForm form;
    std::string test;
    std::vector<std::string> args;
  } cases[] = {
      {ExportForm::package, "secret/own", {"own"}},
      {ExportForm::package, "secret/described", {"group"}},
      {ExportForm::package, "secret/big/01", {"nested", "words"}},
      {ExportForm::package, "sample/01", {}},  // data/test_group.yaml is read for no test
      {ExportForm::domjudge, "secret/own", {"domjudge", "flags"}},
      {ExportForm::kattis, "secret/01", {"yaml", "group"}},
      {ExportForm::kattis, "sample/01", {"yaml"}},
  };
  for (const auto& c : cases) {
    const ProblemFiles problem{"double", c.form == ExportForm::kattis ? legacy : current, c.form};
    EXPECT_EQ(validator_args(problem, metadata, c.test), c.args)
        << problem.form_name() << " " << c.test;
  }
}

TEST(ExportCheckRules, SubmissionsAreHeldToTheirFoldersAndSubmissionsYaml) {
  const std::vector<CheckedTest> tests{{"sample/1"}, {"secret/2"}};
  const auto runs = [](Verdict a, Verdict b) {
    return std::vector<TestResult>{{.verdict = a, .seconds = 0.1}, {.verdict = b, .seconds = 0.2}};
  };
  const struct {
    std::string what, submission;
    std::vector<TestResult> runs;
    ExportForm form;
    std::string submissions_yaml;
    bool held;
  } cases[] = {
      {"accepted everywhere", "accepted/a.cpp", runs(Verdict::accepted, Verdict::accepted),
       ExportForm::package, "", true},
      {"a wrong answer in accepted", "accepted/a.cpp",
       runs(Verdict::accepted, Verdict::wrong_answer), ExportForm::package, "", false},
      {"wrong_answer that is never wrong", "wrong_answer/w.cpp",
       runs(Verdict::accepted, Verdict::accepted), ExportForm::package, "", false},
      {"too slow and wrong: the 2025-09 form forbids it", "time_limit_exceeded/t.cpp",
       runs(Verdict::wrong_answer, Verdict::too_slow), ExportForm::package, "", false},
      {"too slow and wrong: the legacy form allows it", "time_limit_exceeded/t.cpp",
       runs(Verdict::wrong_answer, Verdict::too_slow), ExportForm::kattis, "", true},
      {"a folder the legacy form lacks", "brute_force/b.cpp",
       runs(Verdict::accepted, Verdict::too_slow), ExportForm::kattis, "", false},
      {"submissions.yaml requires what the run lacks", "wrong_answer/w.cpp",
       runs(Verdict::accepted, Verdict::wrong_answer), ExportForm::package,
       "wrong_answer/*:\n  required: [TLE]\n", false},
      {"submissions.yaml permits less than the folder", "rejected/r.cpp",
       runs(Verdict::crashed, Verdict::wrong_answer), ExportForm::package,
       "rejected/r.cpp:\n  permitted: [AC, WA]\n", false},
      {"submissions.yaml for another submission", "rejected/r.cpp",
       runs(Verdict::crashed, Verdict::wrong_answer), ExportForm::package,
       "rejected/x.cpp:\n  permitted: [AC, WA]\n", true},
  };
  for (const auto& c : cases) {
    ProblemFiles problem{"double", {}, c.form};
    if (!c.submissions_yaml.empty())
      problem.files["submissions/submissions.yaml"] = c.submissions_yaml;
    std::ostringstream report;
    Findings findings(report);
    check_expectations(problem, {"submissions/" + c.submission}, tests, {c.runs}, findings);
    EXPECT_EQ(findings.failures() == 0, c.held) << c.what << ":\n" << report.str();
    EXPECT_NE(report.str().find(c.submission + ":"), std::string::npos) << report.str();
  }
}

TEST(ExportCheckRules, TimingMarginsTakeEachTooSlowSubmissionBySlowestRun) {
  const std::vector<CheckedTest> tests{{"secret/1"}, {"secret/2"}};
  ProblemMetadata metadata;  // limit over 2 for accepted runs, times 1.5 for too-slow ones
  metadata.yaml.memory = 64;
  const ProblemFiles problem{"double", {}, ExportForm::package};
  const std::vector<std::string> submissions{"submissions/accepted/a.cpp",
                                             "submissions/time_limit_exceeded/slow.cpp",
                                             "submissions/time_limit_exceeded/slower.cpp"};
  const std::vector<std::vector<TestResult>> runs{
      {{.verdict = Verdict::accepted, .seconds = 0.3, .memory = 5 << 20},
       {.verdict = Verdict::accepted, .seconds = 0.4, .memory = 3 << 20}},
      {{.verdict = Verdict::accepted, .seconds = 0.1},
       {.verdict = Verdict::too_slow, .seconds = 2.1, .stopped = true}},
      {{.verdict = Verdict::too_slow, .seconds = 3.5},
       {.verdict = Verdict::accepted, .seconds = 0.1}},
  };
  std::ostringstream report;
  Findings findings(report);
  const auto m = timing_margins(problem, metadata, 1.0, submissions, tests, runs, findings);
  EXPECT_EQ(findings.failures(), 0) << report.str();
  EXPECT_EQ(m.slowest_accepted_run, "accepted/a.cpp on secret/2");
  EXPECT_EQ(m.fastest_too_slow_run, "time_limit_exceeded/slow.cpp on secret/2");
  EXPECT_DOUBLE_EQ(m.fastest_too_slow, 2.1);
  EXPECT_TRUE(m.too_slow_stopped);
  EXPECT_EQ(m.peak_accepted_memory, std::uint64_t{5} << 20);
  EXPECT_TRUE(m.holds());

  // An accepted run past limit / 2 and a too-slow submission short of limit x 1.5.
  const std::vector<std::vector<TestResult>> tight{
      {{.verdict = Verdict::accepted, .seconds = 0.6},
       {.verdict = Verdict::accepted, .seconds = 0.1}},
      {{.verdict = Verdict::accepted, .seconds = 1.2},
       {.verdict = Verdict::accepted, .seconds = 1.4}},
      {{.verdict = Verdict::accepted, .seconds = 3.5},
       {.verdict = Verdict::accepted, .seconds = 0.1}},
  };
  std::ostringstream tight_report;
  Findings tight_findings(tight_report);
  const auto t = timing_margins(problem, metadata, 1.0, submissions, tests, tight, tight_findings);
  EXPECT_EQ(tight_findings.failures(), 2) << tight_report.str();
  EXPECT_NE(tight_report.str().find("slow.cpp runs 1.40 s at most, NOT beyond"), std::string::npos)
      << tight_report.str();
  EXPECT_NE(tight_report.str().find("0.60 s (accepted/a.cpp on secret/1), is BEYOND"),
            std::string::npos)
      << tight_report.str();
  EXPECT_FALSE(t.holds());
}

// The output validator's cases of data/: gathered with their output (each may share its input
// with any test), held to whole cases, and in the legacy form no folder at all.
TEST(ExportCheckRules, OutputValidatorCasesAreWholeAndOnlyInTheCurrentForms) {
  const std::map<std::string, std::string> files{
      {"data/secret/01.in", "1\n"},
      {"data/secret/01.ans", "2\n"},
      {"data/valid_output/same.in", "1\n"},
      {"data/valid_output/same.ans", "2\n"},
      {"data/valid_output/same.out", "2"},
      {"data/invalid_output/other.in", "1\n"},
      {"data/invalid_output/other.ans", "2\n"},
      {"data/invalid_output/other.out", "3\n"},
      {"data/invalid_output/lone.in", "1\n"},
      {"data/invalid_output/lone.ans", "2\n"},
  };
  for (const auto form : {ExportForm::package, ExportForm::kattis}) {
    const ProblemFiles problem{"cases", files, form};
    std::ostringstream report;
    Findings findings(report);
    const auto set = check_tests(problem, findings);
    if (form == ExportForm::kattis) {
      EXPECT_TRUE(set.outputs.empty());
      EXPECT_NE(report.str().find("data/valid_output/same.in is in no test group"),
                std::string::npos)
          << report.str();
      continue;
    }
    EXPECT_EQ(findings.failures(), 1) << report.str();
    EXPECT_NE(report.str().find("lone.in has no .ans and .out"), std::string::npos) << report.str();
    ASSERT_EQ(set.outputs.size(), 2u);
    EXPECT_EQ(set.outputs[0].name, "invalid_output/other");
    EXPECT_FALSE(set.outputs[0].must_be_accepted());
    EXPECT_EQ(*set.outputs[1].out, "2");
    EXPECT_TRUE(set.outputs[1].must_be_accepted());
    // An output's bytes are what is judged: no final line end is no fault of the file.
    std::ostringstream names;
    Findings name_findings(names);
    check_file_names(problem, name_findings);
    EXPECT_EQ(name_findings.failures(), 0) << names.str();
  }
}

// The limits a judge holds the submissions to, as each form states them: the memory limit in
// both, the margin of a too-slow submission in the legacy form's time_safety_margin.
TEST(ExportCheckRules, EachFormsLimitsAreTheOnesItsSubmissionsRunUnder) {
  const struct {
    ExportForm form;
    std::string yaml;
  } forms[] = {
      {ExportForm::package,
       "problem_format_version: 2025-09\nname: Limits\nuuid: 1\nlimits:\n  time_limit: 1.0\n"
       "  memory: 256\n  time_multipliers:\n    time_limit_to_tle: 1.75\n"},
      {ExportForm::kattis,
       "problem_format_version: legacy\nname: Limits\nuuid: 1\nvalidation: default\nlimits:\n"
       "  time_multiplier: 5\n  time_safety_margin: 1.75\n  memory: 256\n"},
  };
  for (const auto& f : forms) {
    const ProblemFiles problem{"limits", {{"problem.yaml", f.yaml}}, f.form};
    std::ostringstream report;
    Findings findings(report);
    const auto metadata = check_metadata(problem, findings);
    EXPECT_EQ(metadata.yaml.memory, 256) << problem.form_name();
    EXPECT_EQ(metadata.yaml.time_limit_to_tle, 1.75) << problem.form_name();
  }
}

// Each folder of the output validator's cases carries the secret tests' flags (a preparation
// tool judges them with their own folder's); the legacy form keeps its flags in one place and
// its limit for DOMjudge in .timelimit.
TEST(ExportCheckRules, FlagFilesOfEveryFolderAgreeAndLegacyFlagsAreNotDoubled) {
  const std::string flags = "output_validator_args: [case_sensitive]\n";
  const std::map<std::string, std::string> common{
      {"data/secret/test_group.yaml", flags},
      {"data/valid_output/a.in", "1\n"},
      {"data/invalid_output/b.in", "1\n"},
  };
  const struct {
    std::string what;
    ExportForm form;
    std::map<std::string, std::string> extra;
    std::string failure;  // empty: none
  } cases[] = {
      {"both folders with the flags",
       ExportForm::package,
       {{"data/valid_output/test_group.yaml", flags},
        {"data/invalid_output/test_group.yaml", flags}},
       ""},
      {"a folder without them",
       ExportForm::package,
       {{"data/valid_output/test_group.yaml", flags}},
       "data/invalid_output/ is judged with the output validator flags '', not those of the "
       "secret tests, 'case_sensitive'"},
      {"a folder with others",
       ExportForm::package,
       {{"data/valid_output/test_group.yaml", "output_validator_args: [space_change_sensitive]\n"},
        {"data/invalid_output/test_group.yaml", flags}},
       "data/valid_output/ is judged with the output validator flags 'space_change_sensitive'"},
      {"legacy: flags in problem.yaml alone",
       ExportForm::kattis,
       {{"problem.yaml", "validator_flags: case_sensitive\n"}, {".timelimit", "2\n"}},
       ""},
      {"legacy: a flag in both places",
       ExportForm::kattis,
       {{"problem.yaml", "validator_flags: case_sensitive\n"},
        {"data/secret/testdata.yaml", "output_validator_flags: case_sensitive\n"},
        {".timelimit", "2\n"}},
       "data/secret/testdata.yaml: the flag case_sensitive is in problem.yaml's validator_flags "
       "too"},
      {"legacy: no .timelimit",
       ExportForm::kattis,
       {{"problem.yaml", "validator_flags: case_sensitive\n"}},
       "no .timelimit"},
      {"legacy: a .timelimit that is no number",
       ExportForm::kattis,
       {{"problem.yaml", "name: x\n"}, {".timelimit", "2 s\n"}},
       ".timelimit is not a positive number of seconds: '2 s'"},
      {"a .timelimit outside the legacy form",
       ExportForm::package,
       {{".timelimit", "2\n"},
        {"data/valid_output/test_group.yaml", flags},
        {"data/invalid_output/test_group.yaml", flags}},
       ".timelimit is no file or folder the 2025-09 form knows"},
  };
  for (const auto& c : cases) {
    ProblemFiles problem{"flags", common, c.form};
    if (c.form == ExportForm::kattis) problem.files.erase("data/secret/test_group.yaml");
    for (const auto& [path, bytes] : c.extra) problem.files[path] = bytes;
    problem.files["statement/problem.en.tex"] = problem.files["problem_statement/problem.en.tex"] =
        "\\problemname{x}\n";
    if (c.form == ExportForm::kattis)
      problem.files.erase("statement/problem.en.tex");
    else
      problem.files.erase("problem_statement/problem.en.tex");
    std::ostringstream report;
    Findings findings(report);
    check_form(problem, findings);
    if (c.failure.empty()) {
      EXPECT_EQ(findings.failures(), 0) << c.what << ":\n" << report.str();
    } else {
      EXPECT_EQ(findings.failures(), 1) << c.what << ":\n" << report.str();
      EXPECT_NE(report.str().find(c.failure), std::string::npos) << c.what << ":\n" << report.str();
    }
  }
}

// The legacy judge's limit is its slowest accepted run times the multiplier, rounded up to a
// whole second. For each task limit and slowest run of ours (in hundredths), the multiplier
// problem.yaml states, and whether every judge measuring from ours to five times ours gets the
// task's limit; each row is then swept over that spread of judges as the judge computes.
TEST(LegacyTimeMultiplier, LandsEveryJudgeOfTheSpreadOnTheLimitWhereOneMultiplierCan) {
  const struct {
    double limit;
    std::int64_t hundredths;
    std::string multiplier;
    bool holds;
  } cases[] = {
      {1, 1, "19.999999", true},    // 1 / (5 x 0.01) is exact: one millionth under it
      {1, 3, "6.666666", true},     // rounded down
      {1, 20, "0.999999", true},    // our slowest 0.2 s
      {1, 100, "0.199999", true},   // our slowest at the limit itself
      {2, 1, "100.000001", false},  // a whole 2 s: only judges within 2/1 of each other agree
      {2, 4, "25.000001", false},   {3, 7, "28.571429", false},
      {0.5, 1, "19.999999", false},  // not a whole second: the judge gives 1 s
  };
  for (const auto& c : cases) {
    const auto m = legacy_time_multiplier(c.limit, c.hundredths);
    EXPECT_EQ(multiplier_text(m.multiplier), c.multiplier) << c.limit << " " << c.hundredths;
    EXPECT_EQ(m.holds, c.holds) << c.limit << " " << c.hundredths;
    EXPECT_EQ(m.why.empty(), c.holds) << m.why;
    // What a judge of the spread gets, measured from ours up to five times ours.
    const double ours = static_cast<double>(c.hundredths) / 100;
    const double whole = std::ceil(c.limit);
    for (int step = 0; step <= 400; ++step) {
      const double judge = ours * (1 + step / 100.0);
      const double limit = legacy_judge_limit(judge, m.multiplier);
      if (c.holds) {
        EXPECT_EQ(limit, c.limit) << c.limit << " " << c.hundredths << " at " << judge;
      } else {
        // Never under the task's limit for a judge at least as slow as us, and the limit rounded
        // up to a whole second for one measuring up to whole / (whole - 1) times ours.
        EXPECT_GE(limit, whole) << c.limit << " " << c.hundredths << " at " << judge;
        if (whole > 1 && judge < ours * whole / (whole - 1) * 0.999) {
          EXPECT_EQ(limit, whole) << c.limit << " " << c.hundredths << " at " << judge;
        }
      }
    }
  }
  // Written as problem.yaml writes it, read back as the judge reads it.
  EXPECT_EQ(multiplier_text(20), "20.0");
  EXPECT_EQ(multiplier_text(0.2), "0.2");
}

}  // namespace
