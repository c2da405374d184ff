// The parts of the check of an exported problem folder (check_exported_problem, export/export.hpp):
// the format's rules as functions over the folder's files, which run no program and read no
// file, so that each is tried on a map of files alone; the running of the folder's programs
// (export/check/run.hpp); and the phases that put them together (export/check/check.cpp). A rule
// reports what it finds, in order, to Findings.
#pragma once

#include <yaml-cpp/yaml.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "judging/judgement.hpp"
#include "judging/verdict.hpp"
#include "tools/package_run/engine/test_result.hpp"
#include "tools/package_run/export/export.hpp"
#include "tools/package_run/export/yaml.hpp"

namespace export_check {

// A problem folder's files (relative path -> bytes) and the form they are held to.
struct ProblemFiles {
  std::string name;  // the folder's name, the problem's short name
  std::map<std::string, std::string> files;
  ExportForm form = ExportForm::package;

  bool legacy() const { return form == ExportForm::kattis; }
  bool domjudge() const { return form == ExportForm::domjudge; }
  // nullptr when there is no such file.
  const std::string* file(const std::string& path) const;
  // "the 2025-09 form", "the DOMjudge form", "the legacy form (Kattis)".
  const char* form_name() const;
};

// The report of a check: each failure a line "  FAILED: ..." and counted, each note a line.
class Findings {
 public:
  explicit Findings(std::ostream& report) : report_(report) {}
  void fail(const std::string& what);
  void note(const std::string& line) { report_ << "  " << line << "\n"; }
  int failures() const { return failures_; }

 private:
  std::ostream& report_;
  int failures_ = 0;
};

// A test of the folder: "sample/01" with its input and answer, or an invalid input ("no answer"),
// or a case of the output validator ("valid_output/01", "invalid_output/01") with its output.
struct CheckedTest {
  std::string name;
  const std::string* in = nullptr;
  const std::string* ans = nullptr;  // nullptr: an invalid input, one the validators must reject
  const std::string* out = nullptr;  // an output validator's case: the output it judges
  bool must_be_accepted() const { return name.starts_with("valid_output/"); }
};

struct TestSet {
  // pointing into the ProblemFiles they came from
  std::vector<CheckedTest> tests, invalid;
  std::vector<CheckedTest> outputs;  // the output validator's cases, valid ones and invalid ones
};

// A program of the folder, as its sources and the flags it is compiled with.
struct Program {
  std::string name;  // "submissions/accepted/tri_sol_a.cpp", "output_validator", "generators/x"
  std::map<std::string, std::string> sources;
  const std::vector<std::string>* flags = nullptr;
  std::filesystem::path binary;
  std::string error;  // the compiler's message when it failed
  bool is(const std::string& top) const { return name.compare(0, top.size(), top) == 0; }
};

// problem.yaml as read by the folder's form.
struct ProblemMetadata {
  ProblemYaml yaml;   // the legacy form's name and time_safety_margin copied in
  LegacyYaml legacy;  // the legacy form only
};

// --- The folder's layout (export/check/layout.cpp) ---

// The problem's name, every file and folder name, and the text files' bytes.
void check_file_names(const ProblemFiles& problem, Findings& findings);

// Where the form puts what: the top folders, the flag files (the output validator's cases
// with the flags of the secret tests; in the legacy form no flag both in problem.yaml and in a
// testdata.yaml, which problemtools joins), the statement's files, for DOMjudge problem.pdf,
// validator_flags and NAME.desc, and for the legacy form .timelimit.
void check_form(const ProblemFiles& problem, Findings& findings);

// data/: the tests (NAME.in with NAME.ans), invalid inputs and the output validator's cases
// (NAME.in, NAME.ans and NAME.out in valid_output/ and invalid_output/), and every other file
// there.
TestSet check_tests(const ProblemFiles& problem, Findings& findings);

// --- What the folder says of itself (export/check/metadata.cpp) ---

// problem.yaml by the form's rules, and the statement's name and the PDFs in the folder.
ProblemMetadata check_metadata(const ProblemFiles& problem, Findings& findings);

// The words of a YAML value: a list's items, or a string split at blanks.
std::vector<std::string> yaml_words(const YAML::Node& node);

// The output validator's arguments for a test ("secret/05"), as the form's judge reads them.
std::vector<std::string> validator_args(const ProblemFiles& problem,
                                        const ProblemMetadata& metadata, const std::string& test);

// The programs the check compiles: single-file submissions and input validators, the output
// validator (a folder of sources) and the generators; what it cannot take is a finding.
std::vector<Program> programs_of(const ProblemFiles& problem, const ExportCheckOptions& options,
                                 Findings& findings);

// The format's default output validator, used where the problem has none of its own: tokens
// split at the format's whitespace, ASCII letters compared regardless of case, as the
// arguments case_sensitive and space_change_sensitive do not say otherwise. A checker failure
// when the answer cannot be read.
judge::Judgement default_output_validator(const std::string& output, const std::string& answer,
                                          const std::vector<std::string>& args);

// --- The submissions' results (export/check/results.cpp) ---

// Each submission (its path under submissions/) against its folder's rule and
// submissions.yaml, one line each; runs[i][j] is submission i on test j.
void check_expectations(const ProblemFiles& problem, const std::vector<std::string>& submissions,
                        const std::vector<CheckedTest>& tests,
                        const std::vector<std::vector<TestResult>>& runs, Findings& findings);

// The timing margins of the runs under the limit they were judged by; a margin that does not
// hold is a finding.
TimingMargins timing_margins(const ProblemFiles& problem, const ProblemMetadata& metadata,
                             double limit, const std::vector<std::string>& submissions,
                             const std::vector<CheckedTest>& tests,
                             const std::vector<std::vector<TestResult>>& runs, Findings& findings);

// The slowest of a submission's runs, in CPU seconds.
double slowest_run(const std::vector<TestResult>& runs);

// A number of seconds as the report writes it, "0.25".
std::string seconds_text(double value);

}  // namespace export_check
