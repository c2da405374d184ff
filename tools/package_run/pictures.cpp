/*
 * Draws the tests of the given tasks and writes the page that shows them. For each task with a
 * drawing program, draw_pictures clears the old SVG files, has draw_task run the reference solver
 * and the program on every test in parallel, then adds the strength section and the recorded
 * verdicts. The collected TaskPage values are turned into index.html by page once all tasks are
 * drawn. The painter style takes a separate path that saves BMP files and writes no page.
 */
#include "tools/package_run/pictures.hpp"

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "judging/process.hpp"
#include "judging/recipe.hpp"
#include "judging/svg.hpp"
#include "tools/package_run/mutate.hpp"
#include "tools/package_run/parallel.hpp"

namespace fs = std::filesystem;

namespace {

// A drawing program is quick; this only stops one that hangs.
constexpr double draw_timeout_seconds = 60;

// Without a newline, find gives npos and substr takes the whole text. A carriage return before the
// newline is dropped, so "12\r\n5" gives "12".
std::string first_line(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Empty fields are kept: "a\t\tb" gives three fields and a trailing tab gives an empty last one.
// The result has at least one field even for an empty line, so callers may use front() without a
// check.
std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Replaces the whole file. It is closed before the check because buffered bytes may reach the disk
// only then, and a failure at that point must be noticed too.
void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
  f.close();
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

// Throws when the file cannot be read, so an empty result means an empty test.
std::string read_test(const fs::path& path) {
  const auto bytes = process::read_file(path.string());
  if (!bytes) throw std::runtime_error("cannot read " + path.string());
  return *bytes;
}

std::string plural(std::size_t n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// What the page says about one test.
struct Shown {
  RecipeEntry entry;
  // Filled as soon as the test is read, so it is shown even when a later step fails.
  std::string size;
  std::string answer_line;  // the reference's first line
  // Either this or failure is set once draw_task has handled the test; the page and the counts
  // choose by whether this is empty.
  std::string picture;      // relative to the page; empty when not drawn
  std::string failure;      // why it was not drawn
};

// A space goes in only after earlier text, so a recipe without a layout starts directly with its
// command.
std::string recipe_line(const RecipeEntry& e) {
  std::string line = e.layout;
  for (const auto& word : e.command) line += (line.empty() ? "" : " ") + word;
  return line;
}

// Reference answer and picture of every test of one task, in parallel.
std::vector<Shown> draw_task(const Context& ctx, const TaskFile& task, const fs::path& folder,
                             int jobs) {
  const auto entries = all_tests(task);
  // Dereferenced without a check: the task's reference must name one of its solvers.
  const SolverEntry& reference = *task.solver(task.reference);
  const std::string program = program_path(ctx, task.draw);
  // Sized before the jobs start, so each job writes only its own element, no lock is needed and
  // the results keep the order of the tests whichever job ends first.
  std::vector<Shown> shown(entries.size());
  parallel_for(entries.size(), jobs, "drawing " + task.name, [&](std::size_t i) {
    Shown& s = shown[i];
    s.entry = entries[i];
    const std::string text = read_test(test_path(task, s.entry));
    s.size = plural(text.size(), "byte") + ", " + plural(svg::line_count(text), "line");
    std::string input;
    // A test that cannot be converted to the reference's layout becomes a failure of that test
    // alone, and the other tests go on.
    try {
      input = convert_layout(ctx, task, text, s.entry.layout, reference.layout);
    } catch (const std::runtime_error& e) {
      s.failure = e.what();
      return;
    }
    // The solver gets the converted input, while the drawing program below gets the test as
    // stored, along with its layout.
    const SolverRun run = run_solver(ctx, task, reference.name, input);
    if (run.verdict != judge::Verdict::accepted) {
      s.failure = "the reference " + reference.name + " gave " + judge::short_name(run.verdict) +
                  (run.detail.empty() ? "" : " (" + run.detail + ")");
      return;
    }
    s.answer_line = first_line(run.answer);
    // The contents are handed over under the names "test" and "answer", the same names the
    // arguments below use; they must be changed together.
    process::Run request{.program = program,
                         .files = {{"test", text}, {"answer", run.answer}},
                         .timeout_seconds = draw_timeout_seconds};
    if (!s.entry.layout.empty()) request.args = {"--layout", s.entry.layout};
    // The file names come last: with the layout "rows" the arguments are --layout rows test
    // answer, and without a layout just test answer.
    request.args.insert(request.args.end(), {"test", "answer"});
    const auto r = process::run(request);
    // Empty output counts as a failure even with exit code 0, since there would be no picture to
    // show. The cause is the first that holds of timeout, signal and exit code: a program "p" that
    // exits with 2 after printing "bad" to its error output gives "p failed (exit code 2): bad".
    if (!r.exited(0) || r.out.empty()) {
      s.failure = task.draw + " failed (" +
                  (r.timed_out ? "timed out"
                   : r.signal  ? "signal " + std::to_string(r.signal)
                               : "exit code " + std::to_string(r.exit_code)) +
                  ")" + (r.err.empty() ? "" : ": " + first_line(r.err));
      return;
    }
    write_file(folder / (s.entry.test + ".svg"), r.out);
    // Set only after the file is written, so a picture named here was saved. The folder's own name
    // comes first because index.html lies one level above it.
    s.picture = folder.filename().string() + "/" + s.entry.test + ".svg";
  });
  return shown;
}

// Returns the literal from the list, not a pointer into v, so the result outlives the argument.
// Other text, the empty cell of a missing test included, becomes "none", so what a results file
// holds never reaches the class attribute.
const char* verdict_class(const std::string& v) {
  for (const char* known : {"OK", "WA", "PE", "TL", "RE", "CF"})
    if (v == known) return known;
  return "none";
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
td.none { background: #f1f3f5; color: #868e96; }
table.limits td.unreached { background: #ffc9c9; }
)";

struct TaskPage {
  // Not owned: it points into the vector passed to draw_pictures, which must stay unchanged until
  // the page is written.
  const TaskFile* task;
  std::vector<Shown> tests;
  // Empty when the results file is absent or has no usable header; the page then says how to
  // record a run.
  std::optional<RecordedRun> run;
  std::string results_name;  // the results file, as the page names it
  // Goes into the page unescaped, so its maker must have escaped the texts in it.
  std::string strength;      // the strength section (mutants and limits), HTML
};

// Writes the head, one section per task in the given order, and the closing tags. A task's section
// holds a figure per test: the picture or the reason for its absence, then the caption, then a
// verdict table if a run was recorded.
std::string page(const std::vector<TaskPage>& tasks) {
  using svg::escape;
  std::ostringstream h;
  h << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>The tests of "
       "the package</title>\n<style>"
    << page_style << "</style>\n</head>\n<body>\n<h1>The tests of the package</h1>\n";
  h << "<p class=\"about\">Every test of every task, drawn with the answer of the task's reference "
       "solver. A click on a picture opens it whole.</p>\n";
  for (const auto& t : tasks) {
    const TaskFile& task = *t.task;
    // Ids are made from the folder's name, which also names the pictures folder, while the
    // headings show the task's own name; the two may differ.
    const std::string folder = task.folder.filename().string();
    h << "<section class=\"task\" id=\"task-" << escape(folder) << "\">\n<h2>" << escape(task.name)
      << "</h2>\n";
    h << "<p class=\"about\">" << plural(t.tests.size(), "test") << "; reference "
      << escape(task.reference) << "; drawn by " << escape(task.draw) << "; ";
    if (t.run)
      h << "verdicts of the last recorded run (" << escape(t.results_name) << ")";
    else
      h << "no recorded run (./package run records one in " << escape(t.results_name) << ")";
    h << "</p>\n" << t.strength << "<div class=\"tests\">\n";
    for (const auto& s : t.tests) {
      const std::string id = folder + "-" + s.entry.test;
      h << "<figure class=\"test\" id=\"" << escape(id) << "\">\n<div class=\"frame\">";
      if (!s.picture.empty())
        h << "<a href=\"" << escape(s.picture) << "\"><img src=\"" << escape(s.picture)
          << "\" alt=\"test " << escape(s.entry.test) << " of " << escape(task.name) << "\"></a>";
      else
        h << "<div class=\"failure\">not drawn: " << escape(s.failure) << "</div>";
      h << "</div>\n<figcaption>\n<div class=\"name\">" << escape(task.name) << " "
        << escape(s.entry.test) << "</div>\n";
      h << "<div class=\"recipe\">recipe: <code>" << escape(recipe_line(s.entry))
        << "</code></div>\n";
      h << "<div class=\"size\">size: " << escape(s.size) << "</div>\n";
      h << "<div class=\"answer\">reference answer: <code>" << escape(s.answer_line)
        << "</code></div>\n";
      if (t.run) {
        const auto row = t.run->verdicts.find(s.entry.test);
        h << "<table class=\"verdicts\"><tr>";
        for (const auto& solver : t.run->solvers) h << "<th>" << escape(solver) << "</th>";
        h << "</tr><tr>";
        for (std::size_t c = 0; c < t.run->solvers.size(); ++c) {
          // The index stays in range because read_recorded_run keeps only rows with as many cells
          // as there are solvers. A test without a row gets blank cells.
          const std::string v = row == t.run->verdicts.end() ? "" : row->second[c];
          h << "<td class=\"" << verdict_class(v) << "\">" << (v.empty() ? "" : escape(v))
            << "</td>";
        }
        h << "</tr></table>\n";
      }
      h << "</figcaption>\n</figure>\n";
    }
    h << "</div>\n</section>\n";
  }
  h << "</body>\n</html>\n";
  return h.str();
}

// The painter's BMP of each test, as the window saves it.
int draw_painter_pictures(const Context& ctx, const std::vector<TaskFile>& tasks) {
  int drawn = 0, failed = 0;
  for (const auto& task : tasks) {
    if (!task.pictures) continue;
    const fs::path folder = ctx.build / "pictures" / task.folder.filename();
    // The SVG pictures share this folder and are left alone; an earlier BMP of the same test is
    // overwritten.
    fs::create_directories(folder);
    const std::string program = program_path(ctx, "painter_picture");
    for (const auto& entry : all_tests(task)) {
      const fs::path test = test_path(task, entry);
      const auto r = process::run({.program = program,
                                   .stdin_data = read_test(test),
                                   .timeout_seconds = draw_timeout_seconds});
      if (!r.exited(0)) {
        std::cout << fs::relative(test, ctx.root).string() << ": "
                  << (r.err.empty() ? "painter_picture failed" : first_line(r.err)) << "\n";
        ++failed;
      }
      if (r.out.empty()) continue;
      write_file(folder / (entry.test + ".bmp"), r.out);
      ++drawn;
    }
    std::cout << "drew " << task.name << " into " << folder.string() << "\n";
  }
  std::cout << drawn << " pictures, " << failed << " of them empty\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace

// Reads a tab-separated table whose first non-blank line is "test" followed by the solvers, with
// one row per test after it. A missing file gives nullopt without a warning, since a task may
// never have been run; a wrong header gives nullopt with one.
std::optional<RecordedRun> read_recorded_run(const fs::path& path,
                                             std::vector<std::string>& warnings) {
  const auto bytes = process::read_file(path.string());
  if (!bytes) return std::nullopt;
  RecordedRun run;
  std::istringstream in(*bytes);
  std::string line;
  int number = 0;
  // Zero means that the header has not been seen yet; split_tabs returns at least one field, so
  // the header always makes it nonzero.
  std::size_t fields = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines are skipped, so the number in a warning matches the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto words = split_tabs(line);
    if (fields == 0) {
      if (words.front() != "test") {
        warnings.push_back(path.string() + ": the first line does not start with 'test'");
        return std::nullopt;
      }
      fields = words.size();
      run.solvers.assign(words.begin() + 1, words.end());
      continue;
    }
    // A row of another width would put verdicts under the wrong solvers. After "test", "a", "b"
    // the width is 3, so a row of 2 fields is skipped with a warning and the other rows are kept.
    if (words.size() != fields) {
      warnings.push_back(path.string() + ":" + std::to_string(number) + ": " +
                         std::to_string(words.size()) + " fields, not " + std::to_string(fields));
      continue;
    }
    const std::string test = words.front();
    // If a test is listed twice, the later row replaces the earlier one.
    run.verdicts[test].assign(words.begin() + 1, words.end());
  }
  // The file was empty or held only blank lines.
  if (fields == 0) return std::nullopt;
  return run;
}

// Returns 0 when no test failed and 1 otherwise; the page is written before that, with the reasons
// on it. A task without a drawing program is named on the console and counts as no failure.
int draw_pictures(const Context& ctx, const std::vector<TaskFile>& tasks, bool painter_style,
                  int jobs) {
  if (painter_style) return draw_painter_pictures(ctx, tasks);
  const fs::path root = ctx.build / "pictures";
  std::vector<TaskPage> pages;
  int drawn = 0, failed = 0;
  for (const auto& task : tasks) {
    if (task.draw.empty()) {
      std::cout << task.name << ": no drawing program in its task file\n";
      continue;
    }
    const fs::path folder = root / task.folder.filename();
    fs::create_directories(folder);
    // Done before drawing, so a test that was removed or fails this time leaves no outdated
    // picture behind. Only .svg files go; the painter's BMP files stay.
    for (const auto& old : fs::directory_iterator(folder))
      if (old.is_regular_file() && old.path().extension() == ".svg") fs::remove(old.path());
    TaskPage p{.task = &task, .tests = draw_task(ctx, task, folder, jobs)};
    p.strength = strength_section_html(ctx, task);
    const fs::path results = ctx.build / "results" / (task.name + ".tsv");
    // Relative to the folder that holds the build folder: a build folder /p/out gives
    // "out/results/NAME.tsv", which names no place outside the package's parent path on the page.
    p.results_name = fs::relative(results, ctx.build.parent_path()).string();
    std::vector<std::string> warnings;
    p.run = read_recorded_run(results, warnings);
    // Problems in the results file are only printed; they do not change the exit code or stop the
    // drawing.
    for (const auto& w : warnings) std::cout << "warning: " << w << "\n";
    for (const auto& s : p.tests) {
      if (!s.picture.empty()) {
        ++drawn;
        continue;
      }
      ++failed;
      std::cout << fs::relative(test_path(task, s.entry), ctx.root).string()
                << ": not drawn: " << s.failure << "\n";
    }
    std::cout << "drew " << task.name << " into " << folder.string() << "\n";
    pages.push_back(std::move(p));
  }
  // Needed when no task had a drawing program, since no task folder was then created; the page is
  // still written, without sections.
  fs::create_directories(root);
  write_file(root / "index.html", page(pages));
  std::cout << drawn << " pictures, " << failed
            << " not drawn; the page: " << (root / "index.html").string() << "\n";
  return failed == 0 ? 0 : 1;
}
