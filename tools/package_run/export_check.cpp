// The check of an exported problem folder by the problem package format's rules alone: what a
// judge or a preparation tool would do with it, from its files only.
#include <fnmatch.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/package_run/export.hpp"
#include "tools/package_run/export_files.hpp"
#include "tools/package_run/parallel.hpp"

namespace fs = std::filesystem;

namespace {

enum class Result { AC, WA, TLE, RTE };

const char* result_name(Result r) {
  switch (r) {
    case Result::AC:
      return "AC";
    case Result::WA:
      return "WA";
    case Result::TLE:
      return "TLE";
    case Result::RTE:
      return "RTE";
  }
  return "?";
}

std::optional<Result> result_named(const std::string& name) {
  for (const Result r : {Result::AC, Result::WA, Result::TLE, Result::RTE})
    if (name == result_name(r)) return r;
  return std::nullopt;
}

// Collects the problems found and tells whether any was.
class Findings {
 public:
  explicit Findings(std::ostream& report) : report_(report) {}
  void fail(const std::string& what) {
    report_ << "  FAILED: " << what << "\n";
    ok_ = false;
  }
  bool ok() const { return ok_; }

 private:
  std::ostream& report_;
  bool ok_ = true;
};

std::string trim(const std::string& s) {
  const auto begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
}

// The values of a flow list "[AC, TLE]".
std::vector<std::string> flow_list(const std::string& value) {
  std::vector<std::string> items;
  const std::string v = trim(value);
  if (v.size() < 2 || v.front() != '[' || v.back() != ']') return {"(not a list: " + v + ")"};
  std::istringstream in(v.substr(1, v.size() - 2));
  for (std::string item; std::getline(in, item, ',');)
    if (!trim(item).empty()) items.push_back(trim(item));
  return items;
}

std::string unquoted(std::string s) {
  s = trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

struct ProblemYaml {
  std::string version, name, uuid;
  double time_limit = 1;
};

// The keys of problem.yaml this export writes or a judge reads; any other is an error.
ProblemYaml read_problem_yaml(const std::string& text, Findings& findings) {
  static const std::set<std::string> top{"problem_format_version",
                                         "name",
                                         "uuid",
                                         "type",
                                         "limits",
                                         "credits",
                                         "source",
                                         "license",
                                         "rights_owner",
                                         "keywords",
                                         "languages",
                                         "allow_file_writing",
                                         "constants",
                                         "version",
                                         "embargo_until"};
  static const std::set<std::string> limit_keys{"time_limit",
                                                "time_multipliers",
                                                "time_resolution",
                                                "memory",
                                                "output",
                                                "code",
                                                "compilation_time",
                                                "compilation_memory",
                                                "validation_time",
                                                "validation_memory",
                                                "validation_output",
                                                "validation_passes"};
  ProblemYaml yaml;
  std::istringstream in(text);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    if (trim(line).empty() || trim(line)[0] == '#') continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
      findings.fail("problem.yaml: '" + line + "' is not 'key: value'");
      continue;
    }
    const bool nested = line[0] == ' ';
    const std::string key = trim(line.substr(0, colon)), value = unquoted(line.substr(colon + 1));
    if (!nested) {
      section = key;
      if (!top.count(key)) findings.fail("problem.yaml: unknown key " + key);
      if (key == "problem_format_version") yaml.version = value;
      if (key == "name") yaml.name = value;
      if (key == "uuid") yaml.uuid = value;
    } else if (section == "limits") {
      if (!limit_keys.count(key)) findings.fail("problem.yaml: unknown key limits." + key);
      if (key == "time_limit") {
        char* end = nullptr;
        yaml.time_limit = std::strtod(value.c_str(), &end);
        if (value.empty() || *end != '\0' || !(yaml.time_limit > 0))
          findings.fail("problem.yaml: time_limit " + value);
      }
    }
  }
  if (yaml.version != "2025-09")
    findings.fail("problem.yaml: problem_format_version is '" + yaml.version + "'");
  if (yaml.name.empty()) findings.fail("problem.yaml: no name");
  if (yaml.uuid.size() != 36) findings.fail("problem.yaml: uuid '" + yaml.uuid + "' is not a UUID");
  return yaml;
}

// One expectation of submissions.yaml: the submissions whose path matches, and the results.
struct Expectation {
  std::string pattern;
  std::vector<Result> permitted, required;
  bool has_permitted = false, has_required = false;
};

std::vector<Expectation> read_submissions_yaml(const std::string& text, Findings& findings) {
  std::vector<Expectation> expectations;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (trim(line).empty() || trim(line)[0] == '#') continue;
    const auto colon =
        line.rfind(':', line.find('[') == std::string::npos ? std::string::npos : line.find('['));
    if (colon == std::string::npos) {
      findings.fail("submissions.yaml: '" + line + "' is not 'key: value'");
      continue;
    }
    const std::string key = unquoted(line.substr(0, colon)), value = line.substr(colon + 1);
    if (line[0] != ' ') {
      expectations.push_back({key, {}, {}});
      continue;
    }
    if (expectations.empty() || (key != "permitted" && key != "required")) {
      findings.fail("submissions.yaml: unexpected key " + key);
      continue;
    }
    auto& e = expectations.back();
    auto& list = key == "permitted" ? e.permitted : e.required;
    (key == "permitted" ? e.has_permitted : e.has_required) = true;
    for (const auto& item : flow_list(value)) {
      const auto r = result_named(item);
      if (!r)
        findings.fail("submissions.yaml: '" + item + "' is not AC, WA, TLE or RTE");
      else
        list.push_back(*r);
    }
  }
  return expectations;
}

// The judge's default comparison: the outputs' whitespace-separated tokens, letter case ignored.
bool tokens_match(const std::string& output, const std::string& answer) {
  std::istringstream a(output), b(answer);
  std::string x, y;
  for (;;) {
    const bool got_x = static_cast<bool>(a >> x), got_y = static_cast<bool>(b >> y);
    if (!got_x || !got_y) return got_x == got_y;
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(x[i])) !=
          std::tolower(static_cast<unsigned char>(y[i])))
        return false;
  }
}

struct Program {
  std::string name;  // "submissions/accepted/tri_sol_a.cpp", "output_validator"
  std::map<std::string, std::string> sources;
  fs::path binary;
  std::string error;  // the compiler's message when it failed
};

// A scratch folder for the compiled programs, removed with everything in it at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "export-check-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void compile(Program& program, const ExportCheckOptions& options, const fs::path& scratch,
             std::size_t index) {
  process::Run request{
      .program = find_on_path(options.compiler), .args = options.flags, .timeout_seconds = 600};
  request.args.insert(request.args.end(), {"-o", "program"});
  for (const auto& [name, bytes] : program.sources) {
    request.files[name] = bytes;
    request.args.push_back(name);
  }
  const auto r = process::run(request);
  const auto binary = r.files.find("program");
  if (!r.exited(0) || binary == r.files.end()) {
    program.error = r.err.substr(0, 2000);
    return;
  }
  program.binary = scratch / ("program" + std::to_string(index));
  std::ofstream out(program.binary, std::ios::binary);
  out << binary->second;
  out.close();
  fs::permissions(program.binary, fs::perms::owner_all);
}

struct Run {
  Result result = Result::AC;
  double seconds = 0;
  std::string message;  // the output validator's message, or why the run failed
};

}  // namespace

bool check_exported_problem(const fs::path& problem, const ExportCheckOptions& options,
                            std::ostream& report) {
  const std::string problem_name = problem.filename().string();
  report << "check " << problem_name << ":\n";
  Findings findings(report);
  if (!allowed_problem_name(problem_name))
    findings.fail("the folder name is not lowercase letters and digits");
  const auto files = read_tree(problem);

  // Names and text files.
  for (const auto& [path, bytes] : files) {
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');)
      if (!allowed_file_name(part))
        findings.fail(path + ": the name '" + part + "' is not allowed");
    const std::string why = text_file_problem(bytes);
    if (!why.empty()) findings.fail(path + " " + why);
  }
  const auto file = [&](const std::string& path) -> const std::string* {
    const auto found = files.find(path);
    return found == files.end() ? nullptr : &found->second;
  };

  // problem.yaml and the statement.
  ProblemYaml yaml;
  if (const auto* text = file("problem.yaml"))
    yaml = read_problem_yaml(*text, findings);
  else
    findings.fail("no problem.yaml");
  const auto* statement = file("statement/problem.en.tex");
  if (!statement)
    findings.fail("no statement/problem.en.tex");
  else if (statement->find("\\problemname{" + yaml.name + "}") == std::string::npos)
    findings.fail("the statement's \\problemname is not the name in problem.yaml, " + yaml.name);

  // Tests: NAME.in with NAME.ans in data/sample and data/secret.
  struct Test {
    std::string name;  // "sample/01"
    const std::string* in;
    const std::string* ans;
  };
  std::vector<Test> tests;
  std::size_t secret = 0;
  for (const auto& [path, bytes] : files) {
    if (path.compare(0, 5, "data/") != 0) continue;
    const fs::path p(path);
    const std::string group = p.parent_path().string();
    if (group != "data/sample" && group != "data/secret") {
      findings.fail(path + " is outside data/sample and data/secret");
      continue;
    }
    const std::string stem = (p.parent_path() / p.stem()).string();
    if (p.extension() == ".in") {
      const auto* ans = file(stem + ".ans");
      if (!ans)
        findings.fail(path + " has no .ans");
      else
        tests.push_back({stem.substr(5), &bytes, ans});
      secret += group == "data/secret";
    } else if (p.extension() == ".ans") {
      if (!file(stem + ".in")) findings.fail(path + " has no .in");
    } else {
      findings.fail(path + ": not a .in or .ans file");
    }
  }
  if (secret == 0) findings.fail("no secret test");

  // Programs: the input validators, the output validator, the submissions.
  std::vector<Program> programs;
  std::map<std::string, Program> output_validator_sources;
  for (const auto& [path, bytes] : files) {
    const fs::path p(path);
    const std::string top = path.substr(0, path.find('/'));
    if (top == "input_validators" || top == "submissions") {
      if (p.filename() == "submissions.yaml") continue;
      if (p.extension() != ".cpp" ||
          std::count(path.begin(), path.end(), '/') != (top == "submissions" ? 2 : 1)) {
        findings.fail(path + ": only single C++ sources are checked here");
        continue;
      }
      programs.push_back({path, {{p.filename().string(), bytes}}, {}, {}});
    } else if (top == "output_validator") {
      output_validator_sources["output_validator"].name = "output_validator";
      output_validator_sources["output_validator"].sources[p.filename().string()] = bytes;
    }
  }
  for (auto& [name, program] : output_validator_sources) programs.push_back(program);
  const auto is = [](const Program& p, const std::string& top) {
    return p.name.compare(0, top.size(), top) == 0;
  };
  static const std::set<std::string> folders{
      "accepted",       "wrong_answer", "time_limit_exceeded",
      "run_time_error", "rejected",     "brute_force"};
  std::size_t validators = 0, accepted = 0;
  for (const auto& p : programs) {
    validators += is(p, "input_validators/");
    accepted += is(p, "submissions/accepted/");
    if (is(p, "submissions/") && !folders.count(fs::path(p.name).parent_path().filename().string()))
      findings.fail(p.name + ": not a folder of expected results");
  }
  if (validators == 0) findings.fail("no input validator");
  if (accepted == 0) findings.fail("no accepted submission");

  ScratchFolder scratch;
  parallel_for(programs.size(), options.jobs, "compiling " + problem_name,
               [&](std::size_t i) { compile(programs[i], options, scratch.path(), i); });
  std::string command = options.compiler;
  for (const auto& f : options.flags) command += " " + f;
  std::size_t compiled = 0;
  for (const auto& p : programs) {
    if (p.error.empty())
      ++compiled;
    else
      findings.fail(p.name + " does not compile with " + command + ":\n" + p.error);
  }
  report << "  compiled " << compiled << " of " << programs.size() << " programs with " << command
         << "\n";
  // What does not compile is left out below; the check has failed already.
  for (const auto& p : programs)
    if (p.name == "output_validator" && !p.error.empty()) return false;

  // Every input validator on every test.
  std::size_t valid = 0, validated = 0;
  for (const auto& p : programs) {
    if (!is(p, "input_validators/") || !p.error.empty()) continue;
    std::vector<std::string> rejected(tests.size());
    parallel_for(tests.size(), options.jobs, "validating " + problem_name, [&](std::size_t i) {
      const auto r = process::run(
          {.program = p.binary.string(), .stdin_data = *tests[i].in, .timeout_seconds = 60});
      if (!r.exited(42))
        rejected[i] =
            "exit " + std::to_string(r.exit_code) + ": " + r.out.substr(0, r.out.find('\n'));
    });
    for (std::size_t i = 0; i < tests.size(); ++i) {
      ++validated;
      if (rejected[i].empty())
        ++valid;
      else
        findings.fail(p.name + " rejects " + tests[i].name + " (" + rejected[i] + ")");
    }
  }
  report << "  input validators accept " << valid << " of " << validated
         << " test runs (exit 42)\n";

  // Every submission on every test, judged.
  const Program* checker = nullptr;
  for (const auto& p : programs)
    if (p.name == "output_validator") checker = &p;
  std::vector<const Program*> submissions;
  for (const auto& p : programs)
    if (is(p, "submissions/") && p.error.empty()) submissions.push_back(&p);
  std::vector<std::vector<Run>> runs(submissions.size(), std::vector<Run>(tests.size()));
  const double limit = yaml.time_limit;
  parallel_for(
      submissions.size() * tests.size(), options.jobs, "judging " + problem_name,
      [&](std::size_t job) {
        const Program& s = *submissions[job / tests.size()];
        const Test& t = tests[job % tests.size()];
        Run& run = runs[job / tests.size()][job % tests.size()];
        // A submission meant to be too slow may run to twice the limit, so that the report can say
        // how far beyond the limit it goes; the verdict is the same.
        const bool slow = is(s, "submissions/time_limit_exceeded/");
        const double cap = slow ? 2 * limit : limit;
        const process::Run request{.program = s.binary.string(),
                                   .stdin_data = *t.in,
                                   .timeout_seconds = 3 * cap + 2,
                                   .cpu_limit_seconds = cap};
        const auto r = process::run(request);
        run.seconds = r.cpu_seconds;
        if (r.timed_out || r.cpu_seconds > limit || r.signal == SIGXCPU ||
            (r.signal == SIGKILL && r.cpu_seconds >= cap)) {
          run.result = Result::TLE;
          return;
        }
        if (r.signal != 0 || r.exit_code != 0) {
          run.result = Result::RTE;
          run.message = r.signal != 0 ? "signal " + std::to_string(r.signal)
                                      : "exit code " + std::to_string(r.exit_code);
          return;
        }
        if (!checker) {
          run.result = tokens_match(r.out, *t.ans) ? Result::AC : Result::WA;
          return;
        }
        const auto judged =
            process::run({.program = checker->binary.string(),
                          .args = {"input", "answer", "feedback/"},
                          .files = {{"input", *t.in}, {"answer", *t.ans}, {"feedback/.keep", ""}},
                          .stdin_data = r.out,
                          .timeout_seconds = 60});
        const auto message = judged.files.find("feedback/judgemessage.txt");
        run.message = message == judged.files.end()
                          ? ""
                          : message->second.substr(0, message->second.find('\n'));
        if (judged.exited(42))
          run.result = Result::AC;
        else if (judged.exited(43))
          run.result = Result::WA;
        else
          throw std::runtime_error("the output validator failed on " + t.name + " for " + s.name +
                                   ": exit " + std::to_string(judged.exit_code) + " " + judged.err);
      });

  // Each submission against its folder and submissions.yaml.
  std::vector<Expectation> expectations;
  if (const auto* text = file("submissions/submissions.yaml"))
    expectations = read_submissions_yaml(*text, findings);
  double slowest_accepted = 0;
  for (std::size_t i = 0; i < submissions.size(); ++i) {
    const std::string path = submissions[i]->name.substr(std::string("submissions/").size());
    const std::string folder = path.substr(0, path.find('/'));
    std::map<Result, std::vector<std::string>> by_result;
    double slowest = 0;
    for (std::size_t j = 0; j < tests.size(); ++j) {
      by_result[runs[i][j].result].push_back(tests[j].name);
      slowest = std::max(slowest, runs[i][j].seconds);
    }
    const auto count = [&](Result r) {
      return by_result.count(r) ? by_result.at(r).size() : std::size_t{0};
    };
    const auto only = [&](std::set<Result> allowed) {
      for (const auto& [r, names] : by_result)
        if (!allowed.count(r)) return false;
      return true;
    };
    bool held = true;
    if (folder == "accepted") held = only({Result::AC});
    if (folder == "wrong_answer") held = only({Result::AC, Result::WA}) && count(Result::WA) > 0;
    if (folder == "time_limit_exceeded")
      held = only({Result::AC, Result::TLE}) && count(Result::TLE) > 0;
    if (folder == "run_time_error")
      held = only({Result::AC, Result::RTE}) && count(Result::RTE) > 0;
    if (folder == "rejected") held = count(Result::AC) < tests.size();
    if (folder == "brute_force")
      held = count(Result::WA) == 0 && count(Result::TLE) + count(Result::RTE) > 0;
    for (const auto& e : expectations) {
      if (fnmatch(e.pattern.c_str(), path.c_str(), 0) != 0) continue;
      if (e.has_permitted)
        held = held && only(std::set<Result>(e.permitted.begin(), e.permitted.end()));
      if (e.has_required) {
        std::size_t hits = 0;
        for (const Result r : e.required) hits += count(r);
        held = held && hits > 0;
      }
    }
    std::ostringstream line;
    line << path << ":";
    for (const auto& [r, names] : by_result) {
      line << " " << result_name(r) << " " << names.size();
      if (r != Result::AC) {
        line << " (";
        for (std::size_t n = 0; n < names.size() && n < 6; ++n) line << (n ? " " : "") << names[n];
        line << (names.size() > 6 ? " ...)" : ")");
      }
    }
    line << std::fixed << std::setprecision(2) << "; slowest run " << slowest << " s";
    if (held)
      report << "  as expected: " << line.str() << "\n";
    else
      findings.fail("not as its folder and submissions.yaml expect: " + line.str());
    if (folder == "accepted") slowest_accepted = std::max(slowest_accepted, slowest);
    if (folder == "time_limit_exceeded")
      report << "  margin: " << path
             << (slowest > 1.5 * limit ? " runs beyond" : " does NOT run beyond")
             << " 1.5 times the limit on some test (" << std::fixed << std::setprecision(2)
             << slowest << " s of " << 1.5 * limit << " s)\n";
  }
  report << "  margin: the slowest accepted run, " << std::fixed << std::setprecision(2)
         << slowest_accepted << " s, times 2 is "
         << (2 * slowest_accepted <= limit ? "within" : "BEYOND") << " the time limit of " << limit
         << " s\n";

  // The zip beside the folder unpacks to exactly the folder.
  const fs::path zip = problem.parent_path() / (problem_name + ".zip");
  if (fs::exists(zip)) {
    std::map<std::string, std::string> expected;
    for (const auto& [path, bytes] : files) expected[problem_name + "/" + path] = bytes;
    if (unpack_zip(zip) == expected)
      report << "  " << zip.filename().string() << " unpacks to exactly the folder\n";
    else
      findings.fail(zip.filename().string() + " does not unpack to exactly the folder");
  }
  report << "check " << problem_name << ": " << (findings.ok() ? "passed" : "FAILED") << "\n";
  return findings.ok();
}
