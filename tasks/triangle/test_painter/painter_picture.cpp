// painter_picture < TEST > picture.bmp: the picture the painter window shows after Enter on the
// test's text, as the BMP bytes its click saves, written without a display. When the text
// holds no readable test or its box is flat the cleared picture is still written, and the
// program says why on standard error and exits 1.
#include <iostream>
#include <iterator>
#include <string>

#include "tasks/triangle/test_painter/core/bmp.hpp"
#include "tasks/triangle/test_painter/core/canvas.hpp"
#include "tasks/triangle/test_painter/core/plot.hpp"

int main() {
  const std::string text{std::istreambuf_iterator<char>(std::cin),
                         std::istreambuf_iterator<char>()};
  painter::Canvas canvas;
  const auto outcome = painter::paint_test(canvas, text);
  std::cout << painter::bmp_bytes(canvas) << std::flush;
  if (!std::cout) return 2;
  if (outcome == painter::PaintOutcome::drawn) return 0;
  std::cerr << (outcome == painter::PaintOutcome::flat_box ? "the box is flat"
                                                           : "not eight numbers")
            << ", the picture is only cleared\n";
  return 1;
}
