// The painter's BMP picture of each test, from the painter_picture program, as the window saves
// it; drawn into a new folder per task.
#include <iostream>

#include "driver/process.hpp"
#include "driver/recipe.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/page/pictures.hpp"

namespace fs = std::filesystem;

namespace {

// The painter is quick; this only stops one that hangs.
constexpr double painter_timeout_seconds = 60;

}  // namespace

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
                                          .timeout_seconds = painter_timeout_seconds})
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
