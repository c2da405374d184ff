#include "tools/package_run/commands/run_report.hpp"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "tools/package_run/engine/expectations.hpp"

namespace {

// A program and its words as one line ("standard_check tokens").
std::string joined_words(std::string line, const std::vector<std::string>& words) {
  for (const auto& word : words) line += " " + word;
  return line;
}

using judge::Verdict;

std::string cell_text(const TestResult& c) {
  if (c.verdict == Verdict::not_run) return judge::short_name(c.verdict);
  std::ostringstream s;
  s << judge::short_name(c.verdict) << ' ' << std::fixed << std::setprecision(2) << c.seconds << ' '
    << memory_text(c.memory);
  return s.str();
}

std::string join(const std::vector<std::string>& words, std::size_t most = 8) {
  std::string out;
  for (std::size_t i = 0; i < words.size() && i < most; ++i) out += (i ? " " : "") + words[i];
  if (words.size() > most) out += " ...";
  return out;
}

std::string verdicts_text(const std::set<Verdict>& verdicts) {
  std::string out;
  for (const auto v : verdicts)
    out += (out.empty() ? "" : " or ") + std::string(judge::long_name(v));
  return out.empty() ? "(nothing)" : out;
}

std::string row_name(const RecipeEntry& e) {
  return e.layout.empty() ? e.test : e.test + " " + e.layout;
}

// The tests the task's validator rejects, one line each; false when there is one.
bool print_invalid_tests(std::ostream& out, const Context& ctx, const TaskResults& results) {
  bool ok = true;
  for (const auto& t : results.tests)
    if (!t.invalid.empty()) {
      out << "invalid test "
          << std::filesystem::relative(test_path(results.task, t.entry), ctx.root).string() << ": "
          << t.invalid << "\n";
      ok = false;
    }
  return ok;
}

// The table: its heading, then a row per test and a column per shown solver, and at the end of a
// row why the test has no verdicts. False when the reference fails on a valid test.
bool print_table(std::ostream& out, const Context& ctx, const TaskResults& results,
                 const std::vector<std::size_t>& shown) {
  const TaskFile& task = results.task;
  const auto& tests = results.tests;
  const auto& solvers = results.solvers;
  const std::string folder = task.folder.filename().string();
  out << "\n"
      << (folder == task.name ? folder : folder + "/" + task.name) << ": " << tests.size()
      << " tests, time limit " << time_limit(ctx, task) << " s, reference " << task.reference
      << ", checker "
      << (task.checker.empty() ? "exact bytes" : joined_words(task.checker, task.checker_args))
      << "\n";
  std::vector<std::size_t> width(solvers.size());
  std::size_t test_width = 4;
  for (const auto& t : tests) test_width = std::max(test_width, row_name(t.entry).size());
  for (std::size_t c = 0; c < solvers.size(); ++c) {
    width[c] = std::max<std::size_t>(solvers[c].name.size(), 7);
    for (const auto& row : results.cells) width[c] = std::max(width[c], cell_text(row[c]).size());
  }
  out << std::left << std::setw(static_cast<int>(test_width)) << "test";
  // The heading's last name is not padded: a line ends without blanks.
  for (std::size_t i = 0; i < shown.size(); ++i)
    out << "  " << std::setw(i + 1 < shown.size() ? static_cast<int>(width[shown[i]]) : 0)
        << solvers[shown[i]].name;
  out << "\n";
  bool ok = true;
  for (std::size_t r = 0; r < tests.size(); ++r) {
    out << std::setw(static_cast<int>(test_width)) << row_name(tests[r].entry);
    for (const std::size_t c : shown)
      out << "  " << std::setw(static_cast<int>(width[c])) << cell_text(results.cells[r][c]);
    const SolverRun& reference = results.reference[r];
    if (!tests[r].invalid.empty()) {
      out << "  invalid";
    } else if (!reference.finished()) {
      out << "  reference " << judge::short_name(verdict_of(reference.ending)) << " "
          << reference.detail;
      ok = false;
    }
    out << "\n";
  }
  return ok;
}

// The solver of a column against its expectation, in one line (and one more for the tests its
// checker failed on); false when it contradicts it or the checker failed.
bool print_expectation(std::ostream& out, const TaskResults& results, std::size_t c,
                       std::size_t name_width) {
  const SolverEntry& solver = results.solvers[c];
  std::vector<std::string> test_names;
  std::vector<TestResult> column;
  for (std::size_t r = 0; r < results.tests.size(); ++r) {
    test_names.push_back(results.tests[r].entry.test);
    column.push_back(results.cells[r][c]);
  }
  const auto result = judge_expectation(solver.expected, test_names, column);
  std::string got;
  if (result.failures.empty()) got = "accepted on all " + std::to_string(result.judged) + " tests";
  for (const auto& [verdict, names] : result.failures)
    got +=
        (got.empty() ? "" : "; ") + std::string(judge::long_name(verdict)) + " on " + join(names);
  out << "  " << std::setw(static_cast<int>(name_width)) << solver.name << "  ";
  if (result.standing == Standing::no_expectation)
    out << got << "  (no expectation)\n";
  else
    out << (result.standing == Standing::as_expected ? "as expected" : "CONTRADICTS") << " ("
        << verdicts_text(solver.expected) << "): " << got << "\n";
  if (!result.checker_failures.empty())
    out << "  " << std::string(name_width, ' ') << "  checker failed on "
        << join(result.checker_failures, 3) << "\n";
  return result.ok();
}

}  // namespace

bool print_task_report(std::ostream& out, const Context& ctx, const TaskResults& results) {
  bool ok = print_invalid_tests(out, ctx, results);
  // The catalog's wrong solutions have no column: each gets one line in a section of its own.
  std::vector<std::size_t> shown, catalog;
  for (std::size_t c = 0; c < results.solvers.size(); ++c)
    (results.solvers[c].wrong ? catalog : shown).push_back(c);
  ok = print_table(out, ctx, results, shown) && ok;

  // Each solver against its expectation.
  std::size_t name_width = 0;
  for (const auto& solver : results.solvers) name_width = std::max(name_width, solver.name.size());
  std::vector<std::size_t> order = shown;
  order.insert(order.end(), catalog.begin(), catalog.end());
  for (const std::size_t c : order) {
    if (results.solvers[c].wrong && c == catalog.front())
      out << "  wrong solutions (each run until a test catches it):\n";
    ok = print_expectation(out, results, c, name_width) && ok;
  }
  return ok;
}
