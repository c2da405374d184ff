#include "tools/package_run/draw.hpp"

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "judging/recipe.hpp"
#include "tools/package_run/selection.hpp"
#include "tools/test_painter/core/bmp.hpp"
#include "tools/test_painter/core/plot.hpp"

namespace fs = std::filesystem;

int command_draw(const Context& ctx, const std::vector<std::string>& words) {
  int drawn = 0, failed = 0;
  for (const auto& s : select(read_package(ctx.root), words)) {
    if (!s.task.pictures) continue;
    const fs::path folder = ctx.build / "pictures" / s.task.folder.filename();
    fs::create_directories(folder);
    for (const auto& entry : all_tests(s.task)) {
      const fs::path test = test_path(s.task, entry);
      const auto text = process::read_file(test.string());
      if (!text) throw std::runtime_error("cannot read " + test.string());
      painter::Canvas canvas;
      const auto outcome = painter::paint_test(canvas, *text);
      if (outcome != painter::PaintOutcome::drawn) {
        std::cout << fs::relative(test, ctx.root).string() << ": "
                  << (outcome == painter::PaintOutcome::flat_box ? "the box is flat"
                                                                 : "not eight numbers")
                  << ", the picture is only cleared\n";
        ++failed;
      }
      std::ofstream out(folder / (entry.test + ".bmp"), std::ios::binary | std::ios::trunc);
      out << painter::bmp_bytes(canvas);
      out.close();
      if (!out) throw std::runtime_error("cannot write into " + folder.string());
      ++drawn;
    }
    std::cout << "drew " << s.task.name << " into " << folder.string() << "\n";
  }
  std::cout << drawn << " pictures, " << failed << " of them empty\n";
  return failed == 0 ? 0 : 1;
}
