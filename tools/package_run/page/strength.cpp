// The strength section of the pictures page: a task's mutation score and survivors
// (BUILD/mutants/<task>.tsv) and the limits of its problems (BUILD/limits/<problem>.tsv).
#include <sstream>
#include <stdexcept>

#include "tools/package_run/commands/limits.hpp"
#include "tools/package_run/mutate/mutants_table.hpp"
#include "tools/package_run/mutate/mutate.hpp"
#include "tools/package_run/page/html.hpp"

namespace {

// Text on the page, escaped as the rest of the page is.
constexpr auto escape = &html_escape;

}  // namespace

// Builds the mutants part and the limits parts into one body and wraps it at the end. A table that
// does not exist just leaves its part out, so a task that was never mutated or measured adds
// nothing to the page.
std::string strength_section_html(const Context& ctx, const TaskFile& task) {
  std::ostringstream h;
  if (const auto text =
          process::read_file((ctx.build / "mutants" / (task.name + ".tsv")).string())) {
    h << "<h3>Mutants</h3>\n";
    // A table that cannot be parsed becomes a sentence on the page instead of an exception, so the
    // limits below and the rest of the page are still made.
    try {
      const auto table = mutation::read_table(*text);
      const auto counts = mutation::counts_of(table);
      h << "<p>" << escape(table.solver) << " " << (table.exported_only ? "exported" : "all")
        << " tests " << table.tests << ": " << mutation::counts_text(counts) << "; score <b>"
        << mutation::score(counts) << "%</b></p>\n";
      // Skipped at zero so that no empty list is written.
      if (counts[mutation::Status::survived] > 0) {
        h << "<ul class=\"survivors\">\n";
        for (const auto& row : table.rows)
          if (row.status == mutation::Status::survived)  // by id, as mutate prints it
            h << "<li><code>" << escape(row.id) << "</code> (line " << row.line << ", column "
              << row.column << ")</li>\n";
        h << "</ul>\n";
      }
    } catch (const std::runtime_error& e) {
      h << "<p>" << escape("the mutants table " + task.name + ".tsv cannot be read: " + e.what())
        << "</p>\n";
    }
  }
  for (const auto& problem : task.exports) {
    const auto bounds = read_limits_tsv(ctx.build / "limits" / (problem.name + ".tsv"));
    // Decided before the heading is written, so a problem without bounds leaves no empty table.
    if (!bounds) continue;
    h << "<h3>Limits of " << escape(problem.name) << "</h3>\n<table class=\"limits\">\n"
      << "<tr><th>bound</th><th>range</th><th>smallest (test)</th><th>largest (test)</th></tr>\n";
    for (const auto& b : *bounds) {
      // One end of a bound: the value 7 from test 03 reads "7 (03)", with " not at the end" added
      // and the cell marked when the limit itself was not reached. An empty value shows as "-".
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
  const std::string body = h.str();
  // The title is added only around a body with content; an empty result leaves the task's section
  // unchanged.
  return body.empty()
             ? ""
             : "<div class=\"strength\">\n<h3>Strength of the tests</h3>\n" + body + "</div>\n";
}
