// The SVG picture of each test: validated, answered by the reference and drawn with the answer by
// the task's drawing program (engine/engine.hpp).
#include "judging/svg.hpp"

#include <stdexcept>

#include "driver/process.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/engine/parallel.hpp"
#include "tools/package_run/page/pictures.hpp"

namespace fs = std::filesystem;

namespace {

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
  const Picture picture = draw_picture(ctx, task, s.entry.layout, text, run.answer);
  if (picture.svg.empty()) {
    s.failure = picture.failure;
    return;
  }
  const std::string name = s.entry.test + ".svg";
  files::write_whole(folder / name, picture.svg);
  s.picture = name;
}

}  // namespace

std::vector<Shown> draw_svg_pictures(const Context& ctx, const TaskFile& task,
                                     const fs::path& folder, int jobs) {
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
