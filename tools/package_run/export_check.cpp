// The check of an exported problem folder by the problem package format's rules alone: what a
// judge or a preparation tool would do with it, from its files only, in named phases.
#include <fnmatch.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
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
#include "tools/package_run/export_yaml.hpp"
#include "tools/package_run/parallel.hpp"

namespace fs = std::filesystem;
using judge::Verdict;

namespace {

// Files that are not text: the statement's PDF and pictures.
bool binary_file(const std::string& path) {
  for (const char* suffix : {".pdf", ".png", ".jpg", ".jpeg"}) {
    const std::string s = suffix;
    if (path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0)
      return true;
  }
  return false;
}

// One expectation of submissions.yaml: the submissions whose path matches, and the verdicts.
struct Expectation {
  std::string pattern;
  std::optional<std::set<Verdict>> permitted, required;
};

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
  std::string name;  // "submissions/accepted/tri_sol_a.cpp", "output_validator", "generators/x"
  std::map<std::string, std::string> sources;
  const std::vector<std::string>* flags = nullptr;
  fs::path binary;
  std::string error;  // the compiler's message when it failed
  bool is(const std::string& top) const { return name.compare(0, top.size(), top) == 0; }
};

struct Test {
  std::string name;  // "sample/01"
  const std::string* in;
  const std::string* ans;
};

struct Run {
  Verdict verdict = Verdict::accepted;
  double seconds = 0;
  std::string message;  // the output validator's message, or why the run failed
};

class ProblemCheck {
 public:
  ProblemCheck(const fs::path& problem, const ExportCheckOptions& options, std::ostream& report)
      : problem_(problem),
        name_(problem.filename().string()),
        options_(options),
        report_(report),
        files_(read_tree(problem)) {}

  bool run() {
    report_ << "check " << name_ << ":\n";
    phase("files", [&] { check_files(); });
    phase("metadata", [&] { check_metadata(); });
    phase("tests", [&] { check_tests(); });
    phase("compile", [&] { compile_programs(); });
    phase("validate", [&] { validate_inputs(); });
    phase("judge", [&] { judge_submissions(); });
    phase("expectations", [&] { check_expectations(); });
    phase("timing", [&] { check_timing(); });
    phase("generators", [&] { remake_tests(); });
    phase("zip", [&] { check_zip(); });
    report_ << "check " << name_ << ": " << (failures_ == 0 ? "passed" : "FAILED") << "\n";
    return failures_ == 0;
  }

 private:
  // Runs one phase; an exception is a finding of that phase, and the next phase runs.
  template <class Body>
  void phase(const char* what, Body body) {
    const int before = failures_;
    try {
      body();
    } catch (const std::exception& e) {
      fail(std::string("the phase stopped: ") + e.what());
    }
    report_ << "  phase " << what << ": " << (failures_ == before ? "ok" : "FAILED") << "\n";
  }

  void fail(const std::string& what) {
    report_ << "  FAILED: " << what << "\n";
    ++failures_;
  }

  const std::string* file(const std::string& path) const {
    const auto found = files_.find(path);
    return found == files_.end() ? nullptr : &found->second;
  }

  void check_files() {
    if (!allowed_problem_name(name_)) fail("the folder name is not lowercase letters and digits");
    for (const auto& [path, bytes] : files_) {
      std::istringstream parts(path);
      for (std::string part; std::getline(parts, part, '/');)
        if (!allowed_file_name(part)) fail(path + ": the name '" + part + "' is not allowed");
      // Pictures and the PDF are not text; neither need an invalid input be.
      if (binary_file(path) ||
          (path.compare(0, 19, "data/invalid_input/") == 0 && fs::path(path).extension() == ".in"))
        continue;
      const std::string why = text_file_problem(bytes);
      if (!why.empty()) fail(path + " " + why);
    }
  }

  void check_metadata() {
    std::vector<std::string> problems;
    if (const auto* text = file("problem.yaml"))
      yaml_ = read_problem_yaml(*text, problems);
    else
      problems.push_back("no problem.yaml");
    for (const auto& p : problems) fail(p);
    const auto* statement = file("statement/problem.en.tex");
    if (!statement)
      fail("no statement/problem.en.tex");
    else if (statement->find("\\problemname{" + yaml_.name + "}") == std::string::npos)
      fail("the statement's \\problemname is not the name in problem.yaml, " + yaml_.name);
    if (const auto* pdf = file("statement/problem.en.pdf"); pdf && pdf->compare(0, 5, "%PDF-") != 0)
      fail("statement/problem.en.pdf is not a PDF");
  }

  // data/: NAME.in with NAME.ans in sample/ and secret/ (and their test groups), NAME.in alone
  // in invalid_input/, the files a test may have beside it, test_group.yaml and NAME.yaml as
  // YAML; no input twice. The output validator's own cases (invalid_answer/, invalid_output/,
  // valid_output/) are allowed and not run here.
  void check_tests() {
    static const std::set<std::string> beside{".yaml", ".desc", ".hint", ".png", ".jpg",
                                              ".jpeg", ".svg",  ".args", ".out"};
    static const std::set<std::string> groups{"sample",         "secret",         "invalid_input",
                                              "invalid_answer", "invalid_output", "valid_output"};
    std::map<std::string, std::string> seen;  // input -> test
    std::size_t unchecked = 0;
    for (const auto& [path, bytes] : files_) {
      if (path.compare(0, 5, "data/") != 0) continue;
      const fs::path p(path);
      const std::string group = *std::next(p.begin()), stem = (p.parent_path() / p.stem()).string();
      if (p.extension() == ".yaml") {
        try {
          if (!YAML::Load(bytes).IsMap()) fail(path + " is not a map of keys");
        } catch (const YAML::Exception& e) {
          fail(path + " is not YAML: " + e.what());
        }
        if (p.filename() != "test_group.yaml" && !file(stem + ".in"))
          fail(path + " belongs to no test");
        continue;
      }
      if (!groups.count(group) || std::distance(p.begin(), p.end()) < 3) {
        fail(path + " is in no test group the format knows");
        continue;
      }
      if (path.find(".files/") != std::string::npos) continue;  // a test's working files
      const bool judged = group == "sample" || group == "secret";
      if (!judged && group != "invalid_input") {
        unchecked += p.extension() == ".in";
        continue;
      }
      if (p.extension() == ".in") {
        if (const auto [first, fresh] = seen.insert({bytes, stem}); !fresh)
          fail(path + " holds the same input as " + first->second + ".in");
        if (!judged) {
          invalid_.push_back({stem.substr(5), &bytes, nullptr});
          continue;
        }
        const auto* ans = file(stem + ".ans");
        if (!ans)
          fail(path + " has no .ans");
        else
          tests_.push_back({stem.substr(5), &bytes, ans});
      } else if (!file(stem + ".in") || (!judged && p.extension() == ".ans") ||
                 (p.extension() != ".ans" && !beside.count(p.extension().string()))) {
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
      } else if (top == "output_validator") {
        auto& v = output_validator["output_validator"];
        v.name = "output_validator";
        v.flags = &options_.flags;
        v.sources[p.filename().string()] = bytes;
      } else if (top == "generators" && p.extension() == ".cpp" &&
                 p.parent_path() == "generators") {
        programs_.push_back({"generators/" + p.stem().string(),
                             {{p.filename().string(), bytes}},
                             &options_.generator_flags,
                             {},
                             {}});
      }
    }
    for (auto& [name, program] : output_validator) programs_.push_back(program);
    std::size_t validators = 0, accepted = 0;
    for (const auto& p : programs_) {
      validators += p.is("input_validators/");
      accepted += p.is("submissions/accepted/");
      if (p.is("submissions/") &&
          !submission_folder(fs::path(p.name).parent_path().filename().string()))
        fail(p.name + ": not a folder of expected results");
    }
    if (validators == 0) fail("no input validator");
    if (accepted == 0) fail("no accepted submission");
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

  std::string command(const std::vector<std::string>& flags) const {
    std::string text = options_.compiler;
    for (const auto& f : flags) text += " " + f;
    return text;
  }

  void compile(Program& program, std::size_t index) {
    process::Run request{
        .program = find_on_path(options_.compiler), .args = *program.flags, .timeout_seconds = 600};
    request.args.insert(request.args.end(), {"-o", "program"});
    for (const auto& [name, bytes] : program.sources) {
      request.files[name] = bytes;
      request.args.push_back(name);
    }
    const auto binary = compiled_binary(request, program.error);
    if (!binary) return;
    program.binary = scratch_.path() / ("program" + std::to_string(index));
    files::write_whole(program.binary, *binary);
    fs::permissions(program.binary, fs::perms::owner_all);
  }

  // The program the compiler makes of the request's sources, compiled once per process: the
  // same sources with the same flags (a problem's copies of one program, or the checks of
  // several folders) reuse the first binary. nullopt, and the compiler's message, on failure.
  static std::optional<std::string> compiled_binary(const process::Run& request,
                                                    std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, std::string> binaries;
    std::string key = request.program;
    for (const auto& a : request.args) key += '\0' + a;
    for (const auto& [name, bytes] : request.files) key += '\0' + name + '\0' + bytes;
    {
      std::lock_guard lock(mutex);
      if (const auto found = binaries.find(key); found != binaries.end()) return found->second;
    }
    const auto r = process::run(request);
    const auto binary = r.files.find("program");
    if (!r.exited(0) || binary == r.files.end()) {
      error = r.err.substr(0, 2000);
      return std::nullopt;
    }
    std::lock_guard lock(mutex);
    return binaries.emplace(key, binary->second).first->second;
  }

  const Program* compiled(const std::string& name) const {
    for (const auto& p : programs_)
      if (p.name == name && p.error.empty()) return &p;
    return nullptr;
  }

  // Every input validator accepts every test and rejects every invalid input.
  void validate_inputs() {
    std::vector<const Program*> validators;
    for (const auto& p : programs_)
      if (p.is("input_validators/") && p.error.empty()) validators.push_back(&p);
    std::vector<Test> all = tests_;
    all.insert(all.end(), invalid_.begin(), invalid_.end());
    // For a valid test, the first rejection; for an invalid one, whether some validator rejects.
    std::vector<std::string> outcome(all.size());
    parallel_for(all.size(), options_.jobs, "validating " + name_, [&](std::size_t i) {
      bool rejected = false;
      for (const auto* v : validators) {
        const auto r = process::run(
            {.program = v->binary.string(), .stdin_data = *all[i].in, .timeout_seconds = 60});
        if (r.exited(42)) continue;
        rejected = true;
        if (outcome[i].empty())
          outcome[i] = v->name + " rejects it (exit " + std::to_string(r.exit_code) + ": " +
                       r.out.substr(0, r.out.find('\n')) + ")";
      }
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

  // Every submission on every test, judged by the output validator with the tests' arguments,
  // or by the default comparison.
  void judge_submissions() {
    const Program* checker = compiled("output_validator");
    for (const auto& p : programs_)
      if (p.name == "output_validator" && !p.error.empty())
        throw std::runtime_error("the output validator does not compile");
    std::vector<std::string> args;
    if (const auto* group = file("data/test_group.yaml")) {
      const auto node = YAML::Load(*group)["output_validator_args"];
      if (node && node.IsSequence())
        for (const auto& a : node) args.push_back(a.as<std::string>());
    }
    for (const auto& p : programs_)
      if (p.is("submissions/") && p.error.empty()) submissions_.push_back(&p);
    runs_.assign(submissions_.size(), std::vector<Run>(tests_.size()));
    const double limit = yaml_.time_limit;
    // A submission meant to be too slow may run to twice the limit, so that the timing phase can
    // see how far beyond the limit it goes; the verdict is the same.
    const double slow_cap = limit * std::max(2.0, yaml_.time_limit_to_tle + 0.5);
    std::vector<std::string> validator_failures(runs_.size() * tests_.size());
    parallel_for(submissions_.size() * tests_.size(), options_.jobs, "judging " + name_,
                 [&](std::size_t job) {
                   const Program& s = *submissions_[job / tests_.size()];
                   const Test& t = tests_[job % tests_.size()];
                   Run& run = runs_[job / tests_.size()][job % tests_.size()];
                   const double cap = s.is("submissions/time_limit_exceeded/") ? slow_cap : limit;
                   process::Run submission{.program = s.binary.string(),
                                           .stdin_data = *t.in,
                                           .timeout_seconds = 3 * cap + 2,
                                           .cpu_limit_seconds = cap,
                                           .sandboxed = true};
                   if (yaml_.memory > 0)
                     submission.memory_limit_bytes =
                         static_cast<std::uint64_t>(yaml_.memory) * process::mebibyte;
                   const auto r = process::run(submission);
                   run.seconds = r.cpu_seconds;
                   if (r.memory_exceeded) {  // a judge calls it a run-time error
                     run.verdict = Verdict::crashed;
                     run.message = "peak memory past " + std::to_string(yaml_.memory) + " MiB";
                     return;
                   }
                   if (r.timed_out || r.cpu_seconds > limit || r.signal == SIGXCPU ||
                       (r.signal == SIGKILL && r.cpu_seconds >= cap)) {
                     run.verdict = Verdict::too_slow;
                     return;
                   }
                   if (!r.exited(0)) {  // a signal, an exit code, output past its limit
                     run.verdict = Verdict::crashed;
                     run.message = r.signal != 0 ? "signal " + std::to_string(r.signal)
                                                 : "exit code " + std::to_string(r.exit_code);
                     if (r.output_exceeded) run.message = "output past the limit";
                     if (!r.failure.empty()) run.message = r.failure;
                     return;
                   }
                   if (!checker) {
                     run.verdict =
                         tokens_match(r.out, *t.ans) ? Verdict::accepted : Verdict::wrong_answer;
                     return;
                   }
                   process::Run request{
                       .program = checker->binary.string(),
                       .args = {"input", "answer", "feedback/"},
                       .files = {{"input", *t.in}, {"answer", *t.ans}, {"feedback/.keep", ""}},
                       .stdin_data = r.out,
                       .timeout_seconds = 60};
                   request.args.insert(request.args.end(), args.begin(), args.end());
                   const auto judged = process::run(request);
                   const auto message = judged.files.find("feedback/judgemessage.txt");
                   run.message = message == judged.files.end()
                                     ? ""
                                     : message->second.substr(0, message->second.find('\n'));
                   if (judged.exited(42))
                     run.verdict = Verdict::accepted;
                   else if (judged.exited(43))
                     run.verdict = Verdict::wrong_answer;
                   else
                     validator_failures[job] =
                         "the output validator failed on " + t.name + " for " + s.name + ": exit " +
                         std::to_string(judged.exit_code) + " " + judged.err.substr(0, 200);
                 });
    for (const auto& f : validator_failures)
      if (!f.empty()) fail(f);
  }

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
      const std::string path = submissions_[i]->name.substr(std::string("submissions/").size());
      std::map<Verdict, std::vector<std::string>> by_verdict;
      for (std::size_t j = 0; j < tests_.size(); ++j)
        by_verdict[runs_[i][j].verdict].push_back(tests_[j].name);
      const auto holds = [&](const std::set<Verdict>& permitted,
                             const std::set<Verdict>& required) {
        bool met = required.empty();
        for (const auto& [v, names] : by_verdict) {
          if (!permitted.count(v)) return false;
          met = met || required.count(v);
        }
        return met;
      };
      const auto* folder = submission_folder(path.substr(0, path.find('/')));
      bool held = folder && holds(folder->permitted, folder->required);
      for (const auto& e : expectations) {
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

  double slowest(std::size_t submission) const {
    double s = 0;
    for (const auto& r : runs_[submission]) s = std::max(s, r.seconds);
    return s;
  }

  // Accepted runs within the limit over the safety factor; each too-slow submission beyond the
  // limit times the timeout factor on some test.
  void check_timing() {
    const double limit = yaml_.time_limit;
    double slowest_accepted = 0;
    std::ostringstream out;
    out << std::fixed << std::setprecision(2);
    for (std::size_t i = 0; i < submissions_.size(); ++i) {
      if (submissions_[i]->is("submissions/accepted/"))
        slowest_accepted = std::max(slowest_accepted, slowest(i));
      if (!submissions_[i]->is("submissions/time_limit_exceeded/")) continue;
      const double beyond = limit * yaml_.time_limit_to_tle;
      std::ostringstream line;
      line << std::fixed << std::setprecision(2) << submissions_[i]->name << " runs " << slowest(i)
           << " s at most, " << (slowest(i) > beyond ? "beyond" : "NOT beyond")
           << " the limit times " << yaml_.time_limit_to_tle << ", " << beyond << " s";
      if (slowest(i) > beyond)
        report_ << "  margin: " << line.str() << "\n";
      else
        fail(line.str());
    }
    const double allowed = limit / yaml_.ac_to_time_limit;
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << "the slowest accepted run, " << slowest_accepted
         << " s, is " << (slowest_accepted <= allowed ? "within" : "BEYOND") << " the limit "
         << limit << " s over the safety factor " << yaml_.ac_to_time_limit << ", " << allowed
         << " s";
    if (slowest_accepted <= allowed)
      report_ << "  margin: " << line.str() << "\n";
    else
      fail(line.str());
  }

  // generators/commands.txt: each test it names is remade byte for byte.
  void remake_tests() {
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
    const auto colon = line.find(": ");
    if (colon == std::string::npos) return "not TEST: COMMAND";
    const auto* expected = file(line.substr(0, colon));
    if (!expected) return "no such test";
    std::istringstream stages(line.substr(colon + 2));
    std::optional<std::string> data;
    for (std::string stage; std::getline(stages, stage, '|');) {
      std::istringstream words(stage);
      std::vector<std::string> argv;
      for (std::string w; words >> w;) argv.push_back(w);
      if (argv.empty()) return "an empty command";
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
      data = r.out;
    }
    return data && as_lf_text(*data) == *expected ? "" : "makes other bytes than the test";
  }

  // The zip beside the folder unpacks to exactly the folder: under the problem's name, or at
  // its root with the statement as problem.pdf.
  void check_zip() {
    const fs::path zip = problem_.parent_path() / (name_ + ".zip");
    if (!fs::exists(zip)) return;
    const auto unpacked = unpack_zip(zip);
    std::map<std::string, std::string> expected;
    const bool at_root = unpacked.count("problem.yaml") > 0;
    for (const auto& [path, bytes] : files_) expected[(at_root ? "" : name_ + "/") + path] = bytes;
    if (at_root)
      if (const auto* pdf = file("statement/problem.en.pdf")) expected["problem.pdf"] = *pdf;
    if (unpacked == expected)
      report_ << "  " << zip.filename().string() << " unpacks to exactly the folder"
              << (at_root ? " at its root, with problem.pdf" : "") << "\n";
    else
      fail(zip.filename().string() + " does not unpack to exactly the folder");
  }

  fs::path problem_;
  std::string name_;
  const ExportCheckOptions& options_;
  std::ostream& report_;
  std::map<std::string, std::string> files_;
  int failures_ = 0;
  ProblemYaml yaml_;
  std::vector<Test> tests_, invalid_;
  files::ScratchFolder scratch_{"export-check"};
  std::vector<Program> programs_;
  std::vector<const Program*> submissions_;
  std::vector<std::vector<Run>> runs_;
};

}  // namespace

bool check_exported_problem(const fs::path& problem, const ExportCheckOptions& options,
                            std::ostream& report) {
  return ProblemCheck(problem, options, report).run();
}
