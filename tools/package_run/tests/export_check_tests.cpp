// The export check's rules on maps of files, without a program run: the format's default
// output validator, the output validator's arguments each form's judge reads, and the
// submissions' results against their folders.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/package_run/export_check.hpp"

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
    return std::vector<JudgedRun>{{.verdict = a, .seconds = 0.1}, {.verdict = b, .seconds = 0.2}};
  };
  const struct {
    std::string what, submission;
    std::vector<JudgedRun> runs;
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
  const std::vector<std::vector<JudgedRun>> runs{
      {{.seconds = 0.3, .memory = 5 << 20}, {.seconds = 0.4, .memory = 3 << 20}},
      {{.seconds = 0.1}, {.verdict = Verdict::too_slow, .seconds = 2.1, .stopped = true}},
      {{.verdict = Verdict::too_slow, .seconds = 3.5}, {.seconds = 0.1}},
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
  const std::vector<std::vector<JudgedRun>> tight{
      {{.seconds = 0.6}, {.seconds = 0.1}},
      {{.seconds = 1.2}, {.seconds = 1.4}},
      {{.seconds = 3.5}, {.seconds = 0.1}},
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

}  // namespace
