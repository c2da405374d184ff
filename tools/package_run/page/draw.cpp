/*
 * Draws the pictures of the selected tasks and rebuilds the page that shows them. Each task is
 * drawn into a new folder together with its section of the page, and the folder is swapped in once
 * complete. The index is then put together from the section files of the package's tasks, so tasks
 * drawn in earlier runs stay on it. With the painter option, the work is handed over before any of
 * this.
 */
#include "tools/package_run/page/draw.hpp"

#include <iostream>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/files.hpp"
#include "driver/process.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/engine/recorded_run.hpp"
#include "tools/package_run/engine/selection.hpp"
#include "tools/package_run/mutate/mutate.hpp"
#include "tools/package_run/page/page.hpp"
#include "tools/package_run/page/pictures.hpp"

namespace fs = std::filesystem;

namespace {

// The task's part of the page, kept in its pictures folder.
constexpr const char* section_file = "section.html";

// Draws the task into a new folder and swaps it in; counts the tests drawn and not drawn.
void draw_one_task(const Context& ctx, const TaskFile& task, int jobs, std::size_t& drawn,
                   std::size_t& failed) {
  files::NewFolder folder(pictures_folder(ctx, task));
  // Files other than SVG pictures are carried over from the old folder, while old pictures are
  // left behind so that none outlives its test. The old section comes along too and is rewritten
  // below.
  keep_all_but(folder, ".svg");
  const auto shown = draw_svg_pictures(ctx, task, folder.path(), jobs);
  const fs::path results = ctx.build / "results" / (task.name + ".tsv");
  std::vector<std::string> warnings;
  const auto run = read_recorded_run(results, warnings);
  for (const auto& w : warnings) std::cout << "warning: " << w << "\n";
  for (const auto& s : shown) {
    if (!s.picture.empty()) ++drawn;
    // A test with neither a picture nor a failure counts as neither drawn nor failed.
    if (!s.picture.empty() || s.failure.empty()) continue;  // drawn, or nothing draws it
    ++failed;
    std::cout << fs::relative(test_path(task, s.entry), ctx.root).string() << ": "
              << (s.failure.starts_with("invalid: ") ? "" : "not drawn: ") << s.failure << "\n";
  }
  const std::string results_name = fs::relative(results, ctx.build.parent_path()).string();
  files::write_whole(folder.path() / section_file, task_section(task, shown, run, results_name,
                                                                strength_section_html(ctx, task)));
  // The swap comes last, after the section is written, so an exception in an earlier step leaves
  // the old folder in place.
  folder.swap_in();
  std::cout << "drew " << task.name << " into " << folder.target().string() << "\n";
}

}  // namespace

fs::path pictures_folder(const Context& ctx, const TaskFile& task) {
  // The name becomes one component of a path whose folder is replaced as a whole. A name of ".."
  // would lead to the build folder itself, and an empty one to the folder of all pictures.
  if (task.name.empty() || task.name == "." || task.name == ".." ||
      task.name.find('/') != std::string::npos)
    throw UsageError("task name '" + task.name + "' cannot name a folder of pictures");
  return ctx.build / "pictures" / task.name;
}

void keep_all_but(const files::NewFolder& folder, const std::string& extension) {
  // With the error code, a folder that does not exist yet gives an empty loop instead of an
  // exception, as on a task's first drawing.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder.target(), error))
    if (entry.is_regular_file() && !entry.is_symlink() && entry.path().extension() != extension)
      fs::copy_file(entry.path(), folder.path() / entry.path().filename());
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
    // A task that fails adds one to `failed`, and the remaining tasks are still drawn.
    try {
      draw_one_task(ctx, s.task, ctx.jobs, drawn, failed);
    } catch (const std::exception& e) {  // the task's old pictures stay as they were
      std::cout << s.task.name << ": not drawn: " << e.what() << "\n";
      ++failed;
    }
  }
  // The page: every task of the package that has a part, drawn now or before.
  std::vector<std::string> sections;
  // The loop runs over the whole package, not the selection, so the sections keep the package's
  // order whatever the words were.
  for (const auto& task : tasks) {
    try {
      if (const auto part =
              process::read_file((pictures_folder(ctx, task) / section_file).string()))
        sections.push_back(*part);
    } catch (const std::runtime_error&) {  // a name that cannot have pictures has no part
    }
  }
  const fs::path index = ctx.build / "pictures" / "index.html";
  // The folder may not exist yet when no task has been drawn.
  fs::create_directories(index.parent_path());
  files::write_whole(index, pictures_page(sections));
  std::cout << drawn << " pictures, " << failed << " not drawn; the page: " << index.string()
            << "\n";
  return failed == 0 ? 0 : 1;
}
