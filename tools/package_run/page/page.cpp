/*
 * Builds the HTML of the pictures page as strings and touches no files. task_section writes one
 * task's part from its tests, the recorded run and a ready strength section; pictures_page puts
 * the shared head and style before the parts it is given and closes the document. Names, reasons
 * and cells go through html_escape, while links and ids go through percent_encoded and safe_id,
 * whose output needs no further escaping inside an attribute. The strength section and the parts
 * are already HTML and are inserted as they are.
 */
#include "tools/package_run/page/page.hpp"

#include <sstream>

#include "tools/package_run/page/draw.hpp"
#include "tools/package_run/page/html.hpp"

namespace {

// Two digits even for small values: 0x0A gives "0A", so an escape has a fixed length.
std::string hex_byte(unsigned char byte) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[byte >> 4], digits[byte & 15]};
}

// The separator is added only once the line has text, so an empty layout leaves no leading space:
// the command {"gen", "5"} gives "gen 5", and with the layout "rows" it gives "rows gen 5".
std::string recipe_line(const RecipeEntry& e) {
  std::string line = e.layout;
  for (const auto& word : e.command) line += (line.empty() ? "" : " ") + word;
  return line;
}

// The class of a recorded cell: its short verdict, "none" for a test not run.
const char* verdict_class(const TestResult& cell) {
  // These names must match the td classes in page_style; a verdict without a rule there shows
  // uncoloured.
  return cell.verdict == judge::Verdict::not_run ? "none" : judge::short_name(cell.verdict);
}

// The page's style: fixed-size frames, so every picture keeps its place whatever its size; a
// picture larger than its frame is scaled down, and a click opens it whole.
const char* page_style = R"(
body { font-family: sans-serif; margin: 16px; color: #1b1b1b; background: #ffffff; }
h1 { font-size: 22px; margin: 0 0 8px 0; }
h2 { font-size: 18px; margin: 24px 0 4px 0; }
p.about { margin: 0 0 10px 0; font-size: 13px; color: #444444; }
div.tests { display: flex; flex-wrap: wrap; gap: 14px; }
figure.test { margin: 0; width: 404px; }
div.frame { width: 400px; height: 340px; border: 2px solid #8fa3bf; display: flex; align-items: center; justify-content: center; background: #ffffff; }
div.frame a { display: flex; align-items: center; justify-content: center; width: 100%; height: 100%; }
div.frame img { max-width: 400px; max-height: 340px; }
div.failure { color: #c92a2a; font-size: 13px; padding: 12px; }
figcaption { font-size: 12px; line-height: 1.45; padding-top: 4px; }
figcaption .name { font-weight: bold; font-size: 14px; }
figcaption code { font-size: 12px; }
table.verdicts { border-collapse: collapse; margin-top: 3px; }
table.verdicts th, table.verdicts td { border: 1px solid #c8ced6; padding: 1px 4px; font-size: 11px; text-align: center; }
table.verdicts th { font-weight: normal; color: #444444; }
td.OK { background: #d3f9d8; } td.WA { background: #ffc9c9; } td.PE { background: #ffe8cc; }
td.TL { background: #fff3bf; } td.RE { background: #e5dbff; } td.CF { background: #ced4da; }
td.ML { background: #e5dbff; }
td.none { background: #f1f3f5; color: #868e96; }
table.limits td.unreached { background: #ffc9c9; }
)";

}  // namespace

// Only appends an s, so the word must have a regular plural; 0 gives "0 tests".
std::string plural(std::size_t n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string task_section(const TaskFile& task, const std::vector<Shown>& tests,
                         const std::optional<RecordedRun>& run, const std::string& results_name,
                         const std::string& strength) {
  std::ostringstream h;
  h << "<section class=\"task\" id=\"task-" << safe_id(task.name) << "\">\n<h2>"
    << html_escape(task.name) << "</h2>\n";
  h << "<p class=\"about\">" << plural(tests.size(), "test") << "; reference "
    << html_escape(task.reference) << "; "
    << (task.draw.empty() ? "no drawing program" : "drawn by " + html_escape(task.draw)) << "; ";
  if (run)
    h << "verdicts of the last recorded run (" << html_escape(results_name) << ")";
  else
    h << "no recorded run (./package run records one in " << html_escape(results_name) << ")";
  // The strength text is HTML already; escaping it here would show its tags as text.
  h << "</p>\n" << strength << "<div class=\"tests\">\n";
  for (const auto& s : tests) {
    h << "<figure class=\"test\" id=\"" << safe_id(task.name) << "-" << safe_id(s.entry.test)
      << "\">\n<div class=\"frame\">";
    // Three cases in this order: a picture, no picture and no failure (the task draws nothing), or
    // a failure. An empty failure is therefore read as "no drawing program", so a test that could
    // not be drawn must carry a reason.
    if (!s.picture.empty()) {
      // The two names are encoded apart and joined afterwards, since encoding the joined path
      // would turn its slash into %2F.
      const std::string link = percent_encoded(task.name) + "/" + percent_encoded(s.picture);
      h << "<a href=\"" << link << "\"><img src=\"" << link << "\" alt=\"test "
        << html_escape(s.entry.test) << " of " << html_escape(task.name) << "\"></a>";
    } else if (s.failure.empty()) {
      h << "<div class=\"failure\">no picture: the task file names no drawing program</div>";
    } else {
      // A reason starting with "invalid: " is shown as it is; others get "not drawn: " in front.
      h << "<div class=\"failure\">" << (s.failure.starts_with("invalid: ") ? "" : "not drawn: ")
        << html_escape(s.failure) << "</div>";
    }
    h << "</div>\n<figcaption>\n<div class=\"name\">" << html_escape(task.name) << " "
      << html_escape(s.entry.test) << "</div>\n";
    h << "<div class=\"recipe\">recipe: <code>" << html_escape(recipe_line(s.entry))
      << "</code></div>\n";
    h << "<div class=\"size\">size: " << html_escape(s.size) << "</div>\n";
    h << "<div class=\"answer\">reference answer: <code>" << html_escape(s.answer_line)
      << "</code></div>\n";
    if (run) {
      const auto row = run->results.find(s.entry.test);
      h << "<table class=\"verdicts\"><tr>";
      for (const auto& solver : run->solvers) h << "<th>" << html_escape(solver) << "</th>";
      h << "</tr><tr>";
      for (std::size_t c = 0; c < run->solvers.size(); ++c) {
        // A test without a row in the run, such as one added since, still gets one blank cell per
        // solver, so the columns stay under their headings.
        const TestResult cell = row == run->results.end() ? TestResult{} : row->second[c];
        const std::string v = row == run->results.end() ? "" : recorded_cell(cell);
        h << "<td class=\"" << verdict_class(cell) << "\">" << html_escape(v) << "</td>";
      }
      h << "</tr></table>\n";
    }
    h << "</figcaption>\n</figure>\n";
  }
  h << "</div>\n</section>\n";
  return h.str();
}

std::string pictures_page(const std::vector<std::string>& sections) {
  std::ostringstream h;
  h << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>The tests of "
       "the package</title>\n<style>"
    << page_style << "</style>\n</head>\n<body>\n<h1>The tests of the package</h1>\n";
  h << "<p class=\"about\">Every test of every task, drawn with the answer of the task's reference "
       "solver. A click on a picture opens it whole.</p>\n";
  for (const auto& s : sections) h << s;
  h << "</body>\n</html>\n";
  return h.str();
}

// Works byte by byte, so a space becomes %20 and a two-byte UTF-8 letter becomes two escapes, such
// as %C3%A9. A slash is encoded too, which is why callers pass one segment at a time.
std::string percent_encoded(const std::string& segment) {
  std::string out;
  for (const char c : segment) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~')
      out += c;
    else
      out += "%" + hex_byte(byte);
  }
  return out;
}

// Escaping '_' itself keeps the result reversible: "a.b" gives "a_2Eb", while the name "a_2Eb"
// gives "a_5F2Eb".
std::string safe_id(const std::string& name) {
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || c == '-')
      out += c;
    else
      out += "_" + hex_byte(byte);
  }
  return out;
}
