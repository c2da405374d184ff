// What an exported problem folder says of itself: problem.yaml, the output validator's
// arguments for each test, the programs it holds, and how the format's default output
// validator judges where it holds none. Each reads the folder's files only.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "judging/compare.hpp"
#include "judging/text.hpp"
#include "tools/package_run/export/check/check.hpp"
#include "tools/package_run/export/rules.hpp"

namespace fs = std::filesystem;

namespace export_check {

namespace {

// The value of key in the flag file nearest to the test (its own folder, then up to
// data/sample/ or data/secret/; never data/ itself), or a null node.
YAML::Node nearest_flags(const ProblemFiles& problem, const std::string& test,
                         const std::string& file_name, const std::string& key) {
  // For the test secret/g/01 this looks in data/secret/g, then data/secret, and stops there
  // because the next parent is data. The step to the parent comes before the lookup, so the test's
  // own path is not taken for a folder.
  for (fs::path folder = fs::path("data") / test;
       folder.has_parent_path() && folder.parent_path() != "data";) {
    folder = folder.parent_path();
    if (const auto* text = problem.file((folder / file_name).string())) {
      try {
        // A file without the key does not end the search; the next folder outward is tried, as it
        // is after a file that cannot be read.
        if (auto node = YAML::Load(*text)[key]) return node;
      } catch (const YAML::Exception&) {
      }  // the tests phase names a flag file that is not YAML
    }
  }
  return YAML::Node();
}

}  // namespace

// A missing or faulty problem.yaml does not end the check: the statement and the PDFs are still
// examined, against whatever metadata could be read. Callers therefore get a usable structure in
// every case and learn of faults from the findings alone.
ProblemMetadata check_metadata(const ProblemFiles& problem, Findings& findings) {
  ProblemMetadata metadata;
  std::vector<std::string> problems;
  const auto* text = problem.file("problem.yaml");
  if (!text) {
    problems.push_back("no problem.yaml");
  } else if (problem.legacy()) {
    // The legacy values are copied into the fields of the newer form, so that timing_margins can
    // read the too-slow factor and memory limit from one place. The factor for accepted runs is
    // not copied; timing_margins sets it itself for this form.
    metadata.legacy = read_legacy_yaml(*text, problems);
    metadata.yaml.name = metadata.legacy.name;
    metadata.yaml.time_limit_to_tle = metadata.legacy.time_safety_margin;
    // Its submissions run under the memory limit it states, as in the other forms.
    metadata.yaml.memory = metadata.legacy.memory;
    // Files are listed by full path, so any file below the folder, whatever its name, counts as a
    // validator here.
    const bool own_validator =
        std::any_of(problem.files.begin(), problem.files.end(),
                    [](const auto& f) { return f.first.starts_with("output_validators/"); });
    if (own_validator != metadata.legacy.custom_validation)
      problems.push_back(own_validator ? "problem.yaml: output_validators/ holds a validator "
                                         "and validation is not custom"
                                       : "problem.yaml: validation is custom and "
                                         "output_validators/ holds no validator");
  } else {
    metadata.yaml = read_problem_yaml(*text, problems, problem.domjudge());
  }
  for (const auto& p : problems) findings.fail(p);
  const std::string path =
      problem.legacy() ? "problem_statement/problem.en.tex" : "statement/problem.en.tex";
  // The title must match byte for byte, braces included, so a difference in spacing alone is a
  // finding.
  const auto* statement = problem.file(path);
  if (!statement)
    findings.fail("no " + path);
  else if (statement->find("\\problemname{" + metadata.yaml.name + "}") == std::string::npos)
    findings.fail("the statement's \\problemname is not the name in problem.yaml, " +
                  metadata.yaml.name);
  // Looks at every file in the folder, not just the statement's, and tests only the five leading
  // bytes.
  for (const auto& [pdf_path, bytes] : problem.files)
    if (fs::path(pdf_path).extension() == ".pdf" && !bytes.starts_with("%PDF-"))
      findings.fail(pdf_path + " is not a PDF");
  return metadata;
}

// A list gives one word per item, blanks inside an item kept; a scalar is split into tokens. So
// ["a b", c] gives two words and "a b c" gives three. A null node or a map gives none, which is
// how an unsuccessful nearest_flags comes to mean no arguments. An item that is itself a list or
// map becomes an empty word and keeps its place.
std::vector<std::string> yaml_words(const YAML::Node& node) {
  std::vector<std::string> list;
  if (node && node.IsSequence())
    for (const auto& a : node) list.push_back(a.as<std::string>(""));
  if (node && node.IsScalar())
    for (const auto w : judge::split_tokens(node.Scalar())) list.emplace_back(w);
  return list;
}

// DOMjudge reads problem.yaml's validator_flags alone; the legacy form problem.yaml's
// validator_flags and the nearest testdata.yaml's output_validator_flags; the 2025-09 form the
// test's NAME.yaml, else the nearest test_group.yaml.
std::vector<std::string> validator_args(const ProblemFiles& problem,
                                        const ProblemMetadata& metadata, const std::string& test) {
  // Wrapping the string in a node makes it a scalar, so it is split like flags written in a YAML
  // file.
  if (problem.domjudge()) return yaml_words(YAML::Node(metadata.yaml.validator_flags));
  if (problem.legacy()) {
    auto args = yaml_words(YAML::Node(metadata.legacy.validator_flags));
    const auto more =
        yaml_words(nearest_flags(problem, test, "testdata.yaml", "output_validator_flags"));
    // The test's flags follow the problem's and do not replace them: "a 1" in problem.yaml and "b"
    // in testdata.yaml give a, 1, b.
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  if (const auto* own = problem.file("data/" + test + ".yaml")) {
    try {
      // Any value under the key, even an empty list, settles the matter, so a test can clear its
      // group's arguments. Without the key, or with a file that is not YAML, the group's value is
      // used.
      if (const auto node = YAML::Load(*own)["output_validator_args"]) return yaml_words(node);
    } catch (const YAML::Exception&) {
    }
  }
  return yaml_words(nearest_flags(problem, test, "test_group.yaml", "output_validator_args"));
}

// Lists the programs without compiling them; compile_program fills in each binary later. Each
// program keeps a pointer to the flags inside options, so options must outlive the returned list.
std::vector<Program> programs_of(const ProblemFiles& problem, const ExportCheckOptions& options,
                                 Findings& findings) {
  const bool legacy = problem.legacy();
  std::vector<Program> programs;
  // Gathers the sources of a validator under its name, since one validator may have several files
  // while the other programs have one each.
  std::map<std::string, Program> output_validator;
  for (const auto& [path, bytes] : problem.files) {
    const fs::path p(path);
    // A path without a slash gives itself as top, so files such as problem.yaml match no branch
    // and are passed over.
    const std::string top = path.substr(0, path.find('/'));
    if (top == "input_validators" || top == "submissions") {
      if (p.filename() == "submissions.yaml") continue;
      // The slash count fixes the depth: submissions/accepted/x.cpp has two,
      // input_validators/v.cpp has one. Anything deeper or shallower is reported and left out.
      if (p.extension() != ".cpp" ||
          std::count(path.begin(), path.end(), '/') != (top == "submissions" ? 2 : 1)) {
        findings.fail(path + ": only single C++ sources are checked here");
        continue;
      }
      programs.push_back({path, {{p.filename().string(), bytes}}, &options.flags, {}, {}});
    } else if (top == (legacy ? "output_validators" : "output_validator")) {
      // Legacy: a folder per validator, output_validators/NAME/; 2025-09: the one folder.
      if (legacy && std::distance(p.begin(), p.end()) != 3) {
        findings.fail(path + ": an output validator is a folder output_validators/NAME/");
        continue;
      }
      // The file output_validators/cmp/main.cpp belongs to the program output_validators/cmp.
      const std::string name = legacy ? top + "/" + std::next(p.begin())->string() : top;
      auto& v = output_validator[name];
      v.name = name;
      v.flags = &options.flags;
      v.sources[p.filename().string()] = bytes;
    } else if (top == "generators" && p.extension() == ".cpp" && p.parent_path() == "generators") {
      // The name drops the extension because remake_test looks a generator up by the first word of
      // its command. Other files in the folder are skipped without a finding, as remake_test may
      // read them as data.
      programs.push_back({"generators/" + p.stem().string(),
                          {{p.filename().string(), bytes}},
                          &options.generator_flags,
                          {},
                          {}});
    }
  }
  for (auto& [name, program] : output_validator) programs.push_back(program);
  std::size_t validators = 0, accepted = 0;
  // Only programs that were listed count, so a problem whose sole accepted submission was refused
  // above also gets the finding that it has none.
  for (const auto& p : programs) {
    validators += p.is("input_validators/");
    accepted += p.is("submissions/accepted/");
    if (p.is("submissions/") &&
        !submission_folder(fs::path(p.name).parent_path().filename().string(), legacy))
      findings.fail(p.name + ": not a folder of expected results in " + problem.form_name());
  }
  if (legacy && output_validator.size() > 1)
    findings.fail("more than one output validator: this check runs one");
  if (validators == 0) findings.fail("no input validator");
  if (accepted == 0) findings.fail("no accepted submission");
  return programs;
}

judge::Judgement default_output_validator(const std::string& output, const std::string& answer,
                                          const std::vector<std::string>& args) {
  try {
    return judge::compare_texts(output, answer, judge::with_args(judge::judges_default, args));
  } catch (const judge::ReadFault& fault) {  // an answer's token too long to keep
    // The fault is returned as a verdict instead of thrown, so callers handle it just like a
    // failing validator program.
    return {judge::Verdict::checker_failure, fault.what()};
  }
}

}  // namespace export_check
