#include "tasks/triangle/test_painter/core/triangle_test.hpp"

#include <algorithm>
#include <locale>
#include <sstream>
#include <string>

namespace painter {

std::optional<TriangleTest> read_test(std::string_view text) {
  // A formatted read in the classic locale is exactly the documented number syntax: no digit
  // grouping, no other base, failure on overflow, and a failed read poisons later reads.
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  TriangleTest test;
  for (Triangle& t : test.triangles) in >> t.x >> t.y >> t.a >> t.b;
  if (in.fail()) return std::nullopt;
  return test;
}

void BoundingBox::widen(const Triangle& t) {
  const std::int32_t x_end = wrapping_add(t.x, t.a);
  const std::int32_t y_end = wrapping_add(t.y, t.b);
  max_x = std::max({max_x, t.x, x_end});
  min_x = std::min({min_x, t.x, x_end});
  max_y = std::max({max_y, t.y, y_end});
  min_y = std::min({min_y, t.y, y_end});
}

BoundingBox box_of(const TriangleTest& test) {
  BoundingBox box;
  for (const Triangle& t : test.triangles) box.widen(t);
  return box;
}

}  // namespace painter
