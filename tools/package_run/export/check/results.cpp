// The rules the submissions' results are held to: each submission's verdicts against its
// folder and submissions.yaml, and the problem's timing margins. Each reads the folder's files
// and the runs only.
#include <fnmatch.h>

#include <algorithm>
#include <iomanip>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/package_run/export/check/check.hpp"
#include "tools/package_run/export/rules.hpp"

using judge::Verdict;

namespace export_check {

namespace {

// One expectation of submissions.yaml: the submissions whose path matches, and the verdicts.
struct Expectation {
  // Matched against the path below submissions/, such as accepted/x.cpp.
  std::string pattern;
  // An absent value means the key was left out, which differs from an empty list:
  // check_expectations fills in a default only for the former.
  std::optional<std::set<Verdict>> permitted, required;
};

// The file is optional. If it is missing or not YAML the list is empty, and submissions are held
// to their folder's rule alone; a faulty key or verdict inside it is reported while reading goes
// on.
std::vector<Expectation> read_submissions_yaml(const ProblemFiles& problem, Findings& findings) {
  std::vector<Expectation> expectations;
  const auto* text = problem.file("submissions/submissions.yaml");
  if (!text) return expectations;
  YAML::Node root;
  try {
    root = YAML::Load(*text);
  } catch (const YAML::Exception& e) {
    findings.fail(std::string("submissions.yaml is not YAML: ") + e.what());
    return expectations;
  }
  // An unknown verdict is reported and left out of the set, so the rest of the list still applies.
  const auto verdicts = [&](const YAML::Node& node) {
    std::set<Verdict> set;
    if (!node.IsSequence()) findings.fail("submissions.yaml: a list of verdicts is not a list");
    for (const auto& item : node) {
      const auto v = judge::verdict_of_judge_name(item.as<std::string>(""));
      if (v)
        set.insert(*v);
      else
        findings.fail("submissions.yaml: '" + item.as<std::string>("") +
                      "' is not AC, WA, TLE or RTE");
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
        findings.fail("submissions.yaml: unexpected key " + k);
    }
    expectations.push_back(e);
  }
  return expectations;
}

// "accepted/x.cpp" of "submissions/accepted/x.cpp".
std::string under_submissions(const std::string& name) {
  // Cuts by length without looking, so the name must begin with submissions/.
  return name.substr(std::string("submissions/").size());
}

}  // namespace

// Gives 0 for an empty list.
double slowest_run(const std::vector<TestResult>& runs) {
  double s = 0;
  for (const auto& r : runs) s = std::max(s, r.seconds);
  return s;
}

std::string seconds_text(double value) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << value;
  return out.str();
}

// The entry runs[i][j] is submission i on test j, so runs needs a row per submission and a result
// per test, in the same order as those lists. Each submission yields exactly one finding, a note
// or a failure, with the same summary line.
void check_expectations(const ProblemFiles& problem, const std::vector<std::string>& submissions,
                        const std::vector<CheckedTest>& tests,
                        const std::vector<std::vector<TestResult>>& runs, Findings& findings) {
  const auto expectations = read_submissions_yaml(problem, findings);
  for (std::size_t i = 0; i < submissions.size(); ++i) {
    const std::string path = under_submissions(submissions[i]);
    std::map<Verdict, std::vector<std::string>> by_verdict;
    std::set<Verdict> seen;
    for (std::size_t j = 0; j < tests.size(); ++j) {
      by_verdict[runs[i][j].verdict].push_back(tests[j].name);
      seen.insert(runs[i][j].verdict);
    }
    // The folder's rule, then each matching entry of submissions.yaml: what it leaves out
    // permits every verdict and requires none.
    const auto* folder = submission_folder(path.substr(0, path.find('/')), problem.legacy());
    // An unknown folder gives a null pointer and counts as not held; the test comes first so that
    // the pointer is not followed.
    bool held = folder && holds(folder->rule(), seen);
    for (const auto& e : expectations) {
      // fnmatch returns 0 on a match. With no flags, a star also matches a slash, so *.cpp covers
      // accepted/x.cpp.
      if (fnmatch(e.pattern.c_str(), path.c_str(), 0) != 0) continue;
      // Entries can only tighten the result: each matching one must hold, and none makes up for a
      // broken folder rule. Without permitted, the verdicts seen are themselves the permitted set,
      // so that half cannot fail.
      held = held && holds({.permitted = e.permitted.value_or(seen),
                            .required = e.required.value_or(std::set<Verdict>{})},
                           seen);
    }
    std::ostringstream line;
    line << path << ":";
    for (const auto& [v, names] : by_verdict) {
      line << " " << judge::judge_name(v) << " " << names.size();
      if (v == Verdict::accepted) continue;
      line << " (";
      // Names at most six tests; with eight, six are listed and followed by dots, while the count
      // before them stays 8.
      for (std::size_t n = 0; n < names.size() && n < 6; ++n) line << (n ? " " : "") << names[n];
      line << (names.size() > 6 ? " ...)" : ")");
    }
    line << "; slowest run " << seconds_text(slowest_run(runs[i])) << " s";
    if (held)
      findings.note("as expected: " + line.str());
    else
      findings.fail("not as its folder and submissions.yaml expect: " + line.str());
  }
}

// Accepted runs within the limit over the safety factor; each too-slow submission beyond the
// limit times the too-slow factor on some test. The legacy form's factor of accepted runs is
// the format's default, 2: its limit is the slowest accepted run times time_multiplier.
TimingMargins timing_margins(const ProblemFiles& problem, const ProblemMetadata& metadata,
                             double limit, const std::vector<std::string>& submissions,
                             const std::vector<CheckedTest>& tests,
                             const std::vector<std::vector<TestResult>>& runs, Findings& findings) {
  TimingMargins m{.problem = problem.name,
                  .limit = limit,
                  .ac_factor = problem.legacy() ? 2.0 : metadata.yaml.ac_to_time_limit,
                  .tle_factor = metadata.yaml.time_limit_to_tle,
                  .memory_limit = metadata.yaml.memory};
  // The closing slash keeps a folder whose name merely begins with the same letters from matching.
  const auto in_folder = [](const std::string& name, const char* folder) {
    return name.starts_with(std::string("submissions/") + folder + "/");
  };
  for (std::size_t i = 0; i < submissions.size(); ++i) {
    const std::string path = under_submissions(submissions[i]);
    const bool accepted = in_folder(submissions[i], "accepted");
    for (std::size_t j = 0; j < tests.size(); ++j) {
      const TestResult& run = runs[i][j];
      // The first run is recorded even at 0 seconds, because its name is still empty; after that
      // only a strictly slower run replaces it, so ties keep the earlier one. Times of 0, 0.5 and
      // 0.5 end with the second run named.
      if (accepted && run.seconds >= m.slowest_accepted &&
          (run.seconds > m.slowest_accepted || m.slowest_accepted_run.empty()))
        m.slowest_accepted = run.seconds, m.slowest_accepted_run = path + " on " + tests[j].name;
      if (accepted) m.peak_accepted_memory = std::max(m.peak_accepted_memory, run.memory);
    }
    // Without tests there is no run at index 0 to start from below.
    if (!in_folder(submissions[i], "time_limit_exceeded") || tests.empty()) continue;
    // A too-slow submission counts by its slowest run; the problem by its fastest such one.
    std::size_t worst = 0;
    for (std::size_t j = 1; j < tests.size(); ++j)
      if (runs[i][j].seconds > runs[i][worst].seconds) worst = j;
    const TestResult& run = runs[i][worst];
    // Takes the minimum over submissions of each one's maximum: slowest runs of 6 s and 4 s leave
    // 4 s. The stopped mark and the name are taken from that same run, so the table's ">= "
    // belongs to the time it shows.
    if (!m.has_too_slow || run.seconds < m.fastest_too_slow) {
      m.has_too_slow = true;
      m.fastest_too_slow = run.seconds;
      m.too_slow_stopped = run.stopped;
      m.fastest_too_slow_run = path + " on " + tests[worst].name;
    }
    // Every too-slow submission is tested by itself, so each one that falls short gets its own
    // finding although the margins keep only the fastest. With limit 2 and factor 1.5, a slowest
    // run of exactly 3 s fails, as it does in holds().
    const double beyond = m.limit * m.tle_factor, slowest = slowest_run(runs[i]);
    if (slowest <= beyond)
      findings.fail(submissions[i] + " runs " + seconds_text(slowest) +
                    " s at most, NOT beyond the limit times " + seconds_text(m.tle_factor) + ", " +
                    seconds_text(beyond) + " s");
  }
  // Tested after all submissions are seen, so the problem gets at most one such finding, naming
  // the slowest run.
  if (m.slowest_accepted > m.limit / m.ac_factor)
    findings.fail("the slowest accepted run, " + seconds_text(m.slowest_accepted) + " s (" +
                  m.slowest_accepted_run + "), is BEYOND the limit " + seconds_text(m.limit) +
                  " s over the safety factor " + seconds_text(m.ac_factor) + ", " +
                  seconds_text(m.limit / m.ac_factor) + " s");
  return m;
}

}  // namespace export_check
