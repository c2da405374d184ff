// The canvas as a BMP file: 24 bits per pixel, BITMAPINFOHEADER, rows bottom-up. The picture
// file N.png holds these bytes. O(pixels).
#pragma once

#include <string>

#include "tasks/triangle/test_painter/core/canvas.hpp"

namespace painter {

std::string bmp_bytes(const Canvas& canvas);

}  // namespace painter
