// What Enter does to the picture: clear it, read the typed test, fit the bounding box to the
// picture and trace both triangles through PlotPoint's mapping. O(length of the text) plus
// six lines of O(200) each.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "tasks/triangle/test_painter/core/canvas.hpp"
#include "tasks/triangle/test_painter/core/triangle_test.hpp"

namespace painter {

struct Pixel {
  std::int64_t column = 0, row = 0;
};

// PlotPoint's mapping onto a picture of the given size: column = trunc((x - min x) / box width
// * picture width), row = picture height - trunc((y - min y) / box height * picture height).
// The quotient is formed first and multiplied second, both in long double with its 64-bit
// significand. Empty when the box has zero width or height.
std::optional<Pixel> map_point(const BoundingBox& box, std::int32_t x, std::int32_t y,
                               int picture_width, int picture_height);

// Moves the pen to the mapped point (draw false) or draws a line to it (draw true).
void plot_point(Canvas& canvas, const BoundingBox& box, int picture_width, int picture_height,
                std::int32_t x, std::int32_t y, bool draw);

enum class PaintOutcome {
  drawn,
  unreadable,  // fewer than eight readable numbers: the picture is cleared, nothing drawn
  flat_box,    // the box has zero width or height: cleared, nothing drawn
};

using PlotPointFn = std::function<void(std::int32_t x, std::int32_t y, bool draw)>;

// Enter: clears the canvas, reads the field's text through the text buffer, sets the box afresh
// and traces triangle 1 and then triangle 2 (V0, V1, V2, back to V0) through plot.
PaintOutcome paint_test(Canvas& canvas, std::string_view field_text, BoundingBox& box,
                        const PlotPointFn& plot);

// The same onto the whole canvas with the standard mapping: text in, picture out.
PaintOutcome paint_test(Canvas& canvas, std::string_view field_text);

}  // namespace painter
