// The check of an exported problem folder by the problem package format's rules alone: what a
// judge or a preparation tool would do with it, from its files only, in named phases.
#include <fnmatch.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "driver/files.hpp"
#include "tools/package_run/export.hpp"
#include "tools/package_run/export_files.hpp"
#include "tools/package_run/export_rules.hpp"
#include "tools/package_run/export_statement.hpp"
#include "tools/package_run/export_yaml.hpp"
#include "tools/package_run/parallel.hpp"

namespace fs = std::filesystem;
using judge::Verdict;

namespace {

// Files that are not text: the statement's PDF and pictures.
bool binary_file(const std::string& path) {
  // The comparison is case-sensitive, so a name ending in ".PDF" is held to the text rules, and so
  // is an .svg, which is not in the list.
  for (const char* suffix : {".pdf", ".png", ".jpg", ".jpeg"}) {
    const std::string s = suffix;
    // The size test must come first: the subtraction is unsigned and would wrap for a path shorter
    // than the suffix, and compare throws when its start lies past the end.
    if (path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0)
      return true;
  }
  return false;
}

// One expectation of submissions.yaml: the submissions whose path matches, and the verdicts.
struct Expectation {
  std::string pattern;
  // No value means the key was absent and sets no rule. An empty set is different: an empty
  // permitted set refuses a submission as soon as it has a run, and an empty required set can't be
  // met.
  std::optional<std::set<Verdict>> permitted, required;
};

// The judge's default comparison: the outputs' whitespace-separated tokens, letter case ignored.
bool tokens_match(const std::string& output, const std::string& answer) {
  // Layout doesn't count, so "1 2" matches "1" and "2" on separate lines. Numbers are compared as
  // text: "1.0" and "1.00" differ in length and don't match.
  std::istringstream a(output), b(answer);
  std::string x, y;
  for (;;) {
    const bool got_x = static_cast<bool>(a >> x), got_y = static_cast<bool>(b >> y);
    // When either side runs out, the two match only if both ran out on the same step; two empty
    // outputs therefore match, and an extra token on one side is a mismatch.
    if (!got_x || !got_y) return got_x == got_y;
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(x[i])) !=
          std::tolower(static_cast<unsigned char>(y[i])))
        return false;
  }
}

// One thing to compile and run later. A submission, input validator or generator has a single
// source; an output validator gathers all the sources of its folder. compile_programs() fills the
// fields by position, so their order matters.
struct Program {
  std::string name;  // "submissions/accepted/tri_sol_a.cpp", "output_validator", "generators/x"
  std::map<std::string, std::string> sources;
  // Points into the caller's ExportCheckOptions, either its flags or its generator_flags, so the
  // options must outlive the program.
  const std::vector<std::string>* flags = nullptr;
  fs::path binary;
  std::string error;  // the compiler's message when it failed
  // A plain prefix test, not one by path component: "output_validator" also matches
  // "output_validators/check". Callers add the slash where the whole folder name must match.
  bool is(const std::string& top) const { return name.compare(0, top.size(), top) == 0; }
};

// A test borrows its bytes from files_, so copying one is cheap, and the pointers hold because
// files_ doesn't change after construction.
struct Test {
  std::string name;  // "sample/01"
  const std::string* in;
  // Null marks an input from data/invalid_input/. validate_inputs() tells by this pointer alone
  // whether the validators should accept or reject.
  const std::string* ans;
};

// The result of one submission on one test. The parallel jobs of judge_runs() each fill their own.
struct Run {
  Verdict verdict = Verdict::accepted;
  // CPU seconds, not wall time, so other jobs running beside it count far less against a
  // submission.
  double seconds = 0;
  std::uint64_t memory = 0;  // peak, bytes
  bool stopped = false;      // stopped at its cap (CPU or wall time): it would have run longer
  std::string message;       // the output validator's message, or why the run failed
};

// Holds one problem folder in memory and passes it through the phases, each of which leaves its
// results in members for the next ones: the metadata phase fills the limits, the tests phase
// tests_ and invalid_, the compile phase programs_, and the judge phase submissions_, limit_ and
// runs_, which the expectations and timing phases read. These lists are appended to, so an object
// is good for one run.
class ProblemCheck {
 public:
  // The path must not end in a slash: filename() of "out/tri/" is empty, and the PDF and zip
  // beside the folder are looked up by that name.
  ProblemCheck(const fs::path& problem, const ExportCheckOptions& options, std::ostream& report)
      : problem_(problem),
        name_(problem.filename().string()),
        options_(options),
        report_(report),
        files_(read_tree(problem)),
        legacy_(options.form == ExportForm::kattis),
        domjudge_(options.form == ExportForm::domjudge) {}

  // A failed phase doesn't stop the rest, so one run gathers the findings of all phases; a later
  // phase works on whatever the earlier ones managed to collect. The order must stay, as judging
  // needs the limits, tests and binaries made before it.
  bool run(TimingMargins* timing) {
    report_ << "check " << name_ << " (" << form_name() << "):\n";
    phase("files", [&] { check_files(); });
    phase("form", [&] { check_form(); });
    phase("metadata", [&] { check_metadata(); });
    phase("tests", [&] { check_tests(); });
    phase("compile", [&] { compile_programs(); });
    phase("validate", [&] { validate_inputs(); });
    phase("judge", [&] { judge_submissions(); });
    phase("expectations", [&] { check_expectations(); });
    phase("timing", [&] { check_timing(timing); });
    phase("generators", [&] { remake_tests(); });
    phase("zip", [&] { check_zip(); });
    report_ << "check " << name_ << ": " << (failures_ == 0 ? "passed" : "FAILED") << "\n";
    return failures_ == 0;
  }

 private:
  // Runs one phase; an exception is a finding of that phase, and the next phase runs.
  template <class Body>
  void phase(const char* what, Body body) {
    // The count before the phase is kept so that its line speaks of its own findings: with 3
    // failures before and 3 after, it prints ok, although the check as a whole still fails.
    const int before = failures_;
    try {
      body();
    } catch (const std::exception& e) {
      fail(std::string("the phase stopped: ") + e.what());
    }
    report_ << "  phase " << what << ": " << (failures_ == before ? "ok" : "FAILED") << "\n";
  }

  // Takes no lock, so it must be called from the thread that runs the phases. Parallel jobs write
  // their messages to a slot of their own, and a loop after them calls this, which also keeps the
  // report in a fixed order.
  void fail(const std::string& what) {
    report_ << "  FAILED: " << what << "\n";
    ++failures_;
  }

  // Looks up a path relative to the problem folder, such as "data/secret/01.ans". Null means there
  // is no such file; an empty file gives a pointer to an empty string. The pointer stays valid for
  // the life of the check.
  const std::string* file(const std::string& path) const {
    const auto found = files_.find(path);
    return found == files_.end() ? nullptr : &found->second;
  }

  const char* form_name() const {
    return legacy_     ? "the legacy form (Kattis)"
           : domjudge_ ? "the DOMjudge form"
                       : "the 2025-09 form";
  }

  // compare cuts the range at the end of the text, so a text shorter than the start is simply
  // unequal and needs no length test.
  static bool starts_with(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
  }

  // The folder of the statement, and the file of each language in it ("problem.en.tex"): one per
  // language, as both forms want; every other file there is one the statement includes.
  void check_statement_files() {
    const std::string folder = legacy_ ? "problem_statement/" : "statement/";
    std::map<std::string, std::vector<std::string>> by_language;
    for (const auto& [path, bytes] : files_) {
      if (!starts_with(path, folder)) continue;
      const std::string name = path.substr(folder.size());
      // The language is what stands between the first and the last dot: in "problem.en.tex" they
      // are at 7 and 10, which leaves the 2 characters "en". "problem.tex" has one dot, so it
      // names no language and isn't counted as a statement.
      const auto first = name.find('.'), last = name.rfind('.');
      if (starts_with(name, "problem.") && first != last)
        by_language[name.substr(first + 1, last - first - 1)].push_back(name);
    }
    if (by_language.empty()) fail("no statement in " + folder);
    // The extension plays no part in the grouping, so problem.en.tex and problem.en.pdf side by
    // side are two statements in "en" and a finding.
    for (const auto& [language, names] : by_language)
      if (names.size() > 1) {
        std::string list;
        for (const auto& n : names) list += " " + folder + n;
        fail("more than one statement in the language " + language + ":" + list);
      }
    const auto* statement = file(folder + "problem.en.tex");
    // A missing English statement is reported by check_metadata(), so it passes quietly here.
    // Includes are followed for the English file alone.
    if (!statement) return;
    for (const auto& name : included_files(*statement))
      if (!file(folder + name))
        fail(folder + "problem.en.tex includes " + name + ", which is not beside it");
  }

  // Where each form puts what: the flag files, the folders a judge of the form knows, and the
  // files DOMjudge reads beside the format's own.
  void check_form() {
    static const std::set<std::string> legacy_tops{
        "problem.yaml", "problem_statement", "attachments",       "data",    "include",
        "submissions",  "input_validators",  "output_validators", "graders", "generators"};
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
    // A set, so that an unknown folder with many files is reported once and not once per file.
    std::set<std::string> unknown;
    for (const auto& [path, bytes] : files_) {
      // For a file at the top, find gives npos and substr keeps the whole path, so "problem.yaml"
      // is its own top.
      const std::string top = path.substr(0, path.find('/'));
      const bool known =
          (legacy_ ? legacy_tops : current_tops).count(top) || (domjudge_ && path == "problem.pdf");
      if (!known) unknown.insert(top);
      const fs::path p(path);
      // The folder decides whether a flag file is in place: for data/test_group.yaml it is "data",
      // which is refused, and for data/secret/test_group.yaml it is "data/secret", which passes.
      const std::string folder = p.parent_path().string();
      if (p.filename() == "test_group.yaml") {
        if (legacy_)
          fail(path + ": the legacy form sets a folder's flags in testdata.yaml");
        else if (folder == "data" || !starts_with(folder, "data/"))
          fail(path +
               ": a test_group.yaml belongs in data/sample/, data/secret/ or a test group "
               "folder, never in " +
               folder + "/");
      }
      if (p.filename() == "testdata.yaml") {
        if (!legacy_)
          fail(path + ": the 2025-09 form sets a folder's flags in test_group.yaml");
        else if (folder == "data" || !starts_with(folder, "data/"))
          fail(path + ": a testdata.yaml belongs in data/sample/, data/secret/ or a group below");
      }
      if (p.filename() == "test_group.yaml" || p.filename() == "testdata.yaml")
        check_flag_file(path, bytes);
    }
    for (const auto& top : unknown) fail(top + " is no file or folder " + form_name() + " knows");
    check_statement_files();
    if (domjudge_) {
      const auto* pdf = file("problem.pdf");
      if (!pdf)
        fail("no problem.pdf: DOMjudge takes the statement from it");
      else if (!starts_with(*pdf, "%PDF-"))
        fail("problem.pdf is not a PDF");
      // DOMjudge takes the flags from problem.yaml's validator_flags alone: the flags the test
      // groups declare must be there (an output validator that forces them hides their loss).
      std::set<std::string> declared, given;
      // A file that doesn't parse ends the gathering here; the comparison below then works with
      // the words collected so far.
      try {
        for (const auto& [path, bytes] : files_)
          if (fs::path(path).filename() == "test_group.yaml")
            for (const auto& w : words(YAML::Load(bytes)["output_validator_args"]))
              declared.insert(w);
        if (const auto* yaml = file("problem.yaml"))
          for (const auto& w : words(YAML::Load(*yaml)["validator_flags"])) given.insert(w);
      } catch (const YAML::Exception&) {
      }  // the metadata and tests phases name a file that is not YAML
      // std::includes needs both ranges sorted, which the sets are. Order and repetition of flags
      // go unseen, and extra flags in problem.yaml are accepted: declared {a, b} passes with given
      // {a, b, c} and fails with given {a}.
      if (!std::includes(given.begin(), given.end(), declared.begin(), declared.end())) {
        std::string text;
        for (const auto& w : declared) text += (text.empty() ? "" : " ") + w;
        fail("problem.yaml's validator_flags are not the flags the test groups declare, '" + text +
             "'");
      }
      // DOMjudge takes a test's description from NAME.desc alone.
      for (const auto& [path, bytes] : files_) {
        const fs::path p(path);
        if (!starts_with(path, "data/") || p.extension() != ".yaml" ||
            p.filename() == "test_group.yaml")
          continue;
        // Built from the stem, so data/sample/01.yaml asks for data/sample/01.desc.
        const std::string desc = (p.parent_path() / p.stem()).string() + ".desc";
        try {
          const auto node = YAML::Load(bytes)["description"];
          // The description goes through as_lf_text before the comparison, so the .desc file is
          // held to that form of it and not to the raw YAML scalar.
          if (node && node.IsScalar() && (!file(desc) || *file(desc) != as_lf_text(node.Scalar())))
            fail(path + " has a description and " + desc + " does not hold it");
        } catch (const YAML::Exception&) {
        }  // the tests phase names a file that is not YAML
      }
    }
  }

  // A flag file declares something: an empty one, or one with an empty list of flags, says
  // nothing and is left out where no flag is declared.
  void check_flag_file(const std::string& path, const std::string& bytes) {
    // The two forms name the same setting differently, so the key to look for follows from the
    // form being checked, not from the file's name.
    const std::string key = legacy_ ? "output_validator_flags" : "output_validator_args";
    try {
      const auto root = YAML::Load(bytes);
      // An empty file loads as a null node, which is not a map, so it lands here together with
      // "{}" and with a file whose root is a list or a single value.
      if (!root.IsMap() || root.size() == 0) {
        fail(path + " declares nothing");
        return;
      }
      const auto flags = root[key];
      // A file without the key passes, since its other keys declare something. With the key, an
      // empty list, an empty string and a key with nothing after it are all findings.
      if (flags && ((flags.IsSequence() && flags.size() == 0) ||
                    (flags.IsScalar() && flags.Scalar().empty()) || flags.IsNull()))
        fail(path + ": " + key + " is empty, a flag file where no flag is declared");
    } catch (const YAML::Exception& e) {
      fail(path + " is not YAML: " + e.what());
    }
  }

  void check_files() {
    if (!allowed_problem_name(name_)) fail("the folder name is not lowercase letters and digits");
    for (const auto& [path, bytes] : files_) {
      // Each component of the path is tested by itself, so data/secret/01.in gives three names.
      // This comes before the exemptions below: pictures and invalid inputs are free in their
      // content, not in their names.
      std::istringstream parts(path);
      for (std::string part; std::getline(parts, part, '/');)
        if (!allowed_file_name(part)) fail(path + ": the name '" + part + "' is not allowed");
      // Pictures and the PDF are not text; neither need an invalid input be.
      if (binary_file(path) ||
          (path.compare(0, 19, "data/invalid_input/") == 0 && fs::path(path).extension() == ".in"))
        continue;
      // An empty result means the bytes passed. Within data/invalid_input/ just the .in files are
      // exempt, so a .desc there is still held to the text rules.
      const std::string why = text_file_problem(bytes);
      if (!why.empty()) fail(path + " " + why);
    }
  }

  void check_metadata() {
    // The YAML readers add their complaints to this list and return what they could read; the
    // complaints become findings together further down.
    std::vector<std::string> problems;
    const auto* text = file("problem.yaml");
    if (!text) {
      problems.push_back("no problem.yaml");
    } else if (legacy_) {
      legacy_yaml_ = read_legacy_yaml(*text, problems);
      // The legacy values are copied into yaml_ under the other form's names, so that the
      // statement check, judge_runs() and check_timing() can read one place for every form. The
      // time limit is not among them: judge_submissions() derives it from the runs.
      yaml_.name = legacy_yaml_.name;
      yaml_.time_limit_to_tle = legacy_yaml_.time_safety_margin;
      const bool own_validator = std::any_of(files_.begin(), files_.end(), [](const auto& f) {
        return starts_with(f.first, "output_validators/");
      });
      // Both directions count: a validator nobody would call because validation isn't custom, and
      // custom validation with no validator to call.
      if (own_validator != legacy_yaml_.custom_validation)
        problems.push_back(own_validator ? "problem.yaml: output_validators/ holds a validator "
                                           "and validation is not custom"
                                         : "problem.yaml: validation is custom and "
                                           "output_validators/ holds no validator");
    } else {
      yaml_ = read_problem_yaml(*text, problems, domjudge_);
    }
    for (const auto& p : problems) fail(p);
    const std::string path =
        legacy_ ? "problem_statement/problem.en.tex" : "statement/problem.en.tex";
    // The name is searched for literally, so a problem named Triangles needs exactly
    // \problemname{Triangles} in the text; a blank inside the braces or a different letter case is
    // a finding.
    const auto* statement = file(path);
    if (!statement)
      fail("no " + path);
    else if (statement->find("\\problemname{" + yaml_.name + "}") == std::string::npos)
      fail("the statement's \\problemname is not the name in problem.yaml, " + yaml_.name);
    for (const auto& [pdf_path, bytes] : files_)
      if (fs::path(pdf_path).extension() == ".pdf" && !starts_with(bytes, "%PDF-"))
        fail(pdf_path + " is not a PDF");
    // The statement beside the folder is optional: for out/tri it would be out/tri.pdf, and
    // nothing is asked when it isn't there.
    const fs::path beside = problem_.parent_path() / (name_ + ".pdf");
    if (fs::exists(beside)) {
      const auto pdf = process::read_file(beside.string());
      if (!pdf || !starts_with(*pdf, "%PDF-")) fail(beside.filename().string() + " is not a PDF");
      // Compared byte for byte. A missing problem.pdf is left to the form phase, so it isn't
      // reported a second time here.
      if (pdf && domjudge_ && file("problem.pdf") && *file("problem.pdf") != *pdf)
        fail("problem.pdf is not the statement beside the folder, " + beside.filename().string());
    }
  }

  // data/: NAME.in with NAME.ans in sample/ and secret/ (and their test groups), NAME.in alone
  // in invalid_input/, the files a test may have beside it, test_group.yaml and NAME.yaml as
  // YAML; no input twice. The output validator's own cases (invalid_answer/, invalid_output/,
  // valid_output/) are allowed and not run here.
  void check_tests() {
    static const std::set<std::string> beside{".yaml", ".desc", ".hint", ".png", ".jpg",
                                              ".jpeg", ".svg",  ".args", ".out"};
    static const std::set<std::string> legacy_beside{".desc", ".hint", ".png",
                                                     ".jpg",  ".jpeg", ".svg"};
    static const std::set<std::string> groups{"sample",         "secret",         "invalid_input",
                                              "invalid_answer", "invalid_output", "valid_output"};
    static const std::set<std::string> legacy_groups{"sample", "secret"};
    std::map<std::string, std::string> seen;  // input -> test
    std::size_t unchecked = 0;
    for (const auto& [path, bytes] : files_) {
      if (path.compare(0, 5, "data/") != 0) continue;
      const fs::path p(path);
      // The group is the second component, and the stem is the full path without its last
      // extension: data/secret/g1/01.in gives "secret" and "data/secret/g1/01". For a file
      // directly in data/ the group is its own name, which the group test below refuses.
      const std::string group = *std::next(p.begin()), stem = (p.parent_path() / p.stem()).string();
      // In the legacy form a NAME.yaml doesn't enter this branch; it falls through to the test for
      // files beside a test, whose legacy list has no .yaml, and is refused there.
      if (p.extension() == ".yaml" && (!legacy_ || p.filename() == "testdata.yaml")) {
        try {
          if (!YAML::Load(bytes).IsMap()) fail(path + " is not a map of keys");
        } catch (const YAML::Exception& e) {
          fail(path + " is not YAML: " + e.what());
        }
        // Flag files belong to a folder and need no input of their own; any other YAML file needs
        // its NAME.in.
        if (p.filename() != "test_group.yaml" && p.filename() != "testdata.yaml" &&
            !file(stem + ".in"))
          fail(path + " belongs to no test");
        continue;
      }
      if (!(legacy_ ? legacy_groups : groups).count(group) ||
          std::distance(p.begin(), p.end()) < 3) {
        fail(path + " is in no test group " + form_name() + " knows");
        continue;
      }
      // Must come before the .in branch, or an input inside a NAME.files/ folder would be taken
      // for a test of its own.
      if (path.find(".files/") != std::string::npos) continue;  // a test's working files
      const bool judged = group == "sample" || group == "secret";
      if (!judged && group != "invalid_input") {
        // Adds one for an .in file and nothing for the others, so the count is of cases, not of
        // files.
        unchecked += p.extension() == ".in";
        continue;
      }
      if (p.extension() == ".in") {
        // The insertion comes before valid and invalid inputs part ways, so an invalid input with
        // the same bytes as a real test is found too. files_ is sorted by path, so the message
        // names the earlier path as the first holder. The duplicate is still kept as a test.
        if (const auto [first, fresh] = seen.insert({bytes, stem}); !fresh)
          fail(path + " holds the same input as " + first->second + ".in");
        if (!judged) {
          // Dropping the 5 characters of "data/" turns data/invalid_input/01 into
          // "invalid_input/01", the form in which tests are named from here on.
          invalid_.push_back({stem.substr(5), &bytes, nullptr});
          continue;
        }
        // A test without its answer is reported and left out of tests_, so the later phases can
        // rely on a non-null answer for each test in that list.
        const auto* ans = file(stem + ".ans");
        if (!ans)
          fail(path + " has no .ans");
        else
          tests_.push_back({stem.substr(5), &bytes, ans});
      } else if (!file(stem + ".in") || (!judged && p.extension() == ".ans") ||
                 (p.extension() != ".ans" &&
                  !(legacy_ ? legacy_beside : beside).count(p.extension().string()))) {
        // Reached by a file with no NAME.in beside it, by an .ans next to an invalid input, and by
        // an extension the form doesn't list.
        fail(path + " is not a file of a test");
      }
    }
    if (std::none_of(tests_.begin(), tests_.end(),
                     [](const Test& t) { return t.name.compare(0, 7, "secret/") == 0; }))
      fail("no secret test");
    report_ << "  " << tests_.size() << " tests, " << invalid_.size() << " invalid inputs"
            << (unchecked ? ", " + std::to_string(unchecked) + " output validator cases not run"
                          : "")
            << "\n";
  }

  void compile_programs() {
    // An output validator may have several source files, so they are collected per folder first
    // and join programs_ once the walk is over.
    std::map<std::string, Program> output_validator;
    for (const auto& [path, bytes] : files_) {
      const fs::path p(path);
      const std::string top = path.substr(0, path.find('/'));
      if (top == "input_validators" || top == "submissions") {
        if (p.filename() == "submissions.yaml") continue;
        if (p.extension() != ".cpp" ||
            std::count(path.begin(), path.end(), '/') != (top == "submissions" ? 2 : 1)) {
          fail(path + ": only single C++ sources are checked here");
          continue;
        }
        programs_.push_back({path, {{p.filename().string(), bytes}}, &options_.flags, {}, {}});
      } else if (top == (legacy_ ? "output_validators" : "output_validator")) {
        // Legacy: a folder per validator, output_validators/NAME/; 2025-09: the one folder.
        if (legacy_ && std::distance(p.begin(), p.end()) != 3) {
          fail(path + ": an output validator is a folder output_validators/NAME/");
          continue;
        }
        // The legacy name keeps the validator's folder, as in "output_validators/check", so two
        // validators stay two programs; otherwise the single folder's name is the program's name.
        const std::string name = legacy_ ? top + "/" + std::next(p.begin())->string() : top;
        auto& v = output_validator[name];
        v.name = name;
        v.flags = &options_.flags;
        v.sources[p.filename().string()] = bytes;
      } else if (top == "generators" && p.extension() == ".cpp" &&
                 p.parent_path() == "generators") {
        // Named without its extension, because the lines of generators/commands.txt call it by the
        // bare name and remake() looks it up so. The other files of generators/ are not compiled.
        programs_.push_back({"generators/" + p.stem().string(),
                             {{p.filename().string(), bytes}},
                             &options_.generator_flags,
                             {},
                             {}});
      }
    }
    // The last addition to programs_. The pointers that validate_inputs(), judge_submissions() and
    // compiled() take to its elements depend on the vector not growing after this.
    for (auto& [name, program] : output_validator) programs_.push_back(program);
    std::size_t validators = 0, accepted = 0;
    for (const auto& p : programs_) {
      validators += p.is("input_validators/");
      accepted += p.is("submissions/accepted/");
      // The expected result is the name of the submission's own folder: submissions/accepted/a.cpp
      // gives "accepted". A null from submission_folder means the form has no such folder.
      if (p.is("submissions/") &&
          !submission_folder(fs::path(p.name).parent_path().filename().string(), legacy_))
        fail(p.name + ": not a folder of expected results in " + form_name());
    }
    if (legacy_ && output_validator.size() > 1)
      fail("more than one output validator: this check runs one");
    if (validators == 0) fail("no input validator");
    if (accepted == 0) fail("no accepted submission");
    // Each job touches just its own element of programs_, so no lock is needed; the index also
    // gives each binary its own file name.
    parallel_for(programs_.size(), options_.jobs, "compiling " + name_,
                 [&](std::size_t i) { compile(programs_[i], i); });
    std::size_t compiled = 0;
    for (const auto& p : programs_) {
      if (p.error.empty())
        ++compiled;
      else
        fail(p.name + " does not compile with " + command(*p.flags) + ":\n" + p.error);
    }
    report_ << "  compiled " << compiled << " of " << programs_.size() << " programs with "
            << command(options_.flags) << "\n";
  }

  // Text for the report alone; compile() builds its argument list separately and adds the output
  // name and the sources to it.
  std::string command(const std::vector<std::string>& flags) const {
    std::string text = options_.compiler;
    for (const auto& f : flags) text += " " + f;
    return text;
  }

  // Hands the sources to the compiler as files of the run, takes the binary back as bytes and
  // writes it to the scratch folder. On failure the binary path stays empty and the compiler's
  // message is left in the program's error for compile_programs() to report.
  void compile(Program& program, std::size_t index) {
    process::Run request{
        .program = find_on_path(options_.compiler), .args = *program.flags, .timeout_seconds = 600};
    request.args.insert(request.args.end(), {"-o", "program"});
    // The sources come in the map's order, so equal sets of files give equal arguments, which the
    // lookup in compiled_binary() depends on.
    for (const auto& [name, bytes] : program.sources) {
      request.files[name] = bytes;
      request.args.push_back(name);
    }
    const auto binary = compiled_binary(request, program.error);
    if (!binary) return;
    // Programs that share one cached binary still get separate files, since the name comes from
    // the index and not from the content.
    program.binary = scratch_.path() / ("program" + std::to_string(index));
    files::write_whole(program.binary, *binary);
    // The file must be executable before process::run can start it.
    fs::permissions(program.binary, fs::perms::owner_all);
  }

  // The program the compiler makes of the request's sources, compiled once per process: the
  // same sources with the same flags (a problem's copies of one program, or the checks of
  // several folders) reuse the first binary. nullopt, and the compiler's message, on failure.
  static std::optional<std::string> compiled_binary(const process::Run& request,
                                                    std::string& error) {
    // Static, so shared by all the checks in the process and by their parallel compile jobs; hence
    // the mutex around each access to the map.
    static std::mutex mutex;
    static std::map<std::string, std::string> binaries;
    std::string key = request.program;
    // The zero byte keeps neighbouring parts apart: without it the arguments "ab", "c" and "a",
    // "bc" would give the same key, and one program could receive the binary of another.
    for (const auto& a : request.args) key += '\0' + a;
    for (const auto& [name, bytes] : request.files) key += '\0' + name + '\0' + bytes;
    {
      // The lock covers the lookup and is released before the compiler runs; holding it longer
      // would make the jobs compile one after another.
      std::lock_guard lock(mutex);
      if (const auto found = binaries.find(key); found != binaries.end()) return found->second;
    }
    // Two jobs that miss the same key at the same time both compile it; the emplace below keeps
    // the first result and both return that one.
    const auto r = process::run(request);
    const auto binary = r.files.find("program");
    // A clean exit without a file named "program" is a failure too. Failures aren't stored, so the
    // same sources would be compiled again.
    if (!r.exited(0) || binary == r.files.end()) {
      error = r.err.substr(0, 2000);
      return std::nullopt;
    }
    std::lock_guard lock(mutex);
    return binaries.emplace(key, binary->second).first->second;
  }

  // Null stands both for a name that doesn't exist and for a program that didn't compile; remake()
  // treats the two alike.
  const Program* compiled(const std::string& name) const {
    for (const auto& p : programs_)
      if (p.name == name && p.error.empty()) return &p;
    return nullptr;
  }

  // Every input validator accepts every test and rejects every invalid input.
  void validate_inputs() {
    // Validators that didn't compile were reported by the compile phase and are left out. If none
    // remain, the valid tests count as held and each invalid input is reported as rejected by
    // none.
    std::vector<const Program*> validators;
    for (const auto& p : programs_)
      if (p.is("input_validators/") && p.error.empty()) validators.push_back(&p);
    std::vector<Test> all = tests_;
    all.insert(all.end(), invalid_.begin(), invalid_.end());
    // For a valid test, the first rejection; for an invalid one, whether some validator rejects.
    std::vector<std::string> outcome(all.size());
    // One job per input, running all the validators on it in turn and writing only to its own
    // element of outcome.
    parallel_for(all.size(), options_.jobs, "validating " + name_, [&](std::size_t i) {
      bool rejected = false;
      for (const auto* v : validators) {
        const auto r = process::run(
            {.program = v->binary.string(), .stdin_data = *all[i].in, .timeout_seconds = 60});
        // Any ending other than the accepting exit code is a rejection, including a signal or the
        // timeout.
        if (r.exited(judge::judge_exit_accepted)) continue;
        rejected = true;
        if (outcome[i].empty())
          outcome[i] = v->name + " rejects it (exit " + std::to_string(r.exit_code) + ": " +
                       r.out.substr(0, r.out.find('\n')) + ")";
      }
      // The message gathered above is a fault for a valid test but the wanted result for an
      // invalid input, so there it is replaced: empty when some validator rejected it, a complaint
      // when none did.
      if (!all[i].ans) outcome[i] = rejected ? "" : "no input validator rejects it";
    });
    std::size_t held = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (outcome[i].empty())
        ++held;
      else
        fail((all[i].ans ? "" : "invalid input ") + all[i].name + ": " + outcome[i]);
    }
    report_ << "  input validators hold on " << held << " of " << all.size()
            << " inputs (exit 42 on each test, another on each invalid input)\n";
  }

  // The words of a YAML value: a list's items, or a string split at blanks.
  static std::vector<std::string> words(const YAML::Node& node) {
    // The list [a, b] and the string "a b" both give the two words a and b, but a list item "a b"
    // stays one word. A missing or null node gives no words; the node is tested before its type
    // because asking an invalid node for its type throws.
    std::vector<std::string> list;
    if (node && node.IsSequence())
      for (const auto& a : node) list.push_back(a.as<std::string>(""));
    if (node && node.IsScalar()) {
      std::istringstream in(node.Scalar());
      for (std::string w; in >> w;) list.push_back(w);
    }
    return list;
  }

  // The value of key in the flag file nearest to the test (its own folder, then up to
  // data/sample/ or data/secret/; never data/ itself), or a null node.
  YAML::Node nearest_flags(const std::string& test, const std::string& file_name,
                           const std::string& key) const {
    // For the test secret/g1/01 the walk starts at data/secret/g1/01, looks in data/secret/g1 and
    // then in data/secret, and stops there because the parent is now data.
    for (fs::path folder = fs::path("data") / test;
         folder.has_parent_path() && folder.parent_path() != "data";) {
      folder = folder.parent_path();
      if (const auto* text = file((folder / file_name).string())) {
        try {
          // A nearer file without the key doesn't end the search, while one with the key does,
          // even if its list is empty: a group can thus switch off the flags of the folder above.
          if (auto node = YAML::Load(*text)[key]) return node;
        } catch (const YAML::Exception&) {
        }  // the tests phase names a flag file that is not YAML
      }
    }
    return YAML::Node();
  }

  // The output validator's arguments for a test, read as the form's judge reads them: DOMjudge
  // from problem.yaml's validator_flags alone; the legacy form from problem.yaml's
  // validator_flags and the nearest testdata.yaml's output_validator_flags; the 2025-09 form
  // from the test's NAME.yaml, else the nearest test_group.yaml.
  std::vector<std::string> validator_args(const std::string& test) const {
    // The test groups' own flags are not looked at here; check_form() compares them with
    // validator_flags, so a difference is a finding there.
    if (domjudge_) return words(YAML::Node(yaml_.validator_flags));
    if (legacy_) {
      auto args = words(YAML::Node(legacy_yaml_.validator_flags));
      const auto more = words(nearest_flags(test, "testdata.yaml", "output_validator_flags"));
      // The flags for the whole problem stand first and the nearest group's after them; they add
      // up and don't replace each other.
      args.insert(args.end(), more.begin(), more.end());
      return args;
    }
    if (const auto* own = file("data/" + test + ".yaml")) {
      try {
        // The test's own key wins as soon as it is present, so an empty list means no arguments
        // for this test. A file without the key falls back to the group.
        if (const auto node = YAML::Load(*own)["output_validator_args"]) return words(node);
      } catch (const YAML::Exception&) {
      }
    }
    return words(nearest_flags(test, "test_group.yaml", "output_validator_args"));
  }

  // Every submission on every test, judged by the output validator with the tests' arguments,
  // or by the default comparison. The legacy form states no time limit: as its judge does, the
  // accepted submissions run first, and the limit is the slowest of them times time_multiplier.
  void judge_submissions() {
    // Stays null when the folder has no output validator, and judge_runs() then compares tokens.
    const Program* checker = nullptr;
    for (const auto& p : programs_)
      if (p.is(legacy_ ? "output_validators/" : "output_validator")) {
        // Throwing ends the phase, where going on with a null checker would judge by the default
        // comparison and give misleading verdicts. submissions_ and runs_ are still empty then, so
        // the two phases that read them see no submission.
        if (!p.error.empty()) throw std::runtime_error("the output validator does not compile");
        if (!checker) checker = &p;
      }
    for (const auto& p : programs_)
      if (p.is("submissions/") && p.error.empty()) submissions_.push_back(&p);
    // Sized in full before any job starts, so that the jobs can write to separate elements without
    // a lock. The first index follows submissions_, the second tests_.
    runs_.assign(submissions_.size(), std::vector<Run>(tests_.size()));
    std::vector<std::size_t> accepted, others;
    // Outside the legacy form the accepted list stays empty and all submissions go through the
    // single judge_runs() call at the end.
    for (std::size_t i = 0; i < submissions_.size(); ++i)
      (legacy_ && submissions_[i]->is("submissions/accepted/") ? accepted : others).push_back(i);
    limit_ = yaml_.time_limit;
    if (legacy_) {
      // Accepted runs are timed under a generous cap first (the check has no limit yet).
      judge_runs(accepted, checker, 60);
      double slowest_run = 0;
      for (const auto i : accepted) slowest_run = std::max(slowest_run, slowest(i));
      // Times are counted in hundredths of a second, at least one, as the export counts them.
      const double counted = std::max(0.01, std::ceil(slowest_run * 100) / 100);
      limit_ = counted * legacy_yaml_.time_multiplier;
      report_ << std::fixed << std::setprecision(3) << "  the judge's time limit: the slowest "
              << "accepted run, " << slowest_run << std::setprecision(2) << " s (counted as "
              << counted << " s), times time_multiplier " << legacy_yaml_.time_multiplier << ", "
              << limit_ << " s\n"
              << std::defaultfloat;
      // These runs were judged under the 60 s cap, so they are held to the real limit afterwards.
      // In effect this changes a verdict when time_multiplier is below 1.
      for (const auto i : accepted)
        for (auto& run : runs_[i])
          if (run.seconds > limit_) run.verdict = Verdict::too_slow;
    }
    judge_runs(others, checker, limit_);
  }

  // The submissions' runs on every test under the limit.
  void judge_runs(const std::vector<std::size_t>& chosen, const Program* checker, double limit) {
    // A submission meant to be too slow may run to twice the limit, so that the timing phase can
    // see how far beyond the limit it goes; the verdict is the same.
    const double slow_cap = limit * std::max(2.0, yaml_.time_limit_to_tle + 0.5);
    // Worked out once per test before the jobs start, because validator_args() parses YAML files
    // and its result is the same for each submission.
    std::vector<std::vector<std::string>> args(tests_.size());
    for (std::size_t t = 0; t < tests_.size(); ++t) args[t] = validator_args(tests_[t].name);
    // Indexed by job, not by submission, since chosen may be just a part of submissions_.
    std::vector<std::string> validator_failures(chosen.size() * tests_.size());
    parallel_for(
        chosen.size() * tests_.size(), options_.jobs, "judging " + name_, [&](std::size_t job) {
          // A job number counts through the tests of one submission before the next: with 3 tests,
          // job 7 is the submission chosen[2] on test 1.
          const std::size_t index = chosen[job / tests_.size()];
          const Program& s = *submissions_[index];
          const Test& t = tests_[job % tests_.size()];
          Run& run = runs_[index][job % tests_.size()];
          // The cap for slow submissions must lie beyond the limit times the too-slow factor, or
          // check_timing() could not see a run pass that line. With a limit of 2 s a factor of 1.5
          // gives a cap of 4 s, and a factor of 2 gives 5 s.
          const double cap = s.is("submissions/time_limit_exceeded/") ? slow_cap : limit;
          // The CPU cap is the real limit. The wall-clock timeout is far looser, 25 s for a cap of
          // 2 s, so a busy machine doesn't fail a run, while a program that waits without using
          // CPU is still ended.
          process::Run submission{.program = s.binary.string(),
                                  .stdin_data = *t.in,
                                  .timeout_seconds = 10 * cap + 5,
                                  .cpu_limit_seconds = cap,
                                  .sandboxed = true};
          // Zero memory means no limit is set; otherwise the value is in MiB and is widened before
          // the multiplication.
          if (yaml_.memory > 0)
            submission.memory_limit_bytes =
                static_cast<std::uint64_t>(yaml_.memory) * process::mebibyte;
          const auto r = process::run(submission);
          run.seconds = r.cpu_seconds;
          run.memory = r.peak_memory_bytes;
          // Tested before the time, so a run that went past its memory counts as crashed however
          // long it took.
          if (r.memory_exceeded) {  // a judge calls it a run-time error
            run.verdict = Verdict::crashed;
            run.message = "peak memory past " + std::to_string(yaml_.memory) + " MiB";
            return;
          }
          // SIGKILL alone proves nothing about time, so it counts as a stop only once the CPU time
          // has reached the cap; a kill before that falls through to the crash case.
          run.stopped =
              r.timed_out || r.signal == SIGXCPU || (r.signal == SIGKILL && r.cpu_seconds >= cap);
          // Must come before the exit test, since a stopped run has usually ended by a signal and
          // would be taken for a crash. The second condition catches a slow submission that
          // finished between the limit and its higher cap.
          if (run.stopped || r.cpu_seconds > limit) {
            run.verdict = Verdict::too_slow;
            return;
          }
          if (!r.exited(0)) {  // a signal, an exit code, output past its limit
            run.verdict = Verdict::crashed;
            run.message = r.signal != 0 ? "signal " + std::to_string(r.signal)
                                        : "exit code " + std::to_string(r.exit_code);
            // The later assignments override the earlier ones, so the message kept is the most
            // specific: the runner's own failure text, then the output limit, then the signal or
            // exit code.
            if (r.output_exceeded) run.message = "output past the limit";
            if (!r.failure.empty()) run.message = r.failure;
            return;
          }
          if (!checker) {
            run.verdict = tokens_match(r.out, *t.ans) ? Verdict::accepted : Verdict::wrong_answer;
            return;
          }
          // The validator gets the three fixed arguments first and the submission's output on
          // standard input. The .keep entry is there so that the feedback folder exists before the
          // validator writes its message into it.
          process::Run request{
              .program = checker->binary.string(),
              .args = {"input", "answer", "feedback/"},
              .files = {{"input", *t.in}, {"answer", *t.ans}, {"feedback/.keep", ""}},
              .stdin_data = r.out,
              .timeout_seconds = 60};
          const auto& more = args[job % tests_.size()];
          request.args.insert(request.args.end(), more.begin(), more.end());
          const auto judged = process::run(request);
          const auto message = judged.files.find("feedback/judgemessage.txt");
          run.message = message == judged.files.end()
                            ? ""
                            : message->second.substr(0, message->second.find('\n'));
          // exited() is asked first because the exit code means nothing after a signal. When the
          // validator itself fails, the run keeps its starting verdict and the failure is put in
          // the job's slot, to become a finding below.
          if (judged.exited(judged.exit_code) &&
              judge::verdict_of_judge_exit(judged.exit_code) != Verdict::checker_failure)
            run.verdict = judge::verdict_of_judge_exit(judged.exit_code);
          else
            validator_failures[job] = "the output validator failed on " + t.name + " for " +
                                      s.name + ": exit " + std::to_string(judged.exit_code) + " " +
                                      judged.err.substr(0, 200);
        });
    for (const auto& f : validator_failures)
      if (!f.empty()) fail(f);
  }

  // Without the file there are no expectations, and each submission is held to its folder's rule
  // alone. A file that isn't YAML is a finding and gives the same empty list.
  std::vector<Expectation> read_submissions_yaml() {
    std::vector<Expectation> expectations;
    const auto* text = file("submissions/submissions.yaml");
    if (!text) return expectations;
    YAML::Node root;
    try {
      root = YAML::Load(*text);
    } catch (const YAML::Exception& e) {
      fail(std::string("submissions.yaml is not YAML: ") + e.what());
      return expectations;
    }
    const auto verdicts = [&](const YAML::Node& node) {
      std::set<Verdict> set;
      if (!node.IsSequence()) fail("submissions.yaml: a list of verdicts is not a list");
      for (const auto& item : node) {
        // The fallback to an empty string turns an item that isn't a scalar into an unknown
        // verdict, and so a finding, where a plain conversion would throw and end the phase.
        const auto v = judge::verdict_of_judge_name(item.as<std::string>(""));
        if (v)
          set.insert(*v);
        else
          fail("submissions.yaml: '" + item.as<std::string>("") + "' is not AC, WA, TLE or RTE");
      }
      return set;
    };
    for (const auto& entry : root) {
      Expectation e{entry.first.as<std::string>(""), {}, {}};
      for (const auto& key : entry.second) {
        const std::string k = key.first.as<std::string>("");
        if (k == "permitted")
          e.permitted = verdicts(key.second);
        else if (k == "required")
          e.required = verdicts(key.second);
        else
          fail("submissions.yaml: unexpected key " + k);
      }
      expectations.push_back(e);
    }
    return expectations;
  }

  // Each submission against its folder's rule and submissions.yaml.
  void check_expectations() {
    const auto expectations = read_submissions_yaml();
    for (std::size_t i = 0; i < submissions_.size(); ++i) {
      // "submissions/accepted/a.cpp" becomes "accepted/a.cpp", the form the patterns are matched
      // against and whose first part is the folder.
      const std::string path = submissions_[i]->name.substr(std::string("submissions/").size());
      std::map<Verdict, std::vector<std::string>> by_verdict;
      for (std::size_t j = 0; j < tests_.size(); ++j)
        by_verdict[runs_[i][j].verdict].push_back(tests_[j].name);
      // Every verdict seen must be permitted and, unless required is empty, at least one of the
      // required must occur. With AC and TLE permitted and TLE required, five AC and two TLE hold,
      // seven AC don't, and a single WA refuses the lot.
      const auto holds = [&](const std::set<Verdict>& permitted,
                             const std::set<Verdict>& required) {
        bool met = required.empty();
        for (const auto& [v, names] : by_verdict) {
          if (!permitted.count(v)) return false;
          met = met || required.count(v);
        }
        return met;
      };
      const auto* folder = submission_folder(path.substr(0, path.find('/')), legacy_);
      // An unknown folder gives a null pointer, and the submission then counts as not held.
      bool held = folder && holds(folder->permitted, folder->required);
      // Each matching entry is added to the folder's rule with "and", so submissions.yaml can
      // tighten what the folder expects but can't loosen it.
      for (const auto& e : expectations) {
        // With no flags given, a star also matches a slash, so "*.cpp" matches "accepted/a.cpp".
        if (fnmatch(e.pattern.c_str(), path.c_str(), 0) != 0) continue;
        if (e.permitted) held = held && holds(*e.permitted, {});
        if (e.required)
          held = held && std::any_of(e.required->begin(), e.required->end(),
                                     [&](Verdict v) { return by_verdict.count(v) > 0; });
      }
      std::ostringstream line;
      line << path << ":";
      for (const auto& [v, names] : by_verdict) {
        line << " " << judge::judge_name(v) << " " << names.size();
        if (v == Verdict::accepted) continue;
        line << " (";
        // Names at most six tests per verdict, to keep the line readable; the count before them is
        // of all the tests. Accepted tests are counted and not named.
        for (std::size_t n = 0; n < names.size() && n < 6; ++n) line << (n ? " " : "") << names[n];
        line << (names.size() > 6 ? " ...)" : ")");
      }
      line << std::fixed << std::setprecision(2) << "; slowest run " << slowest(i) << " s";
      if (held)
        report_ << "  as expected: " << line.str() << "\n";
      else
        fail("not as its folder and submissions.yaml expect: " + line.str());
    }
  }

  // Gives 0 when there are no tests. The index is one into submissions_, and the judge phase must
  // have filled runs_.
  double slowest(std::size_t submission) const {
    double s = 0;
    for (const auto& r : runs_[submission]) s = std::max(s, r.seconds);
    return s;
  }

  // Accepted runs within the limit over the safety factor; each too-slow submission beyond the
  // limit times the too-slow factor on some test. The legacy form's factor of accepted runs is
  // the format's default, 2: its limit is the slowest accepted run times time_multiplier.
  void check_timing(TimingMargins* timing) {
    TimingMargins m{.problem = name_,
                    .limit = limit_,
                    .ac_factor = legacy_ ? 2.0 : yaml_.ac_to_time_limit,
                    .tle_factor = yaml_.time_limit_to_tle,
                    .memory_limit = yaml_.memory};
    for (std::size_t i = 0; i < submissions_.size(); ++i) {
      const std::string path = submissions_[i]->name.substr(std::string("submissions/").size());
      for (std::size_t j = 0; j < tests_.size(); ++j) {
        const Run& run = runs_[i][j];
        const std::string where = path + " on " + tests_[j].name;
        // The test for an empty name lets a first run be recorded even if it only equals the
        // starting value, as a run of 0 s may; after that a tie keeps the run found earlier.
        if (submissions_[i]->is("submissions/accepted/") && run.seconds >= m.slowest_accepted &&
            (run.seconds > m.slowest_accepted || m.slowest_accepted_run.empty()))
          m.slowest_accepted = run.seconds, m.slowest_accepted_run = where;
        if (submissions_[i]->is("submissions/accepted/"))
          m.peak_accepted_memory = std::max(m.peak_accepted_memory, run.memory);
      }
      if (!submissions_[i]->is("submissions/time_limit_exceeded/")) continue;
      // A too-slow submission counts by its slowest run; the problem by its fastest such one.
      std::size_t worst = 0;
      for (std::size_t j = 1; j < tests_.size(); ++j)
        if (runs_[i][j].seconds > runs_[i][worst].seconds) worst = j;
      // With no tests the loop above does nothing, but runs_[i][0] doesn't exist, so this must
      // come before the next line.
      if (tests_.empty()) continue;
      const Run& run = runs_[i][worst];
      // If one too-slow submission peaks at 5 s and another at 3 s, the 3 s one is kept, as it has
      // the smallest margin. When that run was stopped, its time is just a lower bound, which
      // too_slow_stopped records.
      if (!m.has_too_slow || run.seconds < m.fastest_too_slow) {
        m.has_too_slow = true;
        m.fastest_too_slow = run.seconds;
        m.too_slow_stopped = run.stopped;
        m.fastest_too_slow_run = path + " on " + tests_[worst].name;
      }
      const double beyond = m.limit * m.tle_factor;
      // Equality fails as well: with a limit of 2 s and a factor of 1.5, a slowest run of exactly
      // 3 s is a finding and one of 3.1 s is not.
      if (slowest(i) <= beyond)
        fail(submissions_[i]->name + " runs " + seconds(slowest(i)) +
             " s at most, NOT beyond the limit times " + seconds(m.tle_factor) + ", " +
             seconds(beyond) + " s");
    }
    // With a limit of 2 s and a safety factor of 2, accepted runs may take up to 1 s; exactly 1 s
    // still passes.
    if (m.slowest_accepted > m.limit / m.ac_factor)
      fail("the slowest accepted run, " + seconds(m.slowest_accepted) + " s (" +
           m.slowest_accepted_run + "), is BEYOND the limit " + seconds(m.limit) +
           " s over the safety factor " + seconds(m.ac_factor) + ", " +
           seconds(m.limit / m.ac_factor) + " s");
    print_timing_table({m}, report_);
    // The caller may pass null, and the margins are then just printed. They are handed over even
    // when they failed the checks above.
    if (timing) *timing = m;
  }

  static std::string seconds(double value) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << value;
    return out.str();
  }

  // generators/commands.txt: each test it names is remade byte for byte.
  void remake_tests() {
    // A folder without this file has no tests to remake, and the phase passes.
    const auto* text = file("generators/commands.txt");
    if (!text) return;
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    std::vector<std::string> outcome(lines.size());
    parallel_for(lines.size(), options_.jobs, "remaking " + name_,
                 [&](std::size_t i) { outcome[i] = remake(lines[i]); });
    std::size_t remade = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (outcome[i].empty())
        ++remade;
      else
        fail("generators/commands.txt: " + lines[i] + ": " + outcome[i]);
    }
    report_ << "  the generators remake " << remade << " of " << lines.size() << " tests\n";
  }

  // Empty when the line's commands make its test, else what went wrong.
  std::string remake(const std::string& line) {
    // A line reads like "data/secret/01.in: gen 5 | shuffle 3". The path before the first colon
    // and blank is looked up as written, so it must start at the problem folder.
    const auto colon = line.find(": ");
    if (colon == std::string::npos) return "not TEST: COMMAND";
    const auto* expected = file(line.substr(0, colon));
    if (!expected) return "no such test";
    std::istringstream stages(line.substr(colon + 2));
    // No value means that no stage has run yet, which differs from a stage that printed nothing;
    // the first program is started with it.
    std::optional<std::string> data;
    // Stages are split at each bar and then at blanks. There is no quoting, so an argument can
    // contain neither.
    for (std::string stage; std::getline(stages, stage, '|');) {
      std::istringstream words(stage);
      std::vector<std::string> argv;
      for (std::string w; words >> w;) argv.push_back(w);
      if (argv.empty()) return "an empty command";
      // A first stage of one word with a slash is a file to start from: "hand/01.in" reads
      // generators/hand/01.in. It can't be mistaken for a program, as generators lie directly in
      // generators/ and have no slash in their names.
      if (!data && argv.size() == 1 && argv[0].find('/') != std::string::npos) {
        const auto* source = file("generators/" + argv[0]);
        if (!source) return "no file generators/" + argv[0];
        data = *source;
        continue;
      }
      const Program* program = compiled("generators/" + argv[0]);
      if (!program) return "no compiled generators/" + argv[0] + ".cpp";
      const auto r = process::run({.program = program->binary.string(),
                                   .args = {argv.begin() + 1, argv.end()},
                                   .stdin_data = data,
                                   .timeout_seconds = 120});
      if (!r.exited(0)) return argv[0] + " failed (exit " + std::to_string(r.exit_code) + ")";
      // The output becomes the next stage's standard input, and after the last stage it is the
      // test.
      data = r.out;
    }
    // The output passes through as_lf_text before it is compared with the file. A line with
    // nothing after its colon runs no stage, leaves data without a value and is reported as
    // different.
    return data && as_lf_text(*data) == *expected ? "" : "makes other bytes than the test";
  }

  // The zip beside the folder unpacks to exactly the folder: under the problem's name, or at
  // its root in the DOMjudge form.
  void check_zip() {
    // For out/tri this is out/tri.zip. The zip is optional, and without it the phase passes.
    const fs::path zip = problem_.parent_path() / (name_ + ".zip");
    if (!fs::exists(zip)) return;
    const auto unpacked = unpack_zip(zip);
    std::map<std::string, std::string> expected;
    // Building the whole expected map lets one comparison find missing, extra and changed files
    // alike: "tri/problem.yaml" is expected in general, "problem.yaml" in the DOMjudge form.
    for (const auto& [path, bytes] : files_)
      expected[(domjudge_ ? "" : name_ + "/") + path] = bytes;
    if (unpacked == expected)
      report_ << "  " << zip.filename().string() << " unpacks to exactly the folder"
              << (domjudge_ ? " at its root" : "") << "\n";
    else
      fail(zip.filename().string() + " does not unpack to exactly the folder" +
           (domjudge_ ? " at its root" : " under its name"));
  }

  fs::path problem_;
  std::string name_;
  // Kept by reference, and Program::flags points into it, so the options must live as long as the
  // check.
  const ExportCheckOptions& options_;
  std::ostream& report_;
  // The whole folder, relative path to bytes, read once at construction. Tests and the pointers
  // file() returns refer into it, so nothing may change it afterwards.
  std::map<std::string, std::string> files_;
  int failures_ = 0;
  // At most one of the two is true; with both false the folder is checked as the 2025-09 form.
  bool legacy_, domjudge_;
  ProblemYaml yaml_;
  LegacyYaml legacy_yaml_;
  double limit_ = 0;  // the time limit the submissions were judged under
  std::vector<Test> tests_, invalid_;
  // Holds the compiled binaries, which the validate, judge and generators phases start, so it has
  // to last until the end of the run.
  files::ScratchFolder scratch_{"export-check"};
  std::vector<Program> programs_;
  std::vector<const Program*> submissions_;
  std::vector<std::vector<Run>> runs_;
};

}  // namespace

// Makes a fresh check for each call and returns true when no phase had a finding. The folder is
// read in the constructor, outside the phases, so an exception from that reading reaches the
// caller and doesn't become a line of the report.
bool check_exported_problem(const fs::path& problem, const ExportCheckOptions& options,
                            std::ostream& report, TimingMargins* timing) {
  return ProblemCheck(problem, options, report).run(timing);
}
