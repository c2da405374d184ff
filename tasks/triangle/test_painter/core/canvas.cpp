#include "tasks/triangle/test_painter/core/canvas.hpp"

#include <algorithm>

namespace painter {

namespace {

__extension__ typedef __int128 Wide;  // products of two line lengths exceed 64 bits

std::int64_t clamp_coordinate(std::int64_t v) {
  return std::clamp(v, -Canvas::coordinate_limit, Canvas::coordinate_limit);
}

}  // namespace

Canvas::Canvas() {
  pixels_.fill(false);
}

void Canvas::clear() {
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const bool frame = row == 0 || row == height - 1 || column == 0 || column == width - 1;
      pixels_[index(column, row)] = frame;
    }
  }
}

void Canvas::move_to(std::int64_t column, std::int64_t row) {
  pen_column_ = clamp_coordinate(column);
  pen_row_ = clamp_coordinate(row);
}

void Canvas::set_black(std::int64_t column, std::int64_t row) {
  if (column < 0 || column >= width || row < 0 || row >= height) return;
  pixels_[index(static_cast<int>(column), static_cast<int>(row))] = true;
}

// Bresenham's line: step i along the major axis (0 <= i < its length), moving the minor
// coordinate by k(i) = floor((2*i*minor + major - 1) / (2*major)), which is i * minor / major
// rounded half down. That is the pixel the incremental form with "error > 0" picks, but it can
// be computed for any i directly, so only the steps inside the bitmap are visited.
void Canvas::line_to(std::int64_t column, std::int64_t row) {
  column = clamp_coordinate(column);
  row = clamp_coordinate(row);
  const std::int64_t d_column = column - pen_column_, d_row = row - pen_row_;
  const bool column_major = (d_column < 0 ? -d_column : d_column) >= (d_row < 0 ? -d_row : d_row);
  // Name everything along the major axis "major", the other "minor".
  const std::int64_t major_start = column_major ? pen_column_ : pen_row_;
  const std::int64_t minor_start = column_major ? pen_row_ : pen_column_;
  const std::int64_t d_major = column_major ? d_column : d_row;
  const std::int64_t d_minor = column_major ? d_row : d_column;
  const std::int64_t major_size = column_major ? width : height;
  const std::int64_t length = d_major < 0 ? -d_major : d_major;
  const std::int64_t rise = d_minor < 0 ? -d_minor : d_minor;
  const int major_step = d_major < 0 ? -1 : 1, minor_step = d_minor < 0 ? -1 : 1;

  pen_column_ = column;
  pen_row_ = row;
  if (length == 0) return;

  // Steps i in [0, length) whose major coordinate major_start + major_step * i is in the bitmap.
  Wide first = 0, last = length - 1;
  if (major_step > 0) {
    first = std::max<Wide>(first, -Wide{major_start});
    last = std::min<Wide>(last, Wide{major_size} - 1 - major_start);
  } else {
    first = std::max<Wide>(first, Wide{major_start} - (major_size - 1));
    last = std::min<Wide>(last, Wide{major_start});
  }
  for (Wide i = first; i <= last; ++i) {
    const Wide shift = (2 * i * rise + length - 1) / (Wide{2} * length);  // both sides >= 0
    const Wide major = Wide{major_start} + major_step * i;
    const Wide minor = Wide{minor_start} + minor_step * shift;
    const auto major64 = static_cast<std::int64_t>(major);
    const auto minor64 = static_cast<std::int64_t>(minor);
    if (column_major) {
      set_black(major64, minor64);
    } else {
      set_black(minor64, major64);
    }
  }
}

}  // namespace painter
