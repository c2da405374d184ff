// The strength section of the pictures page: a task's mutation score and survivors
// (BUILD/mutants/<task>.tsv) and the limits of its problems (BUILD/limits/<problem>.tsv).
#include <algorithm>
#include <map>
#include <sstream>

#include "tools/package_run/html.hpp"
#include "tools/package_run/limits.hpp"
#include "tools/package_run/mutate.hpp"

namespace {

// Text on the page, escaped as the rest of the page is.
constexpr auto escape = &html_escape;

// getline gives no field after a final tab, so that empty one is added by hand: a, tab, b, tab
// makes three fields. Without it a row whose last column is empty would count as one field
// shorter.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) out.push_back(f);
  if (!line.empty() && line.back() == '\t') out.emplace_back();
  return out;
}

}  // namespace

// Collects the mutant part and one limits table per exported problem, each from its own recorded
// file. A file that cannot be read just leaves its part out.
std::string strength_section_html(const Context& ctx, const TaskFile& task) {
  std::ostringstream h;
  if (const auto text =
          process::read_file((ctx.build / "mutants" / (task.name + ".tsv")).string())) {
    std::istringstream lines(*text);
    std::string line, heading;
    std::map<std::string, int> count;
    std::vector<std::vector<std::string>> survivors;
    while (std::getline(lines, line)) {
      if (line.starts_with("# ")) {
        // A later "# " line replaces an earlier one, so the last is the one shown.
        heading = line.substr(2);
        continue;
      }
      const auto f = fields(line);
      // The status is the eighth field, so shorter rows are passed over together with the row of
      // column names.
      if (f.size() < 8 || f[0] == "id") continue;
      ++count[f[7]];
      if (f[7] == "survived") survivors.push_back(f);
    }
    const int detected = count["killed"] + count["out-of-time"];
    // Equivalent and unbuilt mutants stay out of the score. With 7 killed, 1 out of time and 3
    // survived, detected is 8 and judged is 11, and 100 * 8 / 11 shows as 72, rounded down. With
    // nothing judged the score is set to 100, which also avoids dividing by zero.
    const int judged = detected + count["survived"];
    std::replace(heading.begin(), heading.end(), '\t', ' ');
    h << "<h3>Mutants</h3>\n<p>" << escape(heading) << ": " << count["killed"] << " killed, "
      << count["out-of-time"] << " out of time, " << count["survived"] << " survived, "
      << count["equivalent"] << " equivalent, " << count["not-built"] << " not built; score <b>"
      << (judged == 0 ? 100 : 100 * detected / judged) << "%</b></p>\n";
    if (!survivors.empty()) {
      h << "<ul class=\"survivors\">\n";
      for (const auto& f : survivors)
        h << "<li><code>" << escape(f[0]) << "</code></li>\n";  // the id, as mutate prints it
      h << "</ul>\n";
    }
  }
  for (const auto& problem : task.exports) {
    const auto bounds = read_limits_tsv(ctx.build / "limits" / (problem.name + ".tsv"));
    if (!bounds) continue;
    h << "<h3>Limits of " << escape(problem.name) << "</h3>\n<table class=\"limits\">\n"
      << "<tr><th>bound</th><th>range</th><th>smallest (test)</th><th>largest (test)</th></tr>\n";
    for (const auto& b : *bounds) {
      // One end of a bound: the value with the test that gave it, or "-" when no value is
      // recorded. An end that was not reached is marked by its class and also in words.
      const auto cell = [](const std::string& v, const std::string& t, bool reached) {
        return std::string(reached ? "<td>" : "<td class=\"unreached\">") +
               (v.empty() ? "-" : escape(v) + " (" + escape(t) + ")") +
               (reached ? "" : " not at the end") + "</td>";
      };
      h << "<tr><td>" << escape(b.name) << "</td><td>" << escape(b.low) << ".." << escape(b.high)
        << "</td>" << cell(b.smallest, b.smallest_test, b.low_reached())
        << cell(b.largest, b.largest_test, b.high_reached()) << "</tr>\n";
    }
    h << "</table>\n";
  }
  // The wrapper and its heading are added only around a non-empty body, so a task with no recorded
  // data gets no section at all.
  const std::string body = h.str();
  return body.empty()
             ? ""
             : "<div class=\"strength\">\n<h3>Strength of the tests</h3>\n" + body + "</div>\n";
}
