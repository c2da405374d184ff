// The exact solvers tri_sol_a and tri_sol_b: the task's examples as black-box runs, their
// reading of bad input, a seeded cross-check of the verdict logic against the brute-force
// oracle, and byte-for-byte agreement of the two programs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>

#include "driver/process.hpp"
#include "tasks/triangle/exact_solver.hpp"
#include "tasks/triangle/literal/closed_set_oracle.hpp"
#include "tasks/triangle/tests/solver_run.hpp"

namespace {

using triangle_tests::run_solver;
using Numbers = std::array<std::int64_t, 8>;

struct Case {
  std::string input;  // the whole trian.in
  std::string verdict;
  std::string why;
};

// One line only: test listings break at a line end.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.why;
}

// Test names: the program and the row number, e.g. tri_sol_b_7.
std::string case_name(const testing::TestParamInfo<std::tuple<std::string, Case>>& info) {
  return std::get<0>(info.param) + "_" + std::to_string(info.index);
}

// Each line: the eight numbers and the verdict of the task, which both programs must write.
const Case kExamples[] = {
    {"0 0 4 4 1 1 1 1\n", "YES", "triangle 2 inside triangle 1"},
    {"0 0 2 2 1 1 1 1\n", "YES", "corner on the hypotenuse"},
    {"0 0 1 1 1 0 1 1\n", "YES", "shared corner"},
    {"0 0 2 2 1 0 2 -1\n", "YES", "x legs overlap"},
    {"0 0 2 2 2 0 2 -1\n", "YES", "x legs touch at an end"},
    {"0 0 2 2 3 0 2 -1\n", "NO", "x legs on one line, apart"},
    {"0 0 -10 -10 -10 -10 10 10\n", "YES", "shared hypotenuse"},
    {"-2 9 -4 -6 -5 6 6 4\n", "YES", "crossing, settled by the edge tests"},
    {"-5 6 6 4 -2 9 -4 -6\n", "YES", "the same, triangles swapped"},
    {"0 0 2 2 2 2 -1 -1\n", "NO", "parallel hypotenuses, extents overlap"},
    {"0 0 1 1 5 5 1 1\n", "NO", "x extents apart"},
    {"0 0 10 10 5 5 10 10\n", "YES", "the painter's example"},
    {"268435456 268435456 -536870912 -536870912 -268435456 -268435456 536870912 536870912\n", "YES",
     "hypotenuses on each other at the edge of the exact range"},
    {"-268435456 -268435456 268435456 268435456 268435456 268435456 -268435456 -268435456\n", "NO",
     "extents meet only at the origin, in neither triangle"},
    {"0 0 0 0 0 0 0 0\n", "YES", "the same single point"},
    {"0 0 0 0 1 1 -1 -1\n", "NO", "point outside the triangle"},
    {"0 0 3 0 1 0 1 0\n", "YES", "flat triangles overlapping"},
    {"0 0 3 0 4 0 1 0\n", "NO", "flat triangles apart"},
    // Zero legs are tested against the segment itself, not the line through it.
    {"-1 0 1 2 0 2 3 0\n", "NO", "corner on the flat triangle's line, beyond its end"},
    {"0 2 3 0 -1 0 1 2\n", "NO", "the same, triangles swapped"},
    {"0 3 0 2 -2 0 2 6\n", "NO", "corner on the vertical flat triangle's line, below it"},
    {"0 0 0 -3 0 -5 2 2\n", "YES", "vertical flat triangle touching a corner"},
    {"2 1 0 0 0 0 2 2\n", "NO", "point just beyond the hypotenuse, inside the extents"},
    {"1 1 0 0 0 0 2 2\n", "YES", "point on the hypotenuse"},
};

// Unreadable input still gives a verdict: a token that is not a number reads as 0, a number
// beyond 64 bits as the nearest limit, and after either (or the end of the input) every later
// number keeps its starting 0.
const Case kReading[] = {
    {"", "YES", "empty file: both triangles are the point (0, 0)"},
    {"5 5 1 1", "NO", "four numbers: triangle 2 is the point (0, 0)"},
    {"0 0 1 1 abc 7 7 7\n", "YES", "reading stops at abc: triangle 2 is the point (0, 0)"},
    {"0 0 4 4 1 99999999999999999999 1 1\n", "NO", "y2 reads as the largest 64-bit value"},
    {"0 0 4 4 1 -99999999999999999999 1 1\n", "NO", "y2 reads as the smallest 64-bit value"},
    {"0 0 4 4 1.5 1 9 9\n", "YES", "'.5' stops the reading after x2 = 1"},
    {"+0\t+0\r\n+2 +2\n\n3\r\n0 +2 -1\r\n", "NO", "signs, tabs and line ends of any kind"},
    {"0 0 10 10 5 5 10 10\r\n", "YES", "a line saved by the painter"},
    {"0 0 1 1 5 5 1 1 -4 -4 junk", "NO", "whatever follows the eighth number is ignored"},
};

// Both programs on both tables: exactly the verdict's bytes in trian.out, nothing else.
class ExactRuns : public testing::TestWithParam<std::tuple<std::string, Case>> {};

TEST_P(ExactRuns, WriteTheBareVerdict) {
  const auto& [program, c] = GetParam();
  EXPECT_EQ(run_solver(program, c.input), c.verdict) << c.input << c.why;
}

const auto kPrograms = testing::Values(std::string("tri_sol_a"), std::string("tri_sol_b"));
INSTANTIATE_TEST_SUITE_P(Examples, ExactRuns,
                         testing::Combine(kPrograms, testing::ValuesIn(kExamples)), case_name);
INSTANTIATE_TEST_SUITE_P(Reading, ExactRuns,
                         testing::Combine(kPrograms, testing::ValuesIn(kReading)), case_name);

TEST(ExactFiles, MissingInputReadsAsZerosAndStillWritesTheVerdict) {
  for (const char* program : {"tri_sol_a", "tri_sol_b"}) {
    EXPECT_EQ(run_solver(program, std::nullopt), "YES") << program;
  }
}

TEST(ExactFiles, TruncatesAnOldAnswer) {
  for (const char* program : {"tri_sol_a", "tri_sol_b"}) {
    process::Run run{
        .program = process::bin_path(program, PACKAGE_BIN_DIR),
        .files = {{"trian.in", "0 0 1 1 5 5 1 1\n"}, {"trian.out", "YES\nold answer\n"}}};
    const auto r = process::run(run);
    EXPECT_TRUE(r.exited(0));
    EXPECT_EQ(r.files.at("trian.out"), "NO") << program;
  }
}

// Four ways to draw test numbers: a tiny grid where touching, collinear and zero legs are
// common; that grid scaled up to the edge of the exact range; anywhere in the exact range;
// and anything at all, where the arithmetic wraps. Legs are drawn about twice as long as the
// corners are far apart, so that both verdicts come up often.
class NumberSource {
 public:
  explicit NumberSource(std::uint64_t seed) : rng_(seed) {}

  Numbers small(std::int64_t r) {
    return test([&] { return pick(-r, r); }, [&] { return pick(-2 * r, 2 * r); });
  }

  Numbers scaled_to_range_edge() {
    const std::int64_t unit = pick(kExactLimit / 8, kExactLimit / 6);
    return test([&] { return pick(-3, 3) * unit; }, [&] { return pick(-6, 6) * unit; });
  }

  Numbers exact_range() {
    return test([&] { return pick(-kExactLimit / 2, kExactLimit / 2); },
                [&] { return pick(-kExactLimit, kExactLimit); });
  }

  Numbers any() {
    const auto draw = [&]() -> std::int64_t {
      switch (pick(0, 3)) {
        case 0:
          return pick(-2, 2);
        case 1:
          return std::numeric_limits<std::int64_t>::max() - pick(0, 2);
        case 2:
          return std::numeric_limits<std::int64_t>::min() + pick(0, 2);
        default:
          return static_cast<std::int64_t>(rng_());
      }
    };
    return test(draw, draw);
  }

 private:
  static constexpr std::int64_t kExactLimit = std::int64_t{1} << 28;  // largest input number

  std::int64_t pick(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng_);
  }
  template <class Corner, class Leg>
  Numbers test(Corner corner, Leg leg) {
    Numbers n{};
    for (int t = 0; t < 2; ++t) {
      n[4 * t] = corner();
      n[4 * t + 1] = corner();
      n[4 * t + 2] = leg();
      n[4 * t + 3] = leg();
    }
    return n;
  }
  std::mt19937_64 rng_;
};

std::string text_of(const Numbers& n) {
  std::ostringstream s;
  for (auto v : n) s << v << ' ';
  s << '\n';
  return s.str();
}

TEST(ExactVerdict, AgreesWithTheOracle) {
  NumberSource source(20240601);
  const auto check = [&](const char* kind, int count, auto draw) {
    int yes = 0;
    for (int i = 0; i < count; ++i) {
      const Numbers n = draw();
      const bool expected = oracle::triangles_share_point(n);
      ASSERT_EQ(triangle::exact_verdict(n), expected) << kind << ": " << text_of(n);
      yes += expected;
    }
    // Both verdicts must come up often, or the comparison proves little.
    EXPECT_GT(yes, count / 5) << kind;
    EXPECT_LT(yes, count * 4 / 5) << kind;
  };
  check("small", 100000, [&] { return source.small(2); });
  check("small", 100000, [&] { return source.small(5); });
  check("range edge", 50000, [&] { return source.scaled_to_range_edge(); });
  check("exact range", 20000, [&] { return source.exact_range(); });
}

// The segment test on its own: inside the solver the corner tests run first and hide some of
// its cases (a segment touching another at an end point is also a corner on an edge).
TEST(ExactGeometry, SegmentsMeet) {
  using triangle::Point;
  struct Row {
    Point a, b, c, d;
    bool meet;
    const char* why;
  };
  const Row rows[] = {
      {{0, 0}, {4, 4}, {0, 4}, {4, 0}, true, "crossing"},
      {{0, 0}, {4, 4}, {2, 2}, {5, 0}, true, "an end on the other segment"},
      {{0, 0}, {4, 4}, {4, 4}, {6, 0}, true, "shared end point"},
      {{0, 0}, {4, 4}, {5, 5}, {6, 0}, false, "an end on the line, beyond the segment"},
      {{0, 0}, {4, 0}, {1, 1}, {3, 2}, false, "one strictly on one side"},
      {{0, 0}, {4, 0}, {6, 0}, {8, 0}, true, "on one line: taken to meet without looking"},
      {{2, 2}, {2, 2}, {0, 0}, {4, 4}, true, "a point on the segment"},
      {{5, 5}, {5, 5}, {0, 0}, {4, 4}, false, "a point on the line, beyond the segment"},
      {{0, 0}, {4, 0}, {-1, 0}, {-1, 0}, false, "a point on the line, before the segment"},
      {{3, 1}, {3, 1}, {3, 1}, {3, 1}, true, "the same point"},
      {{3, 1}, {3, 1}, {3, 2}, {3, 2}, false, "two different points"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(triangle::segments_meet(r.a, r.b, r.c, r.d), r.meet) << r.why;
    EXPECT_EQ(triangle::segments_meet(r.c, r.d, r.a, r.b), r.meet) << r.why << ", swapped";
  }
}

// Out of the exact range the verdict has no meaning, but it must come out of defined arithmetic
// (the sanitizer build checks that) and still be one of the two words.
TEST(ExactVerdict, WrapsWithoutOverflowOnAnyNumbers) {
  NumberSource source(77);
  for (int i = 0; i < 100000; ++i) {
    std::istringstream in(text_of(source.any()));
    std::ostringstream out;
    ASSERT_EQ(triangle::solve(in, out), 0);
    ASSERT_TRUE(out.str() == "YES" || out.str() == "NO") << in.str();
  }
}

TEST(ExactPrograms, WriteIdenticalFilesOnAnyInput) {
  NumberSource source(4242);
  for (int i = 0; i < 30; ++i) {
    std::string input;
    switch (i % 3) {
      case 0:
        input = text_of(source.small(2));
        break;
      case 1:
        input = text_of(source.any());
        break;
      default:  // numbers beyond 64 bits and a stray word
        input =
            text_of(source.small(3)).insert(i % 5 * 2, i % 2 ? "-123456789012345678901 " : "x ");
    }
    const std::string a = run_solver("tri_sol_a", input);
    EXPECT_EQ(run_solver("tri_sol_b", input), a) << input;
    EXPECT_TRUE(a == "YES" || a == "NO") << input;
  }
}

}  // namespace
