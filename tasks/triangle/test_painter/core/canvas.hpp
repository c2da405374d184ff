// The picture's 200 by 200 black-and-white bitmap with a pen: the clearing rectangle and
// move-to / line-to. A line costs O(200) whatever its length, as only its visible part is walked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace painter {

class Canvas {
 public:
  static constexpr int width = 200;
  static constexpr int height = 200;
  // Pen coordinates are clamped to this magnitude so that line arithmetic cannot overflow; the
  // picture's mapping never leaves +-2^41, so the clamp never changes what a test draws.
  static constexpr std::int64_t coordinate_limit = std::int64_t{1} << 48;

  // A fresh bitmap is white, like a new bitmap before anything is drawn on it.
  Canvas();

  bool black(int column, int row) const { return pixels_[index(column, row)]; }

  // The rectangle (0, 0, width, height) drawn with a black one-pixel pen and a white brush:
  // a black frame on the outermost rows and columns, white inside.
  void clear();

  void move_to(std::int64_t column, std::int64_t row);
  // Draws from the pen to (column, row) and moves the pen there. The start pixel is drawn and
  // the end pixel is not; pixels outside the bitmap are clipped away.
  void line_to(std::int64_t column, std::int64_t row);

 private:
  static std::size_t index(int column, int row) {
    return static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column);
  }
  void set_black(std::int64_t column, std::int64_t row);

  std::array<bool, static_cast<std::size_t>(width) * height> pixels_{};
  std::int64_t pen_column_ = 0, pen_row_ = 0;
};

}  // namespace painter
