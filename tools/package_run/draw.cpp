#include "tools/package_run/draw.hpp"

#include <iostream>
#include <sstream>
#include <stdexcept>

#include "driver/files.hpp"
#include "driver/process.hpp"
#include "driver/recipe.hpp"
#include "judging/svg.hpp"
#include "tools/package_run/mutate.hpp"
#include "tools/package_run/parallel.hpp"
#include "tools/package_run/recorded_run.hpp"
#include "tools/package_run/selection.hpp"
#include "tools/package_run/steps.hpp"

namespace fs = std::filesystem;

namespace {

// A drawing program is quick; this only stops one that hangs.
constexpr double draw_timeout_seconds = 60;
// The task's part of the page, kept in its pictures folder.
constexpr const char* section_file = "section.html";

std::string first_line(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string plural(std::size_t n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string hex_byte(unsigned char byte) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[byte >> 4], digits[byte & 15]};
}

// The folder of a task's pictures: its name, unless that cannot be a folder of its own.
fs::path pictures_folder(const Context& ctx, const TaskFile& task) {
  if (task.name.empty() || task.name == "." || task.name == ".." ||
      task.name.find('/') != std::string::npos)
    throw std::runtime_error("task name '" + task.name + "' cannot name a folder of pictures");
  return ctx.build / "pictures" / task.name;
}

// What the page says about one test.
struct Shown {
  RecipeEntry entry;
  std::string size;
  std::string answer_line;  // the reference's first line
  std::string picture;      // the file's name in the task's folder; empty when not drawn
  std::string failure;      // why it was not drawn
};

std::string recipe_line(const RecipeEntry& e) {
  std::string line = e.layout;
  for (const auto& word : e.command) line += (line.empty() ? "" : " ") + word;
  return line;
}

// Draws one test into folder; a failure is said in s.failure, never thrown.
void draw_test(const Context& ctx, const TaskFile& task, const fs::path& folder, Shown& s) {
  std::string why;
  const auto bytes = process::read_test(test_path(task, s.entry).string(), why);
  if (!bytes) {
    s.failure = "cannot read " + test_path(task, s.entry).string() + ": " + why;
    return;
  }
  const std::string& text = *bytes;
  s.size = plural(text.size(), "byte") + ", " + plural(svg::line_count(text), "line");
  const std::string invalid = validate_test(ctx, task, s.entry.layout, text, !s.entry.exported);
  if (!invalid.empty()) {
    s.failure = "invalid: " + invalid;
    return;
  }
  const SolverEntry& reference = *task.solver(task.reference);
  const std::string input = convert_layout(ctx, task, text, s.entry.layout, reference.layout);
  const SolverRun run = run_solver(ctx, task, reference.name, input);
  if (!run.finished()) {
    s.failure = "the reference " + reference.name + " gave " +
                judge::short_name(verdict_of(run.ending)) +
                (run.detail.empty() ? "" : " (" + run.detail + ")");
    return;
  }
  s.answer_line = first_line(run.answer);
  if (task.draw.empty()) return;  // the test keeps its place on the page, without a picture
  process::Run request{.program = program_path(ctx, task.draw),
                       .files = {{"test", text}, {"answer", run.answer}},
                       .timeout_seconds = draw_timeout_seconds};
  if (!s.entry.layout.empty()) request.args = {"--layout", s.entry.layout};
  request.args.insert(request.args.end(), {"test", "answer"});
  const auto r = process::run(request);
  if (!r.exited(0) || r.out.empty()) {
    s.failure = task.draw + " failed (" +
                (r.timed_out ? "timed out"
                 : r.signal  ? "signal " + std::to_string(r.signal)
                             : "exit code " + std::to_string(r.exit_code)) +
                ")" + (r.err.empty() ? "" : ": " + first_line(r.err));
    return;
  }
  const std::string name = s.entry.test + ".svg";
  files::write_whole(folder / name, r.out);
  s.picture = name;
}

// Reference answer and picture of every test of one task, in parallel; one test's failure
// stops no other.
std::vector<Shown> draw_task(const Context& ctx, const TaskFile& task, const fs::path& folder,
                             int jobs) {
  const auto entries = all_tests(task);
  std::vector<Shown> shown(entries.size());
  parallel_for(entries.size(), jobs, "drawing " + task.name, [&](std::size_t i) {
    shown[i].entry = entries[i];
    try {
      draw_test(ctx, task, folder, shown[i]);
    } catch (const std::exception& e) {
      shown[i].failure = e.what();
    }
  });
  return shown;
}

// A recorded cell is the short verdict, then the peak memory ("OK 3M"), shown as it is.
const char* verdict_class(const TestResult& cell) {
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

// The task's part of the page, with links relative to the page.
std::string section(const TaskFile& task, const std::vector<Shown>& tests,
                    const std::optional<RecordedRun>& run, const std::string& results_name,
                    const std::string& strength) {
  using svg::escape;
  std::ostringstream h;
  h << "<section class=\"task\" id=\"task-" << safe_id(task.name) << "\">\n<h2>"
    << escape(task.name) << "</h2>\n";
  h << "<p class=\"about\">" << plural(tests.size(), "test") << "; reference "
    << escape(task.reference) << "; "
    << (task.draw.empty() ? "no drawing program" : "drawn by " + escape(task.draw)) << "; ";
  if (run)
    h << "verdicts of the last recorded run (" << escape(results_name) << ")";
  else
    h << "no recorded run (./package run records one in " << escape(results_name) << ")";
  h << "</p>\n" << strength << "<div class=\"tests\">\n";
  for (const auto& s : tests) {
    h << "<figure class=\"test\" id=\"" << safe_id(task.name) << "-" << safe_id(s.entry.test)
      << "\">\n<div class=\"frame\">";
    if (!s.picture.empty()) {
      const std::string link = percent_encoded(task.name) + "/" + percent_encoded(s.picture);
      h << "<a href=\"" << link << "\"><img src=\"" << link << "\" alt=\"test "
        << escape(s.entry.test) << " of " << escape(task.name) << "\"></a>";
    } else if (s.failure.empty()) {
      h << "<div class=\"failure\">no picture: the task file names no drawing program</div>";
    } else {
      h << "<div class=\"failure\">" << (s.failure.starts_with("invalid: ") ? "" : "not drawn: ")
        << escape(s.failure) << "</div>";
    }
    h << "</div>\n<figcaption>\n<div class=\"name\">" << escape(task.name) << " "
      << escape(s.entry.test) << "</div>\n";
    h << "<div class=\"recipe\">recipe: <code>" << escape(recipe_line(s.entry))
      << "</code></div>\n";
    h << "<div class=\"size\">size: " << escape(s.size) << "</div>\n";
    h << "<div class=\"answer\">reference answer: <code>" << escape(s.answer_line)
      << "</code></div>\n";
    if (run) {
      const auto row = run->results.find(s.entry.test);
      h << "<table class=\"verdicts\"><tr>";
      for (const auto& solver : run->solvers) h << "<th>" << escape(solver) << "</th>";
      h << "</tr><tr>";
      for (std::size_t c = 0; c < run->solvers.size(); ++c) {
        const TestResult cell = row == run->results.end() ? TestResult{} : row->second[c];
        const std::string v = row == run->results.end() ? "" : recorded_cell(cell);
        h << "<td class=\"" << verdict_class(cell) << "\">" << escape(v) << "</td>";
      }
      h << "</tr></table>\n";
    }
    h << "</figcaption>\n</figure>\n";
  }
  h << "</div>\n</section>\n";
  return h.str();
}

std::string page(const std::vector<std::string>& sections) {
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

// Copies the files of the folder's target into the new folder, but those with the extension:
// the kind of picture that is drawn again (the SVG pictures and the BMP ones share a folder).
void keep_all_but(const files::NewFolder& folder, const std::string& extension) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder.target(), error))
    if (entry.is_regular_file() && !entry.is_symlink() && entry.path().extension() != extension)
      fs::copy_file(entry.path(), folder.path() / entry.path().filename());
}

// Draws the task into a new folder and swaps it in; counts the tests drawn and not drawn.
void draw_one_task(const Context& ctx, const TaskFile& task, int jobs, std::size_t& drawn,
                   std::size_t& failed) {
  files::NewFolder folder(pictures_folder(ctx, task));
  keep_all_but(folder, ".svg");
  const auto shown = draw_task(ctx, task, folder.path(), jobs);
  const fs::path results = ctx.build / "results" / (task.name + ".tsv");
  std::vector<std::string> warnings;
  const auto run = read_recorded_run(results, warnings);
  for (const auto& w : warnings) std::cout << "warning: " << w << "\n";
  for (const auto& s : shown) {
    if (!s.picture.empty()) ++drawn;
    if (!s.picture.empty() || s.failure.empty()) continue;  // drawn, or nothing draws it
    ++failed;
    std::cout << fs::relative(test_path(task, s.entry), ctx.root).string() << ": "
              << (s.failure.starts_with("invalid: ") ? "" : "not drawn: ") << s.failure << "\n";
  }
  const std::string results_name = fs::relative(results, ctx.build.parent_path()).string();
  files::write_whole(folder.path() / section_file,
                     section(task, shown, run, results_name, strength_section_html(ctx, task)));
  folder.swap_in();
  std::cout << "drew " << task.name << " into " << folder.target().string() << "\n";
}

// The painter's BMP of each test, as the window saves it, drawn into a new folder per task.
int draw_painter_pictures(const Context& ctx, const std::vector<Selected>& selected) {
  int drawn = 0, failed = 0;
  for (const auto& s : selected) {
    const TaskFile& task = s.task;
    if (!task.pictures) continue;
    files::NewFolder folder(pictures_folder(ctx, task));
    keep_all_but(folder, ".bmp");
    const std::string program = program_path(ctx, "painter_picture");
    for (const auto& entry : all_tests(task)) {
      const fs::path test = test_path(task, entry);
      std::string unread;
      const auto text = process::read_test(test.string(), unread);
      const auto r = text ? process::run({.program = program,
                                          .stdin_data = *text,
                                          .timeout_seconds = draw_timeout_seconds})
                          : process::Result{.err = "cannot read " + test.string() + ": " + unread};
      // A test the painter cannot draw still gets the empty picture it writes, if any.
      std::string why = !r.exited(0)
                            ? (r.err.empty() ? "painter_picture failed" : first_line(r.err))
                        : r.out.empty() ? "painter_picture drew nothing"
                                        : "";
      if (!r.out.empty()) {
        const std::string unsaved =
            files::try_write_whole(folder.path() / (entry.test + ".bmp"), r.out);
        if (why.empty()) why = unsaved;
      }
      if (!why.empty()) {
        std::cout << fs::relative(test, ctx.root).string() << ": " << why << "\n";
        ++failed;
        continue;
      }
      ++drawn;
    }
    folder.swap_in();
    std::cout << "drew " << task.name << " into " << folder.target().string() << "\n";
  }
  std::cout << drawn << " pictures, " << failed << " not drawn\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace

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

int draw_command(const Context& ctx, const DrawOptions& options) {
  const auto tasks = read_package(ctx.root);
  const auto selected = select(tasks, options.words);
  if (options.painter) return draw_painter_pictures(ctx, selected);
  std::size_t drawn = 0, failed = 0;
  for (const auto& s : selected) {
    if (s.task.draw.empty())
      std::cout << s.task.name << ": no drawing program in its task file; its tests are shown "
                << "without pictures\n";
    try {
      draw_one_task(ctx, s.task, ctx.jobs, drawn, failed);
    } catch (const std::exception& e) {  // the task's old pictures stay as they were
      std::cout << s.task.name << ": not drawn: " << e.what() << "\n";
      ++failed;
    }
  }
  // The page: every task of the package that has a part, drawn now or before.
  std::vector<std::string> sections;
  for (const auto& task : tasks) {
    try {
      if (const auto part =
              process::read_file((pictures_folder(ctx, task) / section_file).string()))
        sections.push_back(*part);
    } catch (const std::runtime_error&) {  // a name that cannot have pictures has no part
    }
  }
  const fs::path index = ctx.build / "pictures" / "index.html";
  fs::create_directories(index.parent_path());
  files::write_whole(index, page(sections));
  std::cout << drawn << " pictures, " << failed << " not drawn; the page: " << index.string()
            << "\n";
  return failed == 0 ? 0 : 1;
}
