// The triangle pictures: the shared point found with the exact geometry, the view that fits
// both triangles, and a triangle too small for that view ringed and drawn again in an inset.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tasks/triangle/draw/triangle_picture.hpp"
#include "tests/support/svg_reading.hpp"

namespace {

svg_reading::Document draw(const std::string& test, const std::string& answer) {
  std::string why;
  const auto picture = triangle_draw::picture(test, answer, why);
  EXPECT_TRUE(picture) << why;
  auto d = svg_reading::read(picture.value_or(""));
  EXPECT_EQ(d.error, "") << test;
  return d;
}

TEST(TrianglePicture, SharedPointIsACornerInsideOrWhereEdgesMeet) {
  struct Case {
    std::array<std::int64_t, 8> n;
    std::optional<std::pair<long double, long double>> shared;
  };
  const Case cases[] = {
      {{0, 0, 4, 4, 1, 1, 1, 1}, std::pair{1.0L, 1.0L}},    // triangle 2 inside: its right angle
      {{0, 0, 1, 1, 1, 0, 1, 1}, std::pair{1.0L, 0.0L}},    // a shared corner
      {{0, 0, 3, 3, -1, 1, 4, 2}, std::pair{2.0L, 1.0L}},   // edges cross, no corner inside
      {{0, 0, 4, 4, 3, -2, -2, 5}, std::pair{1.8L, 0.0L}},  // crossing between lattice points
      {{0, 0, 1, 1, 5, 5, 1, 1}, std::nullopt},             // apart
  };
  for (const auto& c : cases) {
    const auto t1 = triangle::make_triangle(c.n[0], c.n[1], c.n[2], c.n[3]);
    const auto t2 = triangle::make_triangle(c.n[4], c.n[5], c.n[6], c.n[7]);
    const auto found = triangle_draw::shared_point(t1, t2);
    ASSERT_EQ(found.has_value(), c.shared.has_value()) << c.n[4] << " " << c.n[5];
    if (!found) continue;
    EXPECT_NEAR(static_cast<double>(found->x), static_cast<double>(c.shared->first), 1e-12)
        << c.n[4];
    EXPECT_NEAR(static_cast<double>(found->y), static_cast<double>(c.shared->second), 1e-12)
        << c.n[4];
  }
}

TEST(TrianglePicture, MarksTheSharedPointOnlyWhenTheReferenceSaysYes) {
  const auto yes = draw("0 0 10 10 5 5 10 10\n", "YES");
  ASSERT_EQ(yes.with_class("shared").size(), 1u);
  const auto no = draw("0 0 10 10 5 5 10 10\n", "NO");
  EXPECT_TRUE(no.with_class("shared").empty());
  // Both triangles drawn, each in its colour, and every distinct corner labelled.
  for (const char* name : {"triangle1", "triangle2"})
    ASSERT_EQ(yes.with_class(name).size(), 1u) << name;
  EXPECT_EQ(yes.with_class("triangle1")[0].at("stroke"), triangle_draw::stroke_colour[0]);
  EXPECT_EQ(yes.with_class("triangle2")[0].at("stroke"), triangle_draw::stroke_colour[1]);
  for (const char* label :
       {"(0, 0)", "(10, 0)", "(0, 10)", "(5, 5)", "(15, 5)", "(5, 15)", "shared (5, 5)"}) {
    bool found = false;
    for (const auto& e : yes.elements) found = found || (e.name == "text" && e.text == label);
    EXPECT_TRUE(found) << label;
  }
}

TEST(TrianglePicture, TheViewFitsBothTrianglesWhateverTheirPlace) {
  // Far from the origin and with negative legs: every corner lies inside the picture.
  const auto d = draw("-5953229 270613 2435400 -270600 3788371 -8117987 7306200 5682600\n", "NO");
  const double width = d.elements[0].number("width"), height = d.elements[0].number("height");
  for (const char* name : {"triangle1", "triangle2"}) {
    const auto polygon = d.with_class(name);
    ASSERT_EQ(polygon.size(), 1u);
    std::istringstream points(polygon[0].at("points"));
    for (std::string pair; points >> pair;) {
      const double x = std::stod(pair.substr(0, pair.find(','))),
                   y = std::stod(pair.substr(pair.find(',') + 1));
      EXPECT_TRUE(x >= 0 && x <= width && y >= 0 && y <= height) << name << " " << pair;
    }
  }
}

TEST(TrianglePicture, ATinyTriangleIsRingedAndDrawnInAnInset) {
  // A leg of 4 beside a span of millions: under a pixel in the common view.
  const auto d = draw("-4 -1 -4522166 4522166 -184926 4337244 -4 3\n", "NO");
  EXPECT_EQ(d.with_class("tiny2").size(), 1u);
  EXPECT_TRUE(d.with_class("tiny1").empty());
  // Triangle 2 is drawn once, in the inset, at a size one can see.
  const auto inset = d.with_class("triangle2");
  ASSERT_EQ(inset.size(), 1u);
  std::istringstream points(inset[0].at("points"));
  double min_x = 1e9, max_x = -1e9;
  for (std::string pair; points >> pair;) {
    const double x = std::stod(pair.substr(0, pair.find(',')));
    min_x = std::min(min_x, x);
    max_x = std::max(max_x, x);
  }
  EXPECT_GT(max_x - min_x, 50);
  bool labelled = false;
  for (const auto& e : d.elements) labelled = labelled || e.text == "(-184930, 4337244)";
  EXPECT_TRUE(labelled);
}

TEST(TrianglePicture, RefusesWhatIsNotATest) {
  std::string why;
  EXPECT_FALSE(triangle_draw::picture("0 0 1 1 5 5 1", "NO", why));
  EXPECT_NE(why, "");
  EXPECT_FALSE(triangle_draw::picture("0 0 0 1 5 5 1 1", "NO", why));
}

}  // namespace
