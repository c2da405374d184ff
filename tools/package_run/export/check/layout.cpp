// The layout rules of an exported problem folder: the names and text of its files, where each
// form puts what, and the files of data/. Each reads the folder's files only.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver/package_names.hpp"
#include "tools/package_run/export/check/check.hpp"
#include "tools/package_run/export/files.hpp"
#include "tools/package_run/export/statement.hpp"

namespace fs = std::filesystem;

namespace export_check {

const std::string* ProblemFiles::file(const std::string& path) const {
  const auto found = files.find(path);
  return found == files.end() ? nullptr : &found->second;
}

const char* ProblemFiles::form_name() const {
  return legacy()     ? "the legacy form (Kattis)"
         : domjudge() ? "the DOMjudge form"
                      : "the 2025-09 form";
}

void Findings::fail(const std::string& what) {
  report_ << "  FAILED: " << what << "\n";
  ++failures_;
}

namespace {

// Files that are not text: the statement's PDF and pictures.
bool binary_file(const std::string& path) {
  for (const char* suffix : {".pdf", ".png", ".jpg", ".jpeg"})
    if (path.ends_with(suffix)) return true;
  return false;
}

// The folder of the statement, and the file of each language in it ("problem.en.tex"): one per
// language, as both forms want; every other file there is one the statement includes.
void check_statement_files(const ProblemFiles& problem, Findings& findings) {
  const std::string folder = problem.legacy() ? "problem_statement/" : "statement/";
  std::map<std::string, std::vector<std::string>> by_language;
  for (const auto& [path, bytes] : problem.files) {
    if (!path.starts_with(folder)) continue;
    const std::string name = path.substr(folder.size());
    const auto first = name.find('.'), last = name.rfind('.');
    if (name.starts_with("problem.") && first != last)
      by_language[name.substr(first + 1, last - first - 1)].push_back(name);
  }
  if (by_language.empty()) findings.fail("no statement in " + folder);
  for (const auto& [language, names] : by_language)
    if (names.size() > 1) {
      std::string list;
      for (const auto& n : names) list += " " + folder + n;
      findings.fail("more than one statement in the language " + language + ":" + list);
    }
  const auto* statement = problem.file(folder + "problem.en.tex");
  if (!statement) return;
  for (const auto& name : included_files(*statement))
    if (!problem.file(folder + name))
      findings.fail(folder + "problem.en.tex includes " + name + ", which is not beside it");
}

// A flag file declares something: an empty one, or one with an empty list of flags, says
// nothing and is left out where no flag is declared.
void check_flag_file(const ProblemFiles& problem, const std::string& path, const std::string& bytes,
                     Findings& findings) {
  const std::string key = problem.legacy() ? "output_validator_flags" : "output_validator_args";
  try {
    const auto root = YAML::Load(bytes);
    if (!root.IsMap() || root.size() == 0) {
      findings.fail(path + " declares nothing");
      return;
    }
    const auto flags = root[key];
    if (flags && ((flags.IsSequence() && flags.size() == 0) ||
                  (flags.IsScalar() && flags.Scalar().empty()) || flags.IsNull()))
      findings.fail(path + ": " + key + " is empty, a flag file where no flag is declared");
  } catch (const YAML::Exception& e) {
    findings.fail(path + " is not YAML: " + e.what());
  }
}

// What DOMjudge reads beside the format's own files: the statement as problem.pdf, the flags
// from problem.yaml's validator_flags alone, a test's description from NAME.desc alone.
void check_domjudge_files(const ProblemFiles& problem, Findings& findings) {
  const auto* pdf = problem.file("problem.pdf");
  if (!pdf)
    findings.fail("no problem.pdf: DOMjudge takes the statement from it");
  else if (!pdf->starts_with("%PDF-"))
    findings.fail("problem.pdf is not a PDF");
  // The flags the test groups declare must be in validator_flags (an output validator that
  // forces them hides their loss).
  std::set<std::string> declared, given;
  try {
    for (const auto& [path, bytes] : problem.files)
      if (fs::path(path).filename() == "test_group.yaml")
        for (const auto& w : yaml_words(YAML::Load(bytes)["output_validator_args"]))
          declared.insert(w);
    if (const auto* yaml = problem.file("problem.yaml"))
      for (const auto& w : yaml_words(YAML::Load(*yaml)["validator_flags"])) given.insert(w);
  } catch (const YAML::Exception&) {
  }  // the metadata and tests phases name a file that is not YAML
  if (!std::includes(given.begin(), given.end(), declared.begin(), declared.end())) {
    std::string text;
    for (const auto& w : declared) text += (text.empty() ? "" : " ") + w;
    findings.fail("problem.yaml's validator_flags are not the flags the test groups declare, '" +
                  text + "'");
  }
  for (const auto& [path, bytes] : problem.files) {
    const fs::path p(path);
    if (!path.starts_with("data/") || p.extension() != ".yaml" || p.filename() == "test_group.yaml")
      continue;
    const std::string desc = (p.parent_path() / p.stem()).string() + ".desc";
    try {
      const auto node = YAML::Load(bytes)["description"];
      if (node && node.IsScalar() &&
          (!problem.file(desc) || *problem.file(desc) != as_lf_text(node.Scalar())))
        findings.fail(path + " has a description and " + desc + " does not hold it");
    } catch (const YAML::Exception&) {
    }  // the tests phase names a file that is not YAML
  }
}

// The words of a flag file's key, none when the file is not there (or not YAML: the tests phase
// names it).
std::vector<std::string> flag_words(const ProblemFiles& problem, const std::string& path,
                                    const std::string& key) {
  const auto* text = problem.file(path);
  if (!text) return {};
  try {
    return yaml_words(YAML::Load(*text)[key]);
  } catch (const YAML::Exception&) {
    return {};
  }
}

std::string words_text(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

// A preparation tool judges the output validator's cases with the flags of their own folder: they
// must be those of the secret tests, or it judges other outputs than the judge.
void check_case_flags(const ProblemFiles& problem, Findings& findings) {
  const auto secret = flag_words(problem, "data/secret/test_group.yaml", "output_validator_args");
  for (const std::string folder : {"data/valid_output/", "data/invalid_output/"}) {
    const auto first = problem.files.lower_bound(folder);
    if (first == problem.files.end() || !first->first.starts_with(folder)) continue;
    const auto own = flag_words(problem, folder + "test_group.yaml", "output_validator_args");
    if (own != secret)
      findings.fail(folder + " is judged with the output validator flags '" + words_text(own) +
                    "', not those of the secret tests, '" + words_text(secret) + "'");
  }
}

// The legacy form: problemtools joins problem.yaml's validator_flags with testdata.yaml's
// output_validator_flags, so a flag in both reaches the output validator twice; and DOMjudge
// takes the time limit of a legacy problem from .timelimit, a number of seconds.
void check_legacy_flags_and_limit(const ProblemFiles& problem, Findings& findings) {
  const auto given = flag_words(problem, "problem.yaml", "validator_flags");
  for (const auto& [path, bytes] : problem.files) {
    if (fs::path(path).filename() != "testdata.yaml") continue;
    for (const auto& w : flag_words(problem, path, "output_validator_flags"))
      if (std::find(given.begin(), given.end(), w) != given.end())
        findings.fail(path + ": the flag " + w + " is in problem.yaml's validator_flags too, " +
                      "and problemtools gives the output validator both");
  }
  const auto* limit = problem.file(".timelimit");
  if (!limit) {
    findings.fail("no .timelimit: DOMjudge takes a legacy problem's time limit from it");
    return;
  }
  const std::string text = limit->substr(0, limit->find('\n'));
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !(seconds > 0) ||
      !std::isfinite(seconds))
    findings.fail(".timelimit is not a positive number of seconds: '" + text + "'");
  else
    findings.note(".timelimit: " + text + " s, DOMjudge's limit");
}

}  // namespace

void check_file_names(const ProblemFiles& problem, Findings& findings) {
  if (!package_names::is_problem_name(problem.name))
    findings.fail("the folder name is not lowercase letters and digits");
  for (const auto& [path, bytes] : problem.files) {
    if (path == ".timelimit") {  // a name judges skip but DOMjudge reads; the form phase rules
      if (const std::string why = text_file_problem(bytes); !why.empty())
        findings.fail(path + " " + why);
      continue;
    }
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');)
      if (!allowed_file_name(part))
        findings.fail(path + ": the name '" + part + "' is not allowed");
    // Pictures and the PDF are not text; neither need an invalid input be, nor an output an output
    // validator judges (its line ends may be the point).
    const std::string extension = fs::path(path).extension().string();
    if (binary_file(path) || (path.starts_with("data/invalid_input/") && extension == ".in") ||
        ((path.starts_with("data/valid_output/") || path.starts_with("data/invalid_output/")) &&
         extension == ".out"))
      continue;
    const std::string why = text_file_problem(bytes);
    if (!why.empty()) findings.fail(path + " " + why);
  }
}

void check_form(const ProblemFiles& problem, Findings& findings) {
  static const std::set<std::string> legacy_tops{
      "problem.yaml", "problem_statement", "attachments",      "data",
      "include",      "submissions",       "input_validators", "output_validators",
      "graders",      "generators",        ".timelimit"};
  static const std::set<std::string> current_tops{"problem.yaml",
                                                  "statement",
                                                  "attachments",
                                                  "solution",
                                                  "data",
                                                  "include",
                                                  "submissions",
                                                  "input_validators",
                                                  "output_validator",
                                                  "static_validator",
                                                  "input_visualizer",
                                                  "output_visualizer",
                                                  "generators"};
  const bool legacy = problem.legacy();
  std::set<std::string> unknown;
  for (const auto& [path, bytes] : problem.files) {
    const std::string top = path.substr(0, path.find('/'));
    const bool known = (legacy ? legacy_tops : current_tops).count(top) ||
                       (problem.domjudge() && path == "problem.pdf");
    if (!known) unknown.insert(top);
    const fs::path p(path);
    const std::string folder = p.parent_path().string();
    if (p.filename() == "test_group.yaml") {
      if (legacy)
        findings.fail(path + ": the legacy form sets a folder's flags in testdata.yaml");
      else if (folder == "data" || !folder.starts_with("data/"))
        findings.fail(path +
                      ": a test_group.yaml belongs in data/sample/, data/secret/ or a test group "
                      "folder, never in " +
                      folder + "/");
    }
    if (p.filename() == "testdata.yaml") {
      if (!legacy)
        findings.fail(path + ": the 2025-09 form sets a folder's flags in test_group.yaml");
      else if (folder == "data" || !folder.starts_with("data/"))
        findings.fail(path +
                      ": a testdata.yaml belongs in data/sample/, data/secret/ or a group below");
    }
    if (p.filename() == "test_group.yaml" || p.filename() == "testdata.yaml")
      check_flag_file(problem, path, bytes, findings);
  }
  for (const auto& top : unknown)
    findings.fail(top + " is no file or folder " + problem.form_name() + " knows");
  check_statement_files(problem, findings);
  if (legacy)
    check_legacy_flags_and_limit(problem, findings);
  else
    check_case_flags(problem, findings);
  if (problem.domjudge()) check_domjudge_files(problem, findings);
}

namespace {

bool judged_group(const std::string& group) {
  return group == "sample" || group == "secret";
}

bool output_case_group(const std::string& group) {
  return group == "valid_output" || group == "invalid_output";
}

// A YAML file among the tests: a map of keys, and a test's NAME.yaml beside its NAME.in.
void check_test_yaml(const ProblemFiles& problem, const fs::path& p, const std::string& bytes,
                     const std::string& stem, Findings& findings) {
  const std::string path = p.string();
  try {
    if (!YAML::Load(bytes).IsMap()) findings.fail(path + " is not a map of keys");
  } catch (const YAML::Exception& e) {
    findings.fail(path + " is not YAML: " + e.what());
  }
  if (p.filename() != "test_group.yaml" && p.filename() != "testdata.yaml" &&
      !problem.file(stem + ".in"))
    findings.fail(path + " belongs to no test");
}

// An input among the tests: an output validator's case with its .ans and .out (its input may be
// any test's), an invalid input, or a judged test with its .ans; no input twice among the rest.
void gather_input(const ProblemFiles& problem, const std::string& path, const std::string& bytes,
                  const std::string& group, const std::string& stem, TestSet& set,
                  std::map<std::string, std::string>& seen, Findings& findings) {
  if (output_case_group(group)) {
    const auto *ans = problem.file(stem + ".ans"), *out = problem.file(stem + ".out");
    if (!ans || !out)
      findings.fail(path + " has no .ans and .out beside it");
    else
      set.outputs.push_back({stem.substr(5), &bytes, ans, out});
    return;
  }
  if (const auto [first, fresh] = seen.insert({bytes, stem}); !fresh)
    findings.fail(path + " holds the same input as " + first->second + ".in");
  if (!judged_group(group)) {
    set.invalid.push_back({stem.substr(5), &bytes, nullptr});
    return;
  }
  const auto* ans = problem.file(stem + ".ans");
  if (!ans)
    findings.fail(path + " has no .ans");
  else
    set.tests.push_back({stem.substr(5), &bytes, ans});
}

// Whether a file other than an input is one a test may have beside its NAME.in in its group.
bool file_of_a_test(const ProblemFiles& problem, const fs::path& p, const std::string& group,
                    const std::string& stem) {
  static const std::set<std::string> beside{".yaml", ".desc", ".hint", ".png", ".jpg",
                                            ".jpeg", ".svg",  ".args", ".out"};
  static const std::set<std::string> legacy_beside{".desc", ".hint", ".png",
                                                   ".jpg",  ".jpeg", ".svg"};
  if (!problem.file(stem + ".in")) return false;
  if (!judged_group(group) && !output_case_group(group) && p.extension() == ".ans") return false;
  return p.extension() == ".ans" ||
         (problem.legacy() ? legacy_beside : beside).count(p.extension().string());
}

}  // namespace

// NAME.in with NAME.ans in sample/ and secret/ (and their test groups), NAME.in alone in
// invalid_input/, the files a test may have beside it, test_group.yaml and NAME.yaml as YAML;
// no input twice among the tests. The output validator's cases (valid_output/ and
// invalid_output/: NAME.in, NAME.ans and NAME.out) are gathered for the outputs phase;
// invalid_answer/ is allowed and not run here.
TestSet check_tests(const ProblemFiles& problem, Findings& findings) {
  static const std::set<std::string> groups{"sample",         "secret",         "invalid_input",
                                            "invalid_answer", "invalid_output", "valid_output"};
  static const std::set<std::string> legacy_groups{"sample", "secret"};
  const bool legacy = problem.legacy();
  TestSet set;
  std::map<std::string, std::string> seen;  // input -> test
  std::size_t unchecked = 0;
  for (const auto& [path, bytes] : problem.files) {
    if (!path.starts_with("data/")) continue;
    const fs::path p(path);
    const std::string group = *std::next(p.begin()), stem = (p.parent_path() / p.stem()).string();
    if (p.extension() == ".yaml" && (!legacy || p.filename() == "testdata.yaml")) {
      check_test_yaml(problem, p, bytes, stem, findings);
      continue;
    }
    if (!(legacy ? legacy_groups : groups).count(group) || std::distance(p.begin(), p.end()) < 3) {
      findings.fail(path + " is in no test group " + problem.form_name() + " knows");
      continue;
    }
    if (path.find(".files/") != std::string::npos) continue;  // a test's working files
    if (!judged_group(group) && !output_case_group(group) && group != "invalid_input")
      unchecked += p.extension() == ".in";
    else if (p.extension() == ".in")
      gather_input(problem, path, bytes, group, stem, set, seen, findings);
    else if (!file_of_a_test(problem, p, group, stem))
      findings.fail(path + " is not a file of a test");
  }
  if (std::none_of(set.tests.begin(), set.tests.end(),
                   [](const CheckedTest& t) { return t.name.starts_with("secret/"); }))
    findings.fail("no secret test");
  findings.note(std::to_string(set.tests.size()) + " tests, " + std::to_string(set.invalid.size()) +
                " invalid inputs, " + std::to_string(set.outputs.size()) +
                " output validator cases" +
                (unchecked ? ", " + std::to_string(unchecked) + " invalid answers not run" : ""));
  return set;
}

}  // namespace export_check
