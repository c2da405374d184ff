// The painter's core without a display: reading a typed test, the box, the mapping, the canvas
// and its lines, the BMP bytes and saving.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tasks/triangle/test_painter/core/bmp.hpp"
#include "tasks/triangle/test_painter/core/canvas.hpp"
#include "tasks/triangle/test_painter/core/plot.hpp"
#include "tasks/triangle/test_painter/core/saving.hpp"
#include "tasks/triangle/test_painter/core/text_buffer.hpp"
#include "tasks/triangle/test_painter/core/triangle_test.hpp"

namespace painter {
namespace {

using PixelSet = std::set<std::pair<int, int>>;  // (column, row)

// Collects the black pixels through the canvas's own accessor, so two pictures compare as sets
// whatever order their pixels were drawn in.
PixelSet black_pixels(const Canvas& canvas) {
  PixelSet black;
  for (int row = 0; row < Canvas::height; ++row)
    for (int column = 0; column < Canvas::width; ++column)
      if (canvas.black(column, row)) black.insert({column, row});
  return black;
}

// The one-pixel border of the 200 x 200 bitmap. Each corner is inserted twice and the set merges
// the copies, leaving 4 * 200 - 4 = 796 pixels.
PixelSet frame_pixels() {
  PixelSet frame;
  for (int i = 0; i < 200; ++i) frame.insert({{i, 0}, {i, 199}, {0, i}, {199, i}});
  return frame;
}

// Pixels of a horizontal, vertical or diagonal run from one pixel towards another, the start
// included and the end left out, keeping those inside the bitmap.
void add_run(PixelSet& pixels, std::pair<int, int> from, std::pair<int, int> to) {
  // Each difference of comparisons is the sign of the move: -1, 0 or 1.
  const int dc = (to.first > from.first) - (to.first < from.first);
  const int dr = (to.second > from.second) - (to.second < from.second);
  // The loop ends only when p lands exactly on the end point, so both distances must be equal or
  // one of them zero. A run of 4 columns and 2 rows would step past its end and not stop there.
  for (auto p = from; p != to; p = {p.first + dc, p.second + dr})
    if (p.first >= 0 && p.first < 200 && p.second >= 0 && p.second < 200) pixels.insert(p);
}

// Maps a point as a 200 x 200 drawing of this test would. A flat box fails the expectation and
// yields (-1, -1), so the caller's comparisons still run and report instead of reading an empty
// optional.
Pixel mapped(const TriangleTest& test, std::int32_t x, std::int32_t y) {
  const std::optional<Pixel> p = map_point(box_of(test), x, y, 200, 200);
  EXPECT_TRUE(p.has_value());
  return p.value_or(Pixel{-1, -1});
}

// Fails the calling test when the text is unreadable but goes on with an all-zero test, so the
// caller needs no check of its own.
TriangleTest must_read(const std::string& text) {
  const std::optional<TriangleTest> test = read_test(text);
  EXPECT_TRUE(test.has_value()) << text;
  return test.value_or(TriangleTest{});
}

// Checks the box, the mapping of each corner and the finished bitmap in turn, so a failure shows
// which stage went wrong.
TEST(PaintTest, DrawsTheExampleThroughItsCornerPixels) {
  const std::string text = "0 0 10 10 5 5 10 10";
  const TriangleTest test = must_read(text);
  const BoundingBox box = box_of(test);
  EXPECT_EQ(box.min_x, 0);
  EXPECT_EQ(box.max_x, 15);
  EXPECT_EQ(box.min_y, 0);
  EXPECT_EQ(box.max_y, 15);

  // The box is 15 wide and 15 high. x = 10 gives 10 / 15 * 200 = 133.3, cut to column 133; y = 5
  // gives 66.6, cut to 66 before it is taken from 200, hence row 134 and not 133.
  const struct {
    std::int32_t x, y;
    std::int64_t column, row;
  } corners[] = {{0, 0, 0, 200},  {10, 0, 133, 200}, {0, 10, 0, 67},
                 {5, 5, 66, 134}, {15, 5, 200, 134}, {5, 15, 66, 0}};
  for (const auto& c : corners) {
    const Pixel p = mapped(test, c.x, c.y);
    EXPECT_EQ(p.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(p.row, c.row) << c.x << "," << c.y;
  }

  Canvas canvas;
  ASSERT_EQ(paint_test(canvas, text), PaintOutcome::drawn);
  PixelSet expected = frame_pixels();
  // Each outline repeats its first corner at the end, so three runs close it, and a corner left
  // out as the end of one run is the start of the next. Column 200 and row 200 lie just outside
  // the bitmap: triangle 1's horizontal leg is therefore not visible at all.
  const std::pair<int, int> outline1[] = {{0, 200}, {133, 200}, {0, 67}, {0, 200}};
  const std::pair<int, int> outline2[] = {{66, 134}, {200, 134}, {66, 0}, {66, 134}};
  for (int i = 0; i < 3; ++i) {
    add_run(expected, outline1[i], outline1[i + 1]);
    add_run(expected, outline2[i], outline2[i + 1]);
  }
  EXPECT_EQ(black_pixels(canvas), expected);
}

// Both sides of the box are 20 long, from -20 to 0, so one unit is 10 pixels and x = -10 falls in
// the middle, at column 100.
TEST(PaintTest, NegativeLegsOpenTowardsSmallerCoordinates) {
  // Triangle 1 has legs -10 -10 from (0, 0); triangle 2 only stretches the box to -20.
  const TriangleTest test = must_read("0 0 -10 -10 -20 -20 5 5");
  EXPECT_EQ(box_of(test).min_x, -20);
  EXPECT_EQ(box_of(test).max_x, 0);
  EXPECT_EQ(mapped(test, 0, 0).column, 200);  // V0 at the right edge, top row
  EXPECT_EQ(mapped(test, 0, 0).row, 0);
  EXPECT_EQ(mapped(test, -10, 0).column, 100);  // V1 left of V0
  EXPECT_EQ(mapped(test, 0, -10).row, 100);     // V2 below V0

  Canvas canvas;
  ASSERT_EQ(paint_test(canvas, "0 0 -10 -10 -20 -20 5 5"), PaintOutcome::drawn);
  // On this hypotenuse the column exceeds the row by 100, as it does here: 150 - 50.
  EXPECT_TRUE(canvas.black(150, 50));   // hypotenuse from (100, 0) to (200, 100)
  EXPECT_FALSE(canvas.black(150, 60));  // inside triangle 1, not on its outline
  EXPECT_FALSE(canvas.black(50, 150));  // the mirror image stays white
}

// Each case puts both triangles beyond 1000 or -1000 on one axis, where the starting value of the
// box survives as its near edge. With x from 2000 to 2010, min_x stays 1000, while y from 0 to 10
// replaces both starting values.
TEST(PaintTest, BoxStartsAtThousandNotAtTheTestsExtremes) {
  const struct {
    const char* text;
    BoundingBox box;
  } cases[] = {
      {"2000 0 10 10 2000 0 10 10", {1000, 2010, 0, 10}},
      {"-2000 0 -10 10 -2000 0 -10 10", {-2010, -1000, 0, 10}},
      {"0 2000 10 10 0 2000 10 10", {0, 10, 1000, 2010}},
      {"0 -2000 10 -10 0 -2000 10 -10", {0, 10, -2010, -1000}},
  };
  for (const auto& c : cases) {
    const BoundingBox box = box_of(must_read(c.text));
    EXPECT_EQ(box.min_x, c.box.min_x) << c.text;
    EXPECT_EQ(box.max_x, c.box.max_x) << c.text;
    EXPECT_EQ(box.min_y, c.box.min_y) << c.text;
    EXPECT_EQ(box.max_y, c.box.max_y) << c.text;
  }

  // x = 2000 and 2010 map to columns 198 and 200: a strip at the right edge.
  Canvas canvas;
  ASSERT_EQ(paint_test(canvas, "2000 0 10 10 2000 0 10 10"), PaintOutcome::drawn);
  PixelSet drawn;
  // The frame is removed first because the slanted side passes from column 200 to column 198, and
  // its pixels in column 199 coincide with the right edge of the frame.
  for (const auto& p : black_pixels(canvas))
    if (!frame_pixels().count(p)) drawn.insert(p);
  ASSERT_FALSE(drawn.empty());
  for (const auto& [column, row] : drawn) EXPECT_EQ(column, 198) << row;
}

// Wrapped coordinates are still a valid test with the outcome drawn, not a flat box or a failed
// read. In the third text x + a = 4294967294 wraps to -2, the box runs from -5 to 2147483647, and
// its width wraps to -2147483644.
TEST(PaintTest, WrappedSumsAndWidthsDrawNothingInside) {
  // x + a wraps to 2147483647, so the box spans every 32-bit x and its width wraps to -1:
  // every point maps to column 0 or far left of it. Nothing but the frame may turn black.
  for (const char* text : {"-2147483648 0 -1 10 0 0 1 1", "0 -2147483648 1 -1 0 2147483647 1 1",
                           "2147483647 2147483647 2147483647 2147483647 -5 -5 -2147483648 -2"}) {
    Canvas canvas;
    EXPECT_EQ(paint_test(canvas, text), PaintOutcome::drawn) << text;
    EXPECT_EQ(black_pixels(canvas), frame_pixels()) << text;
  }
}

TEST(PaintTest, MappingUsesTheSixtyFourBitSignificand) {
  // 21 / 40 * 200 is just below 105 with a 64-bit significand and rounds up to 105 in double.
  EXPECT_EQ(static_cast<int>(21.0 / 40.0 * 200.0), 105);
  EXPECT_EQ(mapped(must_read("0 0 40 40 21 0 1 1"), 21, 0).column, 104);
}

// The last text also separates its numbers with every kind of white space the read skips and puts
// a plus sign on one of them. The canvas for these texts is reused, so each paint must also clear
// the one before.
TEST(PaintTest, ExtraNumbersAndTrailingTextChangeNothing) {
  Canvas eight, more;
  paint_test(eight, "0 0 10 10 5 5 10 10");
  for (const char* text : {"0 0 10 10 5 5 10 10 99", "0 0 10 10 5 5 10 10 x",
                           "0 0 10 10 5 5 10 10x", "\t0\n0\r\n10\v10\f5 5 +10 10  -1 -1 -1 -1"}) {
    paint_test(more, text);
    EXPECT_EQ(black_pixels(more), black_pixels(eight)) << text;
  }
}

TEST(PaintTest, ReadsNumbersLikeAFormattedStreamRead) {
  // Covers both ends of the 32-bit range, signed zeros and leading zeros. -008 must give -8: a
  // read that took a leading zero as octal would stop at the digit 8.
  const TriangleTest extremes = must_read("-2147483648 2147483647 +0 -0 +7 -7 007 -008");
  EXPECT_EQ(extremes.triangles[0].x, -2147483648);
  EXPECT_EQ(extremes.triangles[0].y, 2147483647);
  EXPECT_EQ(extremes.triangles[1].a, 7);
  EXPECT_EQ(extremes.triangles[1].b, -8);

  // Among these are a missing eighth number, values one past either end of the range, and a sign
  // without a digit right after it. In the last text 5.5 is read as 5, and the remaining .5 cannot
  // start the next number.
  for (const char* text :
       {"", "   ", "0 0 10 10 5 5 10", "0 0 10 10 x 5 10 10", "2147483648 0 10 10 5 5 10 10",
        "0 0 10 10 5 5 10 -2147483649", "- 5 0 10 10 5 5 10 10", "+-5 0 10 10 5 5 10 10",
        "0x10 0 10 10 5 5 10 10", "0 0 10 10 5.5 5 10 10"}) {
    EXPECT_FALSE(read_test(text).has_value()) << '"' << text << '"';
  }
}

// An unreadable text and a flat box leave the same picture, a white bitmap with its frame, and
// only the outcome tells them apart.
TEST(PaintTest, UnreadableTextAndFlatBoxesClearOnly) {
  const struct {
    const char* text;
    PaintOutcome outcome;
  } cases[] = {
      {"", PaintOutcome::unreadable},
      {"0 0 10 10 5 5 10", PaintOutcome::unreadable},
      {"0 0 10 10 5 5 10 99999999999", PaintOutcome::unreadable},
      {"7 0 0 5 7 3 0 -9", PaintOutcome::flat_box},    // every x is 7
      {"0 -4 5 0 3 -4 -9 0", PaintOutcome::flat_box},  // every y is -4
  };
  for (const auto& c : cases) {
    Canvas canvas;
    paint_test(canvas, "0 0 10 10 5 5 10 10");  // something to clear away
    EXPECT_EQ(paint_test(canvas, c.text), c.outcome) << c.text;
    EXPECT_EQ(black_pixels(canvas), frame_pixels()) << c.text;
  }
  // A width of zero has no scale, so the mapping itself returns nothing, even for a point that
  // lies in the box.
  EXPECT_FALSE(map_point(box_of(must_read("7 0 0 5 7 3 0 -9")), 7, 0, 200, 200).has_value());
}

// A new canvas is entirely white and has no frame until clear() is called. The line across row 100
// gives clear() something to erase.
TEST(PaintTest, ClearingDrawsTheFrameOverAFreshWhiteBitmap) {
  Canvas canvas;
  EXPECT_TRUE(black_pixels(canvas).empty());
  canvas.move_to(-5, 100);
  canvas.line_to(300, 100);
  canvas.clear();
  EXPECT_EQ(black_pixels(canvas), frame_pixels());
}

TEST(TextBuffer, KeepsAtMostNinetyNineBytesUpToAZero) {
  const std::string long_ascii(120, '7');
  // The two-byte character occupies bytes 99 and 100, so the limit keeps its first byte and drops
  // its second.
  const std::string two_byte_at_cut = std::string(98, 'a') + "\xC3\xA9" + "b";
  const struct {
    std::string text, buffer;
  } cases[] = {
      {"", ""},
      {"0 0 10 10 5 5 10 10", "0 0 10 10 5 5 10 10"},
      {std::string(99, 'z'), std::string(99, 'z')},
      {long_ascii, long_ascii.substr(0, 99)},
      {two_byte_at_cut, std::string(98, 'a') + "\xC3"},  // cut inside the character
      {std::string("1 2\0 3", 5), "1 2"},
  };
  // The last case is built with an explicit length of 5; without it the string constructor would
  // stop at the zero byte and the case would test nothing.
  for (const auto& c : cases) EXPECT_EQ(text_buffer(c.text), c.buffer) << c.text;
  // The percent sign and the half character must come through unchanged: the text is copied as
  // bytes, not used as a format or repaired as UTF-8.
  EXPECT_EQ(test_file_bytes("5%d\xC3"), "5%d\xC3\r\n");
  EXPECT_EQ(test_file_bytes(""), "\r\n");
}

TEST(TextBuffer, ANumberCutAtByteNinetyNineIsReadAsItsFirstDigits) {
  const std::string numbers = "0 0 10 10 5 5 10 ";
  // The seven numbers and their spaces take 17 bytes, so 80 spaces in front bring them to 97. Two
  // of the 99 bytes remain for 123456, and the eighth number is read as 12.
  const std::string text = std::string(97 - numbers.size(), ' ') + numbers + "123456";
  const TriangleTest test = must_read(text_buffer(text));
  EXPECT_EQ(test.triangles[1].b, 12);
}

// The incremental form of the line: step along the major axis, move the minor one when the
// error turns positive. Unclipped; for checking the direct form on small coordinates.
PixelSet incremental_line(int c0, int r0, int c1, int r1) {
  // From (0, 0) to (4, 2) the error starts at 2 * 2 - 4 = 0 and the pixels are (0, 0), (1, 0), (2,
  // 1), (3, 1). An error of exactly zero does not move the minor axis, so a line halfway between
  // two pixels stays on the earlier one.
  PixelSet pixels;
  const int dc = std::abs(c1 - c0), dr = std::abs(r1 - r0);
  const int sc = c1 < c0 ? -1 : 1, sr = r1 < r0 ? -1 : 1;
  const bool column_major = dc >= dr;
  const int major = column_major ? dc : dr, minor = column_major ? dr : dc;
  int c = c0, r = r0, error = 2 * minor - major;
  // Makes one step per unit of the major axis and plots before moving, so the start is included
  // and the end left out. Pixels outside are skipped but still stepped through, which keeps the
  // error right when the line enters the bitmap.
  for (int i = 0; i < major; ++i) {
    if (c >= 0 && c < 200 && r >= 0 && r < 200) pixels.insert({c, r});
    if (error > 0) {
      (column_major ? r : c) += column_major ? sr : sc;
      error -= 2 * major;
    }
    error += 2 * minor;
    (column_major ? c : r) += column_major ? sc : sr;
  }
  return pixels;
}

TEST(CanvasLine, MatchesTheIncrementalLineWithClipping) {
  // The fixed seed makes a failing trial repeatable. Coordinates from -60 to 260 reach 60 or more
  // beyond each side, so lines enter, leave, cross or miss the bitmap.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> coordinate(-60, 260);
  for (int trial = 0; trial < 1000; ++trial) {
    const int c0 = coordinate(random), r0 = coordinate(random);
    const int c1 = coordinate(random), r1 = coordinate(random);
    Canvas canvas;
    canvas.move_to(c0, r0);
    canvas.line_to(c1, r1);
    ASSERT_EQ(black_pixels(canvas), incremental_line(c0, r0, c1, r1))
        << c0 << "," << r0 << " -> " << c1 << "," << r1;
  }
}

// Leaving out the end lets connected lines share a corner: (13, 10) is missing after the first
// line and appears as the start of the next.
TEST(CanvasLine, KeepsTheStartPixelAndLeavesOutTheEnd) {
  Canvas canvas;
  canvas.move_to(10, 10);
  canvas.line_to(10, 10);  // zero length: nothing
  EXPECT_TRUE(black_pixels(canvas).empty());
  canvas.line_to(13, 10);
  EXPECT_EQ(black_pixels(canvas), (PixelSet{{10, 10}, {11, 10}, {12, 10}}));
  canvas.line_to(13, 8);  // continues from the pen, which is now at (13, 10)
  EXPECT_EQ(black_pixels(canvas), (PixelSet{{10, 10}, {11, 10}, {12, 10}, {13, 10}, {13, 9}}));
}

TEST(CanvasLine, FarAwayEndsDrawOnlyTheVisiblePart) {
  Canvas canvas;
  // A line drawn one pixel at a time would need two million million steps here, so the visible
  // part has to be computed directly.
  canvas.move_to(-1'000'000'000'000, 100);
  canvas.line_to(1'000'000'000'000, 100);
  // The distance between these ends is 2^63, one more than a signed 64-bit number can hold, so it
  // cannot be formed without reducing the ends first. The reduction must treat both axes alike, or
  // the line would leave the pixels (i, i).
  canvas.move_to(-(std::int64_t{1} << 62), -(std::int64_t{1} << 62));  // clamped, still diagonal
  canvas.line_to(std::int64_t{1} << 62, std::int64_t{1} << 62);
  PixelSet expected;
  for (int i = 0; i < 200; ++i) expected.insert({{i, 100}, {i, i}});
  EXPECT_EQ(black_pixels(canvas), expected);
}

// A 24-bit BMP read by its header fields, independently of how it was written.
struct DecodedBmp {
  std::uint32_t file_size = 0;
  std::int32_t width = 0, height = 0;
  PixelSet black;
  bool only_black_and_white = true;
};

// Reads a little-endian number of up to four bytes, starting from its last and most significant
// byte: C8 00 00 00 gives 200. at() throws when the file is too short, which fails the test
// instead of reading past the end.
std::uint32_t le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}

DecodedBmp decode_bmp(const std::string& bytes) {
  DecodedBmp bmp;
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(le(bytes, 28, 2), 24u);  // bits per pixel
  EXPECT_EQ(le(bytes, 30, 4), 0u);   // no compression
  bmp.file_size = le(bytes, 2, 4);
  bmp.width = static_cast<std::int32_t>(le(bytes, 18, 4));
  bmp.height = static_cast<std::int32_t>(le(bytes, 22, 4));
  const std::size_t offset = le(bytes, 10, 4);
  // BMP rows are padded to a multiple of four bytes. 200 pixels take 600 bytes and need no
  // padding; 201 would take 603 and be padded to 604.
  const std::size_t row_size = (static_cast<std::size_t>(bmp.width) * 3 + 3) / 4 * 4;
  for (int row = 0; row < bmp.height; ++row) {
    // With a positive height the rows are stored bottom first, so row 0 of the picture is the last
    // one in the file.
    const std::size_t start = offset + row_size * static_cast<std::size_t>(bmp.height - 1 - row);
    for (int column = 0; column < bmp.width; ++column) {
      const std::string bgr = bytes.substr(start + 3 * static_cast<std::size_t>(column), 3);
      if (bgr == std::string(3, '\0')) {
        bmp.black.insert({column, row});
      } else if (bgr != std::string(3, '\xFF')) {
        bmp.only_black_and_white = false;
      }
    }
  }
  return bmp;
}

TEST(Bmp, ReadsBackAsTheCanvas) {
  Canvas canvas;
  paint_test(canvas, "0 0 10 10 5 5 10 10");
  // The mark covers columns 3 to 19 of row 190. Flipped rows would move it to row 9, flipped
  // columns to columns 180 to 196.
  canvas.move_to(3, 190);  // an asymmetric mark, so flipped rows or columns show
  canvas.line_to(20, 190);
  const std::string bytes = bmp_bytes(canvas);
  const DecodedBmp bmp = decode_bmp(bytes);
  EXPECT_EQ(bmp.file_size, bytes.size());
  EXPECT_EQ(bmp.width, 200);
  EXPECT_EQ(bmp.height, 200);
  EXPECT_TRUE(bmp.only_black_and_white);
  EXPECT_EQ(bmp.black, black_pixels(canvas));
}

// A new folder for one test, removed with its contents when the object goes out of scope, also
// when an assertion leaves the test early.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "painter_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and pattern
    // holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path = pattern;
  }
  ~TempFolder() {
    // The overload with an error code reports a failed removal through ec instead of throwing,
    // which would end the program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete when this
  // returns.
  void touch(const std::string& name) const { std::ofstream(path / name) << "x"; }
  // Binary mode keeps the carriage return and line feed as they are. A missing file reads as an
  // empty string.
  std::string read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST(Saving, FirstFreeNumberLooksOnlyAtTestFiles) {
  const struct {
    std::vector<std::string> files, folders;
    std::int32_t expected;
  } cases[] = {
      {{}, {}, 1},
      {{"1.in", "2.in"}, {}, 3},
      {{"1.in", "3.in"}, {}, 2},
      {{"1.png", "1.out"}, {}, 1},
      {{"2.in"}, {"1.in"}, 1},  // a folder is not a file
      {{"01.in", "1.in.in", "1"}, {}, 1},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    for (const auto& f : c.files) folder.touch(f);
    for (const auto& d : c.folders) std::filesystem::create_directory(folder.path / d);
    EXPECT_EQ(first_free_number(folder.path), c.expected) << testing::PrintToString(c.files);
  }
}

TEST(Saving, WritesTheBufferAndThePictureUnderTheFreeNumber) {
  TempFolder folder;
  folder.touch("1.in");
  Canvas canvas;
  paint_test(canvas, "0 0 10 10 5 5 10 10");
  // The text is 125 bytes long, so the saved file keeps the first 25 and 74 of the nines. The
  // percent signs must be written literally.
  const std::string text = "0 0 10 10 5 5 10 10 %s%n " + std::string(100, '9');
  const SaveResult saved = save_test(folder.path, text, &canvas);
  EXPECT_EQ(saved.number, 2);
  EXPECT_FALSE(saved.error.has_value());
  EXPECT_TRUE(saved.caption_changes());
  EXPECT_EQ(saved_caption(saved.number), "2 SAVED");
  EXPECT_EQ(folder.read("2.in"), text.substr(0, 99) + "\r\n");
  EXPECT_EQ(folder.read("2.png"), bmp_bytes(canvas));

  // Nothing drawn yet: the test file only.
  const SaveResult no_picture = save_test(folder.path, "", nullptr);
  EXPECT_EQ(no_picture.number, 3);
  EXPECT_TRUE(no_picture.caption_changes());
  EXPECT_EQ(folder.read("3.in"), "\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path / "3.png"));
}

TEST(Saving, AFailedWriteIsReportedWithItsReason) {
  TempFolder folder;
  Canvas canvas;
  // 1.in is a folder: N = 1, and creating the file fails even for the superuser.
  std::filesystem::create_directory(folder.path / "1.in");
  // A folder does not take the number, so saving picks 1 and then fails to create the file. The
  // test file is written first, and its failure stops the save before the picture.
  const SaveResult test_failed = save_test(folder.path, "1 2 3", &canvas);
  EXPECT_EQ(test_failed.number, 1);
  EXPECT_EQ(test_failed.error, "cannot write 1.in: Is a directory");
  EXPECT_FALSE(test_failed.caption_changes());
  EXPECT_FALSE(std::filesystem::exists(folder.path / "1.png"));

  // The picture fails after the test file was written.
  std::filesystem::remove(folder.path / "1.in");
  // With the folder 1.in gone, number 1 is still free; now the test file can be written and only
  // the picture is blocked.
  std::filesystem::create_directory(folder.path / "1.png");
  const SaveResult picture_failed = save_test(folder.path, "1 2 3", &canvas);
  // The message names the file that did get written, since 1.in stays on disk although the save as
  // a whole failed and the caption must not change.
  EXPECT_EQ(picture_failed.error, "cannot write 1.png: Is a directory (1.in was saved)");
  EXPECT_FALSE(picture_failed.caption_changes());
  EXPECT_EQ(folder.read("1.in"), "1 2 3\r\n");
}

}  // namespace
}  // namespace painter
