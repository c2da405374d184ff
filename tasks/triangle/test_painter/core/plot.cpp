#include "tasks/triangle/test_painter/core/plot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tasks/triangle/test_painter/core/text_buffer.hpp"

namespace painter {

// The mapping's documented rounding needs the 80-bit extended type: in 0 0 40 40 21 0 1 1 the
// corner x = 21 lands on column 104 with a 64-bit significand and on 105 with 53 bits.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the painter's mapping needs long double with a 64-bit significand");

namespace {

// Truncated toward zero. |value| stays below 2^41 for a 200-pixel picture; the clamp only keeps
// the conversion defined for absurd picture sizes.
std::int64_t truncate(long double value) {
  const auto limit = static_cast<long double>(Canvas::coordinate_limit);
  return static_cast<std::int64_t>(std::trunc(std::clamp(value, -limit, limit)));
}

}  // namespace

std::optional<Pixel> map_point(const BoundingBox& box, std::int32_t x, std::int32_t y,
                               int picture_width, int picture_height) {
  const std::int32_t box_width = box.width(), box_height = box.height();
  if (box_width == 0 || box_height == 0) return std::nullopt;
  const long double across =
      (static_cast<long double>(x) - box.min_x) / static_cast<long double>(box_width);
  const long double up =
      (static_cast<long double>(y) - box.min_y) / static_cast<long double>(box_height);
  return Pixel{truncate(across * picture_width), picture_height - truncate(up * picture_height)};
}

void plot_point(Canvas& canvas, const BoundingBox& box, int picture_width, int picture_height,
                std::int32_t x, std::int32_t y, bool draw) {
  const std::optional<Pixel> p = map_point(box, x, y, picture_width, picture_height);
  if (!p) return;
  if (draw) {
    canvas.line_to(p->column, p->row);
  } else {
    canvas.move_to(p->column, p->row);
  }
}

PaintOutcome paint_test(Canvas& canvas, std::string_view field_text, BoundingBox& box,
                        const PlotPointFn& plot) {
  canvas.clear();  // before reading, so a bad text still leaves a cleared picture
  const std::optional<TriangleTest> test = read_test(text_buffer(field_text));
  box = BoundingBox{};
  if (!test) return PaintOutcome::unreadable;
  box = box_of(*test);
  if (box.width() == 0 || box.height() == 0) return PaintOutcome::flat_box;
  for (const Triangle& t : test->triangles) {
    const std::int32_t x_end = wrapping_add(t.x, t.a), y_end = wrapping_add(t.y, t.b);
    plot(t.x, t.y, false);
    plot(x_end, t.y, true);
    plot(t.x, y_end, true);
    plot(t.x, t.y, true);
  }
  return PaintOutcome::drawn;
}

PaintOutcome paint_test(Canvas& canvas, std::string_view field_text) {
  BoundingBox box;
  return paint_test(canvas, field_text, box, [&](std::int32_t x, std::int32_t y, bool draw) {
    plot_point(canvas, box, Canvas::width, Canvas::height, x, y, draw);
  });
}

}  // namespace painter
