#include "tasks/triangle/test_painter/core/bmp.hpp"

#include <cstdint>

namespace painter {

namespace {

void put_le(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

}  // namespace

std::string bmp_bytes(const Canvas& canvas) {
  constexpr std::uint32_t file_header_size = 14, info_header_size = 40;
  constexpr std::uint32_t row_size = (Canvas::width * 3 + 3) / 4 * 4;  // rows pad to 4 bytes
  constexpr std::uint32_t pixel_bytes = row_size * Canvas::height;
  constexpr std::uint32_t pixel_offset = file_header_size + info_header_size;

  std::string out;
  out.reserve(pixel_offset + pixel_bytes);
  out += "BM";
  put_le(out, pixel_offset + pixel_bytes, 4);  // file size
  put_le(out, 0, 4);                           // reserved
  put_le(out, pixel_offset, 4);
  put_le(out, info_header_size, 4);
  put_le(out, Canvas::width, 4);
  put_le(out, Canvas::height, 4);  // positive: the last row comes first
  put_le(out, 1, 2);               // planes
  put_le(out, 24, 2);              // bits per pixel
  put_le(out, 0, 4);               // no compression
  put_le(out, pixel_bytes, 4);
  put_le(out, 3780, 4);  // 96 dots per inch, in pixels per metre
  put_le(out, 3780, 4);
  put_le(out, 0, 4);  // colours used: none, no palette
  put_le(out, 0, 4);  // important colours: all
  for (int row = Canvas::height - 1; row >= 0; --row) {
    for (int column = 0; column < Canvas::width; ++column) {
      out.append(3, canvas.black(column, row) ? '\0' : '\xFF');
    }
    out.append(row_size - Canvas::width * 3, '\0');
  }
  return out;
}

}  // namespace painter
