// The pictures of the tests as an author sees them: ./package draw writes a well-formed SVG for
// every test of every task and a page that headless Chromium opens offline; from the page as
// the browser renders it (its DOM after load and a screenshot) every test has its picture and
// its facts, every picture is drawn, a triangle test shows its two triangles in their colours
// and a pawns test its marks on the expected cells.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "driver/process.hpp"
#include "driver/recipe.hpp"
#include "driver/task_file.hpp"
#include "tests/support/svg_reading.hpp"
#include "tools/package_run/engine/recorded_run.hpp"

namespace fs = std::filesystem;

namespace {

struct Rgb {
  int r, g, b;
};

// The colours the page and the drawing programs use.
constexpr Rgb frame_colour{0x8f, 0xa3, 0xbf};
constexpr Rgb blue{0x1c, 0x64, 0xc8};    // triangle 1, own pawns
constexpr Rgb orange{0xe8, 0x59, 0x0c};  // triangle 2
constexpr Rgb purple{0x7b, 0x2c, 0xbf};  // the shared point
constexpr Rgb red{0xc9, 0x2a, 0x2a};     // opponent pieces
constexpr Rgb board{0xf6, 0xf1, 0xe7};

bool near(QRgb p, Rgb c, int tolerance) {
  return std::abs(qRed(p) - c.r) <= tolerance && std::abs(qGreen(p) - c.g) <= tolerance &&
         std::abs(qBlue(p) - c.b) <= tolerance;
}

struct Box {
  int x, y, width, height;
};

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Chromium, headless, with a profile of its own that is removed afterwards; run in a fresh
// folder, so a screenshot written there comes back among the result's files.
process::Result chromium(std::vector<std::string> args) {
  const fs::path profile =
      fs::temp_directory_path() /
      ("pictures-browser-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
  fs::create_directories(profile);
  std::vector<std::string> all = {"--headless",
                                  "--no-sandbox",
                                  "--disable-gpu",
                                  "--disable-quic",
                                  "--no-first-run",
                                  "--disable-background-networking",
                                  "--disable-component-update",
                                  "--disable-sync",
                                  "--force-device-scale-factor=1",
                                  "--hide-scrollbars",
                                  "--user-data-dir=" + profile.string()};
  all.insert(all.end(), args.begin(), args.end());
  auto r = process::run({.program = "/usr/bin/chromium", .args = all, .timeout_seconds = 240});
  fs::remove_all(profile);
  return r;
}

struct Drawn {
  std::vector<TaskFile> tasks;                            // the tasks with a drawing program
  std::map<std::string, std::vector<RecipeEntry>> tests;  // by task folder name
  fs::path out;                                           // the build folder given to draw
  process::Result draw;
  std::string dom;
  QImage screenshot;
  std::vector<Box> frames;  // the pictures' frames, in reading order
  std::string setup_error;
};

// The frames of the page: rectangles of the frame colour, 404 by 344 pixels, found by their
// top left corners. Reading order: by rows, then left to right.
std::vector<Box> find_frames(const QImage& image) {
  std::vector<Box> frames;
  const auto is_frame = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           near(image.pixel(x, y), frame_colour, 3);
  };
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (!is_frame(x, y) || is_frame(x - 1, y) || is_frame(x, y - 1)) continue;
      int w = 0, h = 0;
      while (is_frame(x + w, y)) ++w;
      while (is_frame(x, y + h)) ++h;
      if (w >= 380 && h >= 320) frames.push_back({x, y, w, h});
    }
  return frames;
}

class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    d = new Drawn;
    d->out = fs::temp_directory_path() / ("pictures-test-" + std::to_string(::getpid()));
    fs::remove_all(d->out);
    // A recorded run of the triangle task, as ./package run leaves it.
    write(d->out / "results" / "triangle.tsv",
          "test\ttri_sol_a\ttri_sol_e\n11\tOK\tWA\n12\tOK\tTL\nbad line\n");
    for (const auto& task : read_task_files(PACKAGE_SOURCE_DIR))
      if (!task.draw.empty()) {
        d->tests[task.folder.filename().string()] = all_tests(task);
        d->tasks.push_back(task);
      }
    d->draw = process::run({.program = process::bin_path("package_run"),
                            .args = {"draw", "--root", PACKAGE_SOURCE_DIR, "--bin", PACKAGE_BIN_DIR,
                                     "--build", d->out.string()},
                            .timeout_seconds = 600});
    const std::string page = "file://" + (d->out / "pictures" / "index.html").string();
    const auto dom = chromium({"--dump-dom", page});
    if (!dom.exited(0))
      d->setup_error += "chromium --dump-dom failed: " + dom.err.substr(0, 400) + "\n";
    d->dom = dom.out;
    // Tall enough for the whole page: four frames to a row of 1760 pixels.
    int rows = 0;
    for (const auto& [task, tests] : d->tests) rows += static_cast<int>((tests.size() + 3) / 4);
    const int height = 480 * rows + 160 * static_cast<int>(d->tests.size()) + 400;
    const auto shot =
        chromium({"--screenshot=page.png", "--window-size=1760," + std::to_string(height), page});
    const auto png = shot.files.find("page.png");
    if (png == shot.files.end()) {
      d->setup_error += "chromium wrote no screenshot: " + shot.err.substr(0, 400) + "\n";
    } else {
      // The whole page is one tall picture, past Qt's default limit of 128 MB on what an image
      // may take once read.
      QImageReader::setAllocationLimit(1024);
      d->screenshot.loadFromData(reinterpret_cast<const uchar*>(png->second.data()),
                                 static_cast<int>(png->second.size()), "PNG");
      d->frames = find_frames(d->screenshot);
    }
  }
  static void TearDownTestSuite() {
    fs::remove_all(d->out);
    delete d;
    d = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(fs::exists("/usr/bin/chromium"))
        << "chromium is not installed (./package installs it)";
    ASSERT_EQ(d->setup_error, "");
  }

  // The figure of one test in the DOM, from its start tag to its end.
  static std::string figure(const std::string& folder, const std::string& test) {
    const auto start = d->dom.find("<figure class=\"test\" id=\"" + folder + "-" + test + "\"");
    if (start == std::string::npos) return "";
    return d->dom.substr(start, d->dom.find("</figure>", start) - start);
  }

  // The frame of a test: the frames are in the order of the figures in the DOM.
  static std::optional<Box> frame(const std::string& folder, const std::string& test) {
    std::vector<std::pair<std::size_t, std::string>> order;
    for (const auto& [f, tests] : d->tests)
      for (const auto& e : tests)
        order.push_back({d->dom.find("id=\"" + f + "-" + e.test + "\""), f + "-" + e.test});
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size() && i < d->frames.size(); ++i)
      if (order[i].second == folder + "-" + test) return d->frames[i];
    return std::nullopt;
  }

  static inline Drawn* d = nullptr;
};

TEST_F(Pictures, DrawWritesAWellFormedSvgForEveryTest) {
  EXPECT_TRUE(d->draw.exited(0)) << d->draw.out << d->draw.err;
  EXPECT_NE(d->draw.out.find("warning: "), std::string::npos)
      << "the bad line of the recorded run is named";
  ASSERT_EQ(d->tasks.size(), 4u) << "every task names its drawing program";
  for (const auto& [folder, tests] : d->tests)
    for (const auto& e : tests) {
      const auto bytes =
          process::read_file((d->out / "pictures" / folder / (e.test + ".svg")).string());
      ASSERT_TRUE(bytes) << folder << " " << e.test;
      const auto svg = svg_reading::read(*bytes);
      EXPECT_EQ(svg.error, "") << folder << " " << e.test;
      EXPECT_EQ(svg.elements.front().name, "svg") << folder << " " << e.test;
      EXPECT_GT(svg.elements.size(), 5u) << folder << " " << e.test;
    }
}

TEST_F(Pictures, ThePageNamesEveryTestWithItsFactsAndPicture) {
  for (const auto& [folder, tests] : d->tests)
    for (const auto& e : tests) {
      const std::string f = figure(folder, e.test);
      ASSERT_NE(f, "") << folder << " " << e.test << " has no figure";
      EXPECT_NE(f.find("<img src=\"" + folder + "/" + e.test + ".svg\""), std::string::npos) << f;
      EXPECT_NE(f.find("size: "), std::string::npos) << f;
      std::string recipe = e.layout;
      for (const auto& w : e.command) recipe += (recipe.empty() ? "" : " ") + w;
      EXPECT_NE(f.find("recipe: <code>" + recipe + "</code>"), std::string::npos) << f;
    }
  // The reference's first answer line: the verdict, or the count.
  EXPECT_NE(figure("triangle", "12").find("reference answer: <code>YES</code>"), std::string::npos);
  EXPECT_NE(figure("triangle", "11").find("reference answer: <code>NO</code>"), std::string::npos);
  EXPECT_NE(figure("pawns", "07").find("reference answer: <code>Yes</code>"), std::string::npos);
  EXPECT_NE(figure("dictionary", "01").find("reference answer: <code>1</code>"), std::string::npos);
  // The recorded run's verdicts for the triangle task, one cell per solver; none elsewhere.
  const std::string twelve = figure("triangle", "12");
  EXPECT_NE(twelve.find("<th>tri_sol_a</th><th>tri_sol_e</th>"), std::string::npos) << twelve;
  EXPECT_NE(twelve.find("<td class=\"OK\">OK</td><td class=\"TL\">TL</td>"), std::string::npos)
      << twelve;
  EXPECT_EQ(figure("pawns", "07").find("<table"), std::string::npos);
  // Nothing from the network and no script.
  EXPECT_EQ(d->dom.find("<script"), std::string::npos);
  EXPECT_EQ(d->dom.find("http:"), std::string::npos);
  EXPECT_EQ(d->dom.find("https:"), std::string::npos);
}

TEST_F(Pictures, EveryPictureIsDrawnInThePage) {
  std::size_t total = 0;
  for (const auto& [folder, tests] : d->tests) total += tests.size();
  ASSERT_EQ(d->frames.size(), total) << "frames found in the screenshot";
  for (std::size_t i = 0; i < d->frames.size(); ++i) {
    const Box& b = d->frames[i];
    int inked = 0;
    for (int y = b.y + 3; y < b.y + b.height - 3; ++y)
      for (int x = b.x + 3; x < b.x + b.width - 3; ++x) {
        const QRgb p = d->screenshot.pixel(x, y);
        inked += qRed(p) + qGreen(p) + qBlue(p) < 3 * 200;
      }
    // A drawn picture inks some of its frame; a missing one leaves it white or shows only a
    // small broken-image icon.
    EXPECT_GT(inked, 400) << "frame " << i << " at " << b.x << "," << b.y;
  }
}

// Pixels of a colour inside a box, and their centre.
struct Found {
  int count = 0;
  double x = 0, y = 0;
};

Found count(const QImage& image, const Box& b, Rgb colour, int tolerance) {
  Found f;
  for (int y = b.y; y < b.y + b.height; ++y)
    for (int x = b.x; x < b.x + b.width; ++x)
      if (near(image.pixel(x, y), colour, tolerance)) {
        ++f.count;
        f.x += x;
        f.y += y;
      }
  if (f.count > 0) f.x /= f.count, f.y /= f.count;
  return f;
}

TEST_F(Pictures, ATriangleTestShowsItsTwoTrianglesInTheirColours) {
  // Test 11: triangle 1 at (0, 0), triangle 2 at (5, 5), apart. Triangle 1 is drawn lower
  // left of triangle 2, each in its own colour, and no shared point is marked.
  const auto eleven = frame("triangle", "11");
  ASSERT_TRUE(eleven);
  const Found one = count(d->screenshot, *eleven, blue, 40),
              two = count(d->screenshot, *eleven, orange, 40);
  EXPECT_GT(one.count, 60);
  EXPECT_GT(two.count, 60);
  EXPECT_LT(one.x, two.x);
  EXPECT_GT(one.y, two.y);
  EXPECT_LT(count(d->screenshot, *eleven, purple, 30).count, 5);
  // Test 12: the triangles touch at (5, 5); the reference says YES and the point is marked.
  const auto twelve = frame("triangle", "12");
  ASSERT_TRUE(twelve);
  EXPECT_GT(count(d->screenshot, *twelve, purple, 30).count, 30);
}

TEST_F(Pictures, APawnsTestShowsItsMarksOnTheExpectedCells) {
  // Test 07: a board of 4 rows and 2 columns, pawns in row 1, pieces at (2, 1) and (4, 2).
  const auto seven = frame("pawns", "07");
  ASSERT_TRUE(seven);
  // The board: the extent of its background colour inside the frame.
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
  for (int y = seven->y; y < seven->y + seven->height; ++y)
    for (int x = seven->x; x < seven->x + seven->width; ++x)
      if (near(d->screenshot.pixel(x, y), board, 2)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GT(right - left, 40);
  ASSERT_GT(bottom - top, 80);
  const double cell_w = (right - left + 1) / 2.0, cell_h = (bottom - top + 1) / 4.0;
  const auto cell = [&](int row, int column) {
    // The inner part of the cell, away from the neighbours' edges.
    return Box{static_cast<int>(left + (column - 1) * cell_w + 3),
               static_cast<int>(bottom + 1 - row * cell_h + 3), static_cast<int>(cell_w - 6),
               static_cast<int>(cell_h - 6)};
  };
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 2; ++column) {
      const bool pawn = row == 1, piece = (row == 2 && column == 1) || (row == 4 && column == 2);
      const Box c = cell(row, column);
      const int area = c.width * c.height;
      const int blues = count(d->screenshot, c, blue, 30).count,
                reds = count(d->screenshot, c, red, 30).count;
      EXPECT_EQ(blues > area / 5, pawn)
          << "pawn mark in cell " << row << "," << column << ": " << blues << " of " << area;
      EXPECT_EQ(reds > area / 5, piece)
          << "piece mark in cell " << row << "," << column << ": " << reds << " of " << area;
      if (!pawn) {
        EXPECT_LT(blues, 4) << row << "," << column;
      }
      if (!piece) {
        EXPECT_LT(reds, 4) << row << "," << column;
      }
    }
}

}  // namespace
