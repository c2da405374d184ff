// The painter's text-to-picture path over arbitrary typed text: no crash, no undefined
// behaviour, the frame of the cleared picture always there, and a BMP of the canvas.
#include <cstdlib>

#include "tasks/triangle/test_painter/core/bmp.hpp"
#include "tasks/triangle/test_painter/core/plot.hpp"
#include "tests/fuzz/fuzz_bytes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  painter::Canvas canvas;
  painter::paint_test(canvas, fuzz::text_of(data, size));
  if (!canvas.black(0, 0) || !canvas.black(painter::Canvas::width - 1, painter::Canvas::height - 1))
    std::abort();
  const std::string bmp = painter::bmp_bytes(canvas);
  if (bmp.size() < 2 || bmp[0] != 'B' || bmp[1] != 'M') std::abort();
  return 0;
}
