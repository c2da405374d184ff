// The picture of a triangle test as SVG: both triangles to one scale that fits them, each in its
// own colour with a light fill, every corner labelled with its coordinates, and the point they
// share marked when the reference answers YES (found with the exact geometry of the solvers).
// A triangle that would be under a few pixels at that scale is ringed and labelled where it
// lies and drawn again at its own scale in an inset beside the main view. O(1).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "judging/judge.hpp"
#include "judging/svg.hpp"
#include "tasks/triangle/exact_geometry.hpp"
#include "tasks/triangle/format.hpp"
#include "tasks/triangle/point.hpp"

namespace triangle_draw {

inline constexpr const char* stroke_colour[2] = {"#1c64c8", "#e8590c"};
inline constexpr const char* shared_colour = "#7b2cbf";
// A triangle whose larger side would be shorter than this many pixels gets a ring and an inset.
inline constexpr double tiny_pixels = 6;

struct Spot {
  long double x = 0, y = 0;
};

// A point both closed triangles hold: a corner of one inside the other, else a point where two
// edges meet (an end of the overlap for edges on one line). Empty when they share none.
inline std::optional<Spot> shared_point(const triangle::Triangle& t1,
                                        const triangle::Triangle& t2) {
  using triangle::Point;
  const std::int64_t s1 = triangle::twice_area(t1), s2 = triangle::twice_area(t2);
  const auto z1 = triangle::zero_legs(t1), z2 = triangle::zero_legs(t2);
  const auto spot = [](const Point& p) {
    return Spot{static_cast<long double>(p.x), static_cast<long double>(p.y)};
  };
  for (const Point& p : t1.v)
    if (triangle::point_in_triangle(p, t2, s2, z2)) return spot(p);
  for (const Point& p : t2.v)
    if (triangle::point_in_triangle(p, t1, s1, z1)) return spot(p);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const Point &a = t1.v[i], &b = t1.v[(i + 1) % 3], &c = t2.v[j], &d = t2.v[(j + 1) % 3];
      if (!triangle::segments_meet(a, b, c, d)) continue;
      const Point r = b - a, s = d - c;
      const std::int64_t denominator = triangle::cross(r, s);
      if (denominator == 0) {
        if (triangle::point_on_segment(c, a, b)) return spot(c);
        if (triangle::point_on_segment(d, a, b)) return spot(d);
        return spot(a);
      }
      // Coordinates below 2^25 keep both cross products exact in 64 bits.
      const long double t = static_cast<long double>(triangle::cross(c - a, s)) /
                            static_cast<long double>(denominator);
      return Spot{a.x + t * r.x, a.y + t * r.y};
    }
  return std::nullopt;
}

inline std::string coordinates(long double x, long double y) {
  const auto one = [](long double v) {
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    return svg::number(static_cast<double>(v));
  };
  return "(" + one(x) + ", " + one(y) + ")";
}

// A view maps test coordinates into a square of the picture, y growing upward.
struct View {
  long double min_x = 0, min_y = 0, scale = 1;
  double left = 0, top = 0, size = 0;
  long double span_x = 0, span_y = 0;

  // Fits the points into the square (left, top, size), centred, one scale for both axes.
  static View fitting(const std::vector<Spot>& points, double left, double top, double size) {
    View v{.left = left, .top = top, .size = size};
    long double max_x = points.front().x, max_y = points.front().y;
    v.min_x = max_x;
    v.min_y = max_y;
    for (const Spot& p : points) {
      v.min_x = std::min(v.min_x, p.x);
      v.min_y = std::min(v.min_y, p.y);
      max_x = std::max(max_x, p.x);
      max_y = std::max(max_y, p.y);
    }
    v.span_x = max_x - v.min_x;
    v.span_y = max_y - v.min_y;
    v.scale = size / std::max({v.span_x, v.span_y, 1.0L});
    return v;
  }
  double px(long double x) const {
    return left + static_cast<double>((x - min_x) * scale + (size - span_x * scale) / 2);
  }
  double py(long double y) const {
    return top + size - static_cast<double>((y - min_y) * scale + (size - span_y * scale) / 2);
  }
};

struct Corners {
  std::array<Spot, 3> v;
};

inline Corners corners_of(const triangle::Triangle& t) {
  Corners c;
  for (int i = 0; i < 3; ++i)
    c.v[i] = {static_cast<long double>(t.v[i].x), static_cast<long double>(t.v[i].y)};
  return c;
}

// One triangle in a view: light fill, coloured outline, corner labels pushed outward from its
// centre (labels already written at the same point are skipped).
inline void draw_triangle(svg::Writer& w, const View& view, const Corners& t, int index,
                          std::vector<std::pair<double, double>>& labelled) {
  const std::string colour = stroke_colour[index];
  std::vector<std::pair<double, double>> points;
  for (const Spot& p : t.v) points.push_back({view.px(p.x), view.py(p.y)});
  w.polygon(points, {{"fill", colour},
                     {"fill-opacity", "0.18"},
                     {"stroke", colour},
                     {"stroke-width", "2.5"},
                     {"stroke-linejoin", "round"},
                     {"class", "triangle" + std::to_string(index + 1)}});
  const double cx = (points[0].first + points[1].first + points[2].first) / 3;
  const double cy = (points[0].second + points[1].second + points[2].second) / 3;
  for (int i = 0; i < 3; ++i) {
    const double x = points[i].first, y = points[i].second;
    if (std::any_of(labelled.begin(), labelled.end(), [&](const auto& p) {
          return std::abs(p.first - x) < 0.5 && std::abs(p.second - y) < 0.5;
        }))
      continue;
    labelled.push_back({x, y});
    double dx = x - cx, dy = y - cy;
    const double length = std::hypot(dx, dy);
    if (length > 0) dx /= length, dy /= length;
    const char* anchor = dx > 0.35 ? "start" : dx < -0.35 ? "end" : "middle";
    w.text(x + 7 * dx,
           y + 7 * dy +
               (dy > 0.35    ? 11
                : dy < -0.35 ? -2
                             : 4),
           coordinates(t.v[i].x, t.v[i].y),
           {{"font-size", "12"}, {"fill", colour}, {"text-anchor", anchor}});
  }
}

inline void draw_shared(svg::Writer& w, const View& view, const Spot& p, bool label) {
  const double x = view.px(p.x), y = view.py(p.y);
  w.circle(x, y, 5.5,
           {{"fill", shared_colour},
            {"stroke", "#ffffff"},
            {"stroke-width", "1.5"},
            {"class", "shared"}});
  if (label)
    w.text(x + 8, y - 8, "shared " + coordinates(p.x, p.y),
           {{"font-size", "12"}, {"fill", shared_colour}, {"font-weight", "bold"}});
}

// The picture of a test (eight integers in the validator's range) and the reference's answer.
// Empty with `why` set when the test is not one.
inline std::optional<std::string> picture(std::string_view test, std::string_view answer,
                                          std::string& why) {
  std::array<std::int64_t, 8> n{};
  try {
    judge::Reader in(test, judge::Role::input, judge::LineEnds::lf_or_crlf);
    const triangle_format::Test read = triangle_format::read_test(in);
    for (std::size_t i = 0; i < 2; ++i)
      for (std::size_t j = 0; j < 4; ++j) {
        const auto& t = read[i];
        n[4 * i + j] = j == 0 ? t.x : j == 1 ? t.y : j == 2 ? t.a : t.b;
      }
  } catch (const judge::ReadFault& fault) {
    why = fault.what();
    return std::nullopt;
  }
  const std::array<triangle::Triangle, 2> t{triangle::make_triangle(n[0], n[1], n[2], n[3]),
                                            triangle::make_triangle(n[4], n[5], n[6], n[7])};
  judge::Reader answer_in(answer, judge::Role::answer, judge::LineEnds::lf_or_crlf);
  const std::string verdict = answer_in.rest_of_line(40);
  const std::optional<Spot> shared =
      verdict == "YES" ? shared_point(t[0], t[1]) : std::optional<Spot>{};
  const std::array<Corners, 2> c{corners_of(t[0]), corners_of(t[1])};

  constexpr double margin = 120, top = 64, plot = 300, inset_width = 380;
  std::vector<Spot> all(c[0].v.begin(), c[0].v.end());
  all.insert(all.end(), c[1].v.begin(), c[1].v.end());
  const View main = View::fitting(all, margin, top, plot);
  std::array<bool, 2> tiny{};
  for (int i = 0; i < 2; ++i)
    tiny[i] = std::max(std::abs(n[4 * i + 2]), std::abs(n[4 * i + 3])) * main.scale < tiny_pixels;
  const int inset = tiny[0] ? 0 : tiny[1] ? 1 : -1;

  const double width = 2 * margin + plot + (inset >= 0 ? inset_width : 0);
  const double height = top + plot + 64;
  svg::Writer w(width, height);
  w.text(12, 22,
         "triangle 1: " + std::to_string(n[0]) + " " + std::to_string(n[1]) + " " +
             std::to_string(n[2]) + " " + std::to_string(n[3]),
         {{"font-size", "13"}, {"fill", stroke_colour[0]}, {"font-weight", "bold"}});
  w.text(12, 40,
         "triangle 2: " + std::to_string(n[4]) + " " + std::to_string(n[5]) + " " +
             std::to_string(n[6]) + " " + std::to_string(n[7]),
         {{"font-size", "13"}, {"fill", stroke_colour[1]}, {"font-weight", "bold"}});
  w.text(width - 12, 22, "reference: " + (verdict.empty() ? std::string("(no answer)") : verdict),
         {{"font-size", "13"}, {"text-anchor", "end"}, {"fill", "#1b1b1b"}});

  std::vector<std::pair<double, double>> labelled;
  for (int i = 0; i < 2; ++i) {
    if (!tiny[i]) {
      draw_triangle(w, main, c[i], i, labelled);
      continue;
    }
    // Under a few pixels: a ring where it lies, its corner's coordinates, the inset's pointer.
    const double x = main.px(c[i].v[0].x), y = main.py(c[i].v[0].y);
    w.circle(x, y, 9,
             {{"fill", "none"},
              {"stroke", stroke_colour[i]},
              {"stroke-width", "2.5"},
              {"class", "tiny" + std::to_string(i + 1)}});
    w.circle(x, y, 3, {{"fill", stroke_colour[i]}});
    // The label runs toward the middle of the view, so it stays inside the picture.
    const bool right_half = x > main.left + main.size / 2,
               lower_half = y > main.top + main.size / 2;
    w.text(x + (right_half ? -12 : 12), y + (lower_half ? -14 : 22),
           "tiny " + coordinates(c[i].v[0].x, c[i].v[0].y) + (inset == i ? ", see the inset" : ""),
           {{"font-size", "12"},
            {"fill", stroke_colour[i]},
            {"text-anchor", right_half ? "end" : "start"}});
  }
  if (shared) draw_shared(w, main, *shared, inset < 0);
  w.text(12, height - 14,
         "1 pixel = " + svg::number(static_cast<double>(1 / main.scale)) + " units; y grows upward",
         {{"font-size", "11"}, {"fill", "#555555"}});

  if (inset >= 0) {
    const double left = 2 * margin + plot;
    w.rect(left, top - 24, inset_width - 12, plot + 48,
           {{"fill", "#fbfbfb"}, {"stroke", "#9aa5b1"}, {"stroke-width", "1"}});
    w.text(left + 8, top - 8, "triangle " + std::to_string(inset + 1) + " at its own scale",
           {{"font-size", "12"}, {"fill", stroke_colour[inset]}});
    std::vector<Spot> own(c[inset].v.begin(), c[inset].v.end());
    const View zoom = View::fitting(own, left + 120, top + 70, inset_width - 252);
    std::vector<std::pair<double, double>> inset_labels;
    draw_triangle(w, zoom, c[inset], inset, inset_labels);
    if (shared && shared->x >= zoom.min_x && shared->x <= zoom.min_x + zoom.span_x &&
        shared->y >= zoom.min_y && shared->y <= zoom.min_y + zoom.span_y)
      draw_shared(w, zoom, *shared, false);
    if (shared)
      w.text(left + 8, top + plot + 12, "shared " + coordinates(shared->x, shared->y),
             {{"font-size", "12"}, {"fill", shared_colour}, {"font-weight", "bold"}});
  }
  return w.str();
}

}  // namespace triangle_draw
