/*
 * Measures how far the exported tests reach into the bounds their validator reports.
 * problem_limits validates each test in the problem's layout, parses the reported lines and merges
 * them by bound name into BoundReach records. limits_command prints these as a table, flags ends
 * that no test holds, and stores one TSV file per problem, which read_limits_tsv can load again.
 * Numbers stay decimal strings throughout, so their size is not limited by an integer type.
 */
#include "tools/package_run/commands/limits.hpp"

#include <charconv>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/files.hpp"
#include "driver/recipe.hpp"
#include "driver/tsv.hpp"
#include "tools/package_run/engine/parallel.hpp"
#include "tools/package_run/engine/selection.hpp"

namespace fs = std::filesystem;

namespace {

// Decimal integers of any length compared by value: sign, then length, then digits.
int compare_numbers(const std::string& a, const std::string& b) {
  const bool na = a.starts_with('-'), nb = b.starts_with('-');
  if (na != nb) return na ? -1 : 1;
  // Length stands for size here, so the digits must carry no leading zeros. "9" is below "10"
  // because it is shorter; "-12" against "-7" gives magnitude 1, which the last line turns into
  // -1.
  const std::string da = a.substr(na ? 1 : 0), db = b.substr(nb ? 1 : 0);
  int magnitude = da.size() != db.size() ? (da.size() < db.size() ? -1 : 1) : da.compare(db);
  // string::compare promises only a sign, so the result is cut to -1, 0 or 1.
  magnitude = magnitude < 0 ? -1 : magnitude > 0 ? 1 : 0;
  return na ? -magnitude : magnitude;
}

bool is_number(const std::string& s) {
  const std::size_t start = s.starts_with('-') ? 1 : 0;
  // Rejects both the empty string and a lone "-".
  if (s.size() == start) return false;
  for (std::size_t i = start; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// An end given by an earlier number of the test is written as that number's name: a word of
// letters, digits, blanks and the signs of a name ("l", "k + m"), never a number.
bool is_end_name(const std::string& s) {
  if (s.empty() || is_number(s) || s.front() == ' ' || s.back() == ' ') return false;
  // A tab or line break within a name would break up the row that limits_command writes for the
  // bound.
  for (const char c : s)
    if (c == '\t' || c == '\n' || c == '\r') return false;
  return true;
}

// One line of a validator's --limits report: NAME LOW HIGH MIN MAX, and for a relative bound
// HELD, the ends some value equals.
struct LimitsLine {
  std::string name, low, high, min, max;
  bool relative = false, low_held = false, high_held = false;
};

// Parses the fields of one report line, or returns nothing when their number or form is wrong.
// Callers can rely on min and max being both empty or both numbers.
std::optional<LimitsLine> limits_line(const std::vector<std::string>& f) {
  if (f.size() != 5 && f.size() != 6) return std::nullopt;
  // A sixth field makes the bound relative even when it is empty, which means that neither end is
  // held.
  LimitsLine l{f[0], f[1], f[2], f[3], f[4], f.size() == 6};
  const auto end_ok = [&](const std::string& end) {
    return is_number(end) || (l.relative && is_end_name(end));
  };
  if (!end_ok(l.low) || !end_ok(l.high) || (!l.min.empty() && !is_number(l.min)) ||
      (!l.max.empty() && !is_number(l.max)) || l.min.empty() != l.max.empty())
    return std::nullopt;
  if (l.relative) {
    if (f[5] != "" && f[5] != "low" && f[5] != "high" && f[5] != "low,high") return std::nullopt;
    // The check above admits just four spellings, so looking at the start and the end is enough:
    // "low,high" sets both flags, "high" only the second.
    l.low_held = f[5].starts_with("low");
    l.high_held = f[5].ends_with("high");
  } else {
    // For a plain bound the flags follow from the numbers: with range 1..10 and values 1 to 8, the
    // low end is held and the high end is not. A value beyond an end passes this test too, but
    // problem_limits drops such a line through outside_range before it uses the flags.
    l.low_held = !l.min.empty() && compare_numbers(l.min, l.low) <= 0;
    l.high_held = !l.max.empty() && compare_numbers(l.max, l.high) >= 0;
  }
  return l;
}

// Why the line's values cannot be within its range (a value below its low end or above its high
// end, as far as the ends are numbers), or empty.
std::string outside_range(const LimitsLine& l) {
  // A line without values cannot break its range. Past this point max is filled as well, since
  // limits_line refuses a line with only one of the two.
  if (l.min.empty()) return "";
  if (compare_numbers(l.min, l.max) > 0)
    return "its smallest value " + l.min + " is above its largest " + l.max;
  // An end given by name has no value here to compare with, so it is skipped.
  if (is_number(l.low) && compare_numbers(l.min, l.low) < 0)
    return "it holds " + l.min + ", outside its range " + l.low + ".." + l.high;
  if (is_number(l.high) && compare_numbers(l.max, l.high) > 0)
    return "it holds " + l.max + ", outside its range " + l.low + ".." + l.high;
  return "";
}

// The range's end shown for a bound over several tests: the earlier number's name where some
// test gives one, else the widest number (`wider` < 0 keeps the smaller).
void widen(std::string& shown, const std::string& end, int wider) {
  // A name replaces a number and then stays, whatever later tests give. Between two numbers the
  // sign of `wider` picks the direction: for a low end, shown "1" and end "0" compare as -1, times
  // -1 is 1, so "0" is taken.
  if (shown.empty() || (is_number(shown) && !is_number(end)))
    shown = end;
  else if (is_number(shown) && is_number(end) && compare_numbers(end, shown) * wider > 0)
    shown = end;
}

std::string reach(const std::string& value, const std::string& test) {
  return value.empty() ? "-" : value + " (" + test + ")";
}

}  // namespace

// Works in two passes: tests are validated and parsed in parallel, then merged one by one in test
// order, so the tests named in the result do not depend on which job finished first. Messages are
// appended to `invalid` and `refused`; neither is cleared here.
std::vector<BoundReach> problem_limits(const Context& ctx, const TaskFile& task,
                                       const ExportEntry& problem,
                                       std::vector<std::string>& invalid,
                                       std::vector<std::string>& refused) {
  std::vector<RecipeEntry> tests;
  for (const auto& e : all_tests(task))
    if (e.exported) tests.push_back(e);
  struct Report {
    std::string reason;  // empty: valid
    std::vector<LimitsLine> lines;
  };
  // Each job writes only to the report at its own index.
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
    // The test may be stored in another layout than the problem uses, so it is converted before
    // the validator sees it. An empty layout, on either side, means the task's default.
    const std::string stored = e.layout.empty() ? task.default_layout() : e.layout;
    const auto bounds =
        validator_bounds(ctx, task, layout, convert_layout(ctx, task, *text, stored, layout));
    if (!bounds.invalid.empty()) {
      reports[i].reason = bounds.invalid;
      return;
    }
    std::istringstream lines(bounds.lines);
    for (std::string line; std::getline(lines, line);) {
      // Accepts reports with CRLF line ends, whose "\r" would otherwise stick to the last field.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      auto parsed = limits_line(tsv::split(line));
      if (!parsed)
        throw ToolFailure(task.validator + " --limits wrote a line that is not NAME LOW " +
                          "HIGH MIN MAX [HELD]: '" + line + "'");
      reports[i].lines.push_back(std::move(*parsed));
    }
  });
  std::vector<BoundReach> bounds;
  // Maps a bound's name to its position in `bounds`, which keeps the order of first appearance. A
  // position stays valid when the vector grows, unlike a pointer.
  std::map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < tests.size(); ++i) {
    // An invalid test adds nothing to the bounds, so it cannot make an end look reached.
    if (!reports[i].reason.empty()) {
      invalid.push_back(tests[i].test + ": " + reports[i].reason);
      continue;
    }
    for (const auto& l : reports[i].lines) {
      // A value outside its own range: the validator accepted what its bound refuses.
      if (const std::string why = outside_range(l); !why.empty()) {
        refused.push_back("bound " + l.name + " in test " + tests[i].test + ": " + why);
        // Only this line is left out; the test's other bounds still count.
        continue;
      }
      // The size before the insertion is the index the new element will get. For a known name
      // emplace changes nothing and returns the existing entry.
      auto [it, fresh] = index.emplace(l.name, bounds.size());
      if (fresh) bounds.push_back({.name = l.name});
      BoundReach& b = bounds[it->second];
      widen(b.low, l.low, -1);
      widen(b.high, l.high, 1);
      // The first test that holds an end is the one recorded.
      if (b.low_test.empty() && l.low_held) b.low_test = tests[i].test;
      if (b.high_test.empty() && l.high_held) b.high_test = tests[i].test;
      // The strict comparison keeps the earliest test when several share the smallest value; the
      // largest is treated the same way below.
      if (!l.min.empty() && (b.smallest.empty() || compare_numbers(l.min, b.smallest) < 0)) {
        b.smallest = l.min;
        b.smallest_test = tests[i].test;
      }
      if (!l.max.empty() && (b.largest.empty() || compare_numbers(l.max, b.largest) > 0)) {
        b.largest = l.max;
        b.largest_test = tests[i].test;
      }
    }
  }
  return bounds;
}

int limits_command(const Context& ctx, const LimitsOptions& options, std::ostream& out) {
  const bool check = options.check;
  // Two levels of trouble: `refusing` fails the command in any case, `flagged` only when the check
  // option is set.
  bool flagged = false, refusing = false;
  for (const auto& s : select(read_package(ctx.root), options.words)) {
    for (const auto& problem : s.task.exports) {
      std::vector<std::string> invalid, refused;
      const auto bounds = problem_limits(ctx, s.task, problem, invalid, refused);
      out << problem.name << " (" << s.task.validator << " --limits on the exported tests)\n";
      // The starting widths are the lengths of the headings, so a column is never narrower than
      // its title.
      std::size_t name_width = 5, range_width = 5, small_width = 8, large_width = 7;
      for (const auto& b : bounds) {
        name_width = std::max(name_width, b.name.size());
        // The 2 is for the ".." between the ends: "1" and "100" need 6 characters.
        range_width = std::max(range_width, b.low.size() + b.high.size() + 2);
        small_width = std::max(small_width, reach(b.smallest, b.smallest_test).size());
        large_width = std::max(large_width, reach(b.largest, b.largest_test).size());
      }
      out << std::left << "  " << std::setw(static_cast<int>(name_width)) << "bound"
          << "  " << std::setw(static_cast<int>(range_width)) << "range"
          << "  " << std::setw(static_cast<int>(small_width)) << "smallest"
          << "  largest\n";
      std::string tsv =
          "bound\tlow\thigh\tsmallest\ttest\tlargest\ttest\tlow end in\thigh end in\n";
      for (const auto& b : bounds) {
        std::string flag;
        if (!b.low_reached()) flag += "no test holds its low end";
        if (!b.high_reached())
          flag += (flag.empty() ? "" : ", ") + std::string("no test holds its high end");
        flagged = flagged || !flag.empty();
        // The last value is padded only when a flag follows, so other rows end without trailing
        // blanks. Left alignment still holds from the heading, while setw has to be repeated for
        // each field.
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
      for (const auto& r : refused) out << "  error: " << r << "\n";
      // Invalid tests and refused values count as flagged too, even if each listed bound is
      // reached.
      flagged = flagged || !invalid.empty() || !refused.empty();
      refusing = refusing || !refused.empty();
      // Written even when problems were found, with a heading alone if there are no bounds.
      files::write_whole_in_folder(ctx.build / "limits" / (problem.name + ".tsv"), tsv);
    }
  }
  out << (refusing  ? "limits: a validator reports a value outside its bound (see error above)\n"
          : flagged ? "limits: some end of a bound is not reached (see FLAG above)\n"
                    : "limits: every end of every bound is reached\n");
  return refusing || (check && flagged) ? 1 : 0;
}

// Returns nothing when the table cannot be read, which differs from an empty list for a table
// without bounds.
std::optional<std::vector<BoundReach>> read_limits_tsv(const fs::path& path) {
  const auto text = process::read_file(path.string());
  if (!text) return std::nullopt;
  std::vector<BoundReach> out;
  std::istringstream lines(*text);
  std::string line;
  // The heading has nine fields as well, so it would pass the count below and be taken for a
  // bound.
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    const auto f = tsv::split(line);
    if (f.size() != 9) continue;
    // Fields are assigned by position, so the column order written by limits_command and the
    // member order of BoundReach must change together.
    out.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
  }
  return out;
}
