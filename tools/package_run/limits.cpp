/*
 * Collects, for a problem, the bounds its validator reports over the exported tests and shows
 * which tests reach their ends. Tests are validated in parallel into separate reports, which are
 * then merged in test order into one entry per bound name. The command prints that result as an
 * aligned table and writes it as a tab-separated file under the build folder, whose nine columns
 * the reader at the end turns back into the same records. Numbers stay decimal strings throughout,
 * so their size is not limited by an integer type.
 */
#include "tools/package_run/limits.hpp"

#include <charconv>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>

#include "driver/files.hpp"
#include "driver/recipe.hpp"
#include "driver/tsv.hpp"
#include "tools/package_run/parallel.hpp"
#include "tools/package_run/selection.hpp"

namespace fs = std::filesystem;

namespace {

// Decimal integers of any length compared by value: sign, then length, then digits.
int compare_numbers(const std::string& a, const std::string& b) {
  // With equal signs a longer digit string counts as larger, which holds only without leading
  // zeros. For -12 and -5 the magnitude is 1, negated to -1, so -12 is smaller.
  const bool na = a.starts_with('-'), nb = b.starts_with('-');
  if (na != nb) return na ? -1 : 1;
  const std::string da = a.substr(na ? 1 : 0), db = b.substr(nb ? 1 : 0);
  int magnitude = da.size() != db.size() ? (da.size() < db.size() ? -1 : 1) : da.compare(db);
  // string::compare may return any positive or negative int; reducing it to -1, 0 or 1 gives
  // callers one fixed scale.
  magnitude = magnitude < 0 ? -1 : magnitude > 0 ? 1 : 0;
  return na ? -magnitude : magnitude;
}

// Needs at least one digit after an optional minus: an empty string, "-" and "+5" are all refused.
bool is_number(const std::string& s) {
  const std::size_t start = s.starts_with('-') ? 1 : 0;
  if (s.size() == start) return false;
  for (std::size_t i = start; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Used both to measure a column and to print it, so widths and cells agree; a bound with no value
// shows as "-".
std::string reach(const std::string& value, const std::string& test) {
  return value.empty() ? "-" : value + " (" + test + ")";
}

}  // namespace

// Appends one "test: reason" entry to `invalid` for each unreadable or rejected test, whose values
// then take no part in the bounds.
std::vector<BoundReach> problem_limits(const Context& ctx, const TaskFile& task,
                                       const ExportEntry& problem,
                                       std::vector<std::string>& invalid) {
  std::vector<RecipeEntry> tests;
  for (const auto& e : all_tests(task))
    if (e.exported) tests.push_back(e);
  struct Report {
    std::string reason;  // empty: valid
    std::vector<std::vector<std::string>> lines;
  };
  // Sized before the parallel loop: each job writes only the slot of its own index, so the jobs
  // need no lock here.
  std::vector<Report> reports(tests.size());
  const std::string layout = problem.layout.empty() ? task.default_layout() : problem.layout;
  parallel_for(tests.size(), ctx.jobs, "limits of " + problem.name, [&](std::size_t i) {
    const auto& e = tests[i];
    std::string unread;
    const auto text = process::read_test(test_path(task, e).string(), unread);
    if (!text) {
      reports[i].reason = "cannot be read: " + unread;
      return;
    }
    // A test may be stored in another layout than the problem's, so it is converted before the
    // validator sees it.
    const std::string stored = e.layout.empty() ? task.default_layout() : e.layout;
    const auto bounds =
        validator_bounds(ctx, task, layout, convert_layout(ctx, task, *text, stored, layout));
    if (!bounds.invalid.empty()) {
      reports[i].reason = bounds.invalid;
      return;
    }
    std::istringstream lines(bounds.lines);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      auto f = tsv::split(line);
      // LOW and HIGH are required, while MIN and MAX may be empty. A malformed line throws instead
      // of marking the test invalid.
      if (f.size() != 5 || !is_number(f[1]) || !is_number(f[2]) ||
          (!f[3].empty() && !is_number(f[3])) || (!f[4].empty() && !is_number(f[4])))
        throw std::runtime_error(task.validator + " --limits wrote a line that is not NAME LOW " +
                                 "HIGH MIN MAX: '" + line + "'");
      reports[i].lines.push_back(std::move(f));
    }
  });
  std::vector<BoundReach> bounds;
  // Maps a bound's name to its position in `bounds`, which keeps the order of first appearance;
  // positions stay valid as the vector grows.
  std::map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < tests.size(); ++i) {
    if (!reports[i].reason.empty()) {
      invalid.push_back(tests[i].test + ": " + reports[i].reason);
      continue;
    }
    for (const auto& f : reports[i].lines) {
      auto [it, fresh] = index.emplace(f[0], bounds.size());
      if (fresh) bounds.push_back({.name = f[0], .low = f[1], .high = f[2]});
      BoundReach& b = bounds[it->second];
      // The range may differ between tests; the merged one is the widest, so 1..10 and 0..5 give
      // 0..10.
      if (compare_numbers(f[1], b.low) < 0) b.low = f[1];
      if (compare_numbers(f[2], b.high) > 0) b.high = f[2];
      // The end is judged against this line's own LOW, not the merged one, and the first test to
      // reach it is kept.
      if (b.low_test.empty() && !f[3].empty() && compare_numbers(f[3], f[1]) <= 0)
        b.low_test = tests[i].test;
      if (b.high_test.empty() && !f[4].empty() && compare_numbers(f[4], f[2]) >= 0)
        b.high_test = tests[i].test;
      // The strict comparison keeps the earliest test when several share the smallest value.
      if (!f[3].empty() && (b.smallest.empty() || compare_numbers(f[3], b.smallest) < 0)) {
        b.smallest = f[3];
        b.smallest_test = tests[i].test;
      }
      if (!f[4].empty() && (b.largest.empty() || compare_numbers(f[4], b.largest) > 0)) {
        b.largest = f[4];
        b.largest_test = tests[i].test;
      }
    }
  }
  return bounds;
}

// Returns 1 only when --check is given and something was flagged; the table and files are produced
// either way.
int limits_command(const Context& ctx, const LimitsOptions& options, std::ostream& out) {
  const bool check = options.check;
  bool flagged = false;
  for (const auto& s : select(read_package(ctx.root), options.words)) {
    for (const auto& problem : s.task.exports) {
      std::vector<std::string> invalid;
      const auto bounds = problem_limits(ctx, s.task, problem, invalid);
      out << problem.name << " (" << s.task.validator << " --limits on the exported tests)\n";
      // Starting widths are the lengths of the headings. The range adds 2 for "..", so 1 and 1000
      // need 1 + 4 + 2 = 7.
      std::size_t name_width = 5, range_width = 5, small_width = 8, large_width = 7;
      for (const auto& b : bounds) {
        name_width = std::max(name_width, b.name.size());
        range_width = std::max(range_width, b.low.size() + b.high.size() + 2);
        small_width = std::max(small_width, reach(b.smallest, b.smallest_test).size());
        large_width = std::max(large_width, reach(b.largest, b.largest_test).size());
      }
      // std::left stays set on the stream and so aligns the rows below too, while setw must be
      // repeated for each cell.
      out << std::left << "  " << std::setw(static_cast<int>(name_width)) << "bound"
          << "  " << std::setw(static_cast<int>(range_width)) << "range"
          << "  " << std::setw(static_cast<int>(small_width)) << "smallest"
          << "  largest\n";
      // The column order must match the row built below and the field order in read_limits_tsv.
      std::string tsv =
          "bound\tlow\thigh\tsmallest\ttest\tlargest\ttest\tlow end in\thigh end in\n";
      for (const auto& b : bounds) {
        std::string flag;
        if (!b.low_reached()) flag += "no test holds its low end";
        if (!b.high_reached())
          flag += (flag.empty() ? "" : ", ") + std::string("no test holds its high end");
        flagged = flagged || !flag.empty();
        // The last column is padded only when a FLAG follows, so unflagged rows get no trailing
        // spaces.
        out << "  " << std::setw(static_cast<int>(name_width)) << b.name << "  "
            << std::setw(static_cast<int>(range_width)) << b.low + ".." + b.high << "  "
            << std::setw(static_cast<int>(small_width)) << reach(b.smallest, b.smallest_test)
            << "  " << std::setw(static_cast<int>(flag.empty() ? 0 : large_width))
            << reach(b.largest, b.largest_test) << (flag.empty() ? "" : "  FLAG: " + flag) << "\n";
        tsv += b.name + "\t" + b.low + "\t" + b.high + "\t" + b.smallest + "\t" + b.smallest_test +
               "\t" + b.largest + "\t" + b.largest_test + "\t" + b.low_test + "\t" + b.high_test +
               "\n";
      }
      for (const auto& i : invalid) out << "  invalid test " << i << "\n";
      // An invalid test also makes --check fail, even when no bound has a flag.
      flagged = flagged || !invalid.empty();
      files::write_whole_in_folder(ctx.build / "limits" / (problem.name + ".tsv"), tsv);
    }
  }
  out << (flagged ? "limits: some end of a bound is not reached (see FLAG above)\n"
                  : "limits: every end of every bound is reached\n");
  return check && flagged ? 1 : 0;
}

// Returns nothing when the file cannot be read, but an empty list when it holds only the heading.
std::optional<std::vector<BoundReach>> read_limits_tsv(const fs::path& path) {
  const auto text = process::read_file(path.string());
  if (!text) return std::nullopt;
  std::vector<BoundReach> out;
  std::istringstream lines(*text);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    const auto f = tsv::split(line);
    // Lines without exactly nine fields are skipped silently, so a short result does not signal an
    // error.
    if (f.size() != 9) continue;
    out.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
  }
  return out;
}
