// The floating-point solvers tri_sol_c, tri_sol_d (double precision) and tri_sol_e (64-bit
// significand): their documented verdicts as black-box runs with exact bytes, their reading of
// short or odd input, and a seeded cross-check of tri_sol_c and tri_sol_d against the
// brute-force oracle inside their exact range.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "driver/process.hpp"
#include "tasks/triangle/double_search.hpp"
#include "tasks/triangle/literal/closed_set_oracle.hpp"
#include "tasks/triangle/tests/solver_run.hpp"
#include "tasks/triangle/tri_sol_c/proper_crossing.hpp"
#include "tasks/triangle/tri_sol_d/closed_crossing.hpp"

namespace {

using triangle_tests::run_solver;

// ---------------------------------------------------------------------------------------------
// tri_sol_c and tri_sol_d: the verdict and one line feed.

struct TwinCase {
  std::optional<std::string> input;  // the whole trian.in; nullopt: no such file
  const char* c;                     // trian.out of tri_sol_c
  const char* d;                     // trian.out of tri_sol_d
  const char* why;
};

void PrintTo(const TwinCase& c, std::ostream* os) {
  *os << c.why;
}

const TwinCase kTwinCases[] = {
    // The task's examples: both give the task's verdict.
    {"0 0 4 4 1 1 1 1\n", "YES\n", "YES\n", "triangle 2 inside triangle 1"},
    {"0 0 2 2 1 1 1 1\n", "YES\n", "YES\n", "corner on the hypotenuse (c: corner, d: crossing)"},
    {"0 0 1 1 1 0 1 1\n", "YES\n", "YES\n", "shared corner"},
    {"0 0 2 2 1 0 2 -1\n", "YES\n", "YES\n", "x legs overlap"},
    {"0 0 2 2 2 0 2 -1\n", "YES\n", "YES\n", "x legs touch at an end, no proper crossing"},
    {"0 0 2 2 3 0 2 -1\n", "NO\n", "NO\n", "x legs on one line, apart"},
    {"0 0 -10 -10 -10 -10 10 10\n", "YES\n", "YES\n", "shared hypotenuse"},
    {"-2 9 -4 -6 -5 6 6 4\n", "YES\n", "YES\n", "proper crossings, no corner inside"},
    {"-5 6 6 4 -2 9 -4 -6\n", "YES\n", "YES\n", "the same, triangles swapped"},
    {"0 0 2 2 2 2 -1 -1\n", "NO\n", "NO\n", "parallel hypotenuses, extents overlap"},
    {"0 0 1 1 5 5 1 1\n", "NO\n", "NO\n", "x extents apart"},
    {"0 0 10 10 5 5 10 10\n", "YES\n", "YES\n", "the painter's example"},
    // Zero legs: c's closed corner test accepts every point on a flat triangle's line.
    {"0 0 4 4 1 1 0 1\n", "YES\n", "YES\n", "vertical segment strictly inside triangle 1"},
    {"-1 0 1 2 0 2 3 0\n", "YES\n", "NO\n", "corner on the flat triangle's line, beyond its end"},
    {"0 0 4 0 6 0 1 1\n", "YES\n", "NO\n", "corner of triangle 2 on the line of flat triangle 1"},
    {"0 0 0 0 5 5 1 1\n", "YES\n", "NO\n", "triangle 1 a point: every corner 'lies in' it for c"},
    {"0 0 0 0 0 0 0 0\n", "YES\n", "YES\n", "two equal points"},
    // Reading: formatted extraction of doubles, any whitespace, nothing after the eighth number.
    {"0 0 2 2 1 1 1 1\r\n", "YES\n", "YES\n", "the painter's line end"},
    {"0\t0\n4.0 4e0\n\n+1 1.\n1 1 junk 7\n", "YES\n", "YES\n", "tabs, lines, decimal forms"},
    {"0 0 2 2 3 0 2 -1 0 0 0 0 0 0 0 0\n", "NO\n", "NO\n", "a second test after the first"},
    {"0.5 0.5 -1 -1 0.25 -1 0 0.75\n", "YES\n", "YES\n",
     "fractions: segment ends on the hypotenuse"},
    {"0.5 0.5 -1 -1 0.25 -1 0 0.5\n", "NO\n", "NO\n", "fractions: segment stops short of it"},
    // Values never reached are 0: a failed extraction stores 0 and stops the stream.
    {std::nullopt, "YES\n", "YES\n", "no trian.in: all zero, two equal points"},
    {"", "YES\n", "YES\n", "empty trian.in: all zero"},
    {"0 0 4 4 5 5 x 1\n", "YES\n", "NO\n", "a2 unreadable: triangle 2 is the point (5, 5)"},
    {"0 0 4 4 1 1\n", "YES\n", "YES\n", "input ends early: triangle 2 is the point (1, 1)"},
};

class TwinSolvers : public testing::TestWithParam<TwinCase> {};

TEST_P(TwinSolvers, WriteTheDocumentedVerdictAndOneLineFeed) {
  const TwinCase& c = GetParam();
  EXPECT_EQ(run_solver("tri_sol_c", c.input), c.c) << "tri_sol_c: " << c.why;
  EXPECT_EQ(run_solver("tri_sol_d", c.input), c.d) << "tri_sol_d: " << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, TwinSolvers, testing::ValuesIn(kTwinCases));

// The trian.out of an earlier run is truncated, not appended to or left longer.
TEST(TwinSolvers, TruncateAnOldAnswer) {
  for (const char* program : {"tri_sol_c", "tri_sol_d"}) {
    process::Run run{.program = process::bin_path(program, PACKAGE_BIN_DIR)};
    run.files["trian.in"] = "0 0 1 1 5 5 1 1\n";
    run.files["trian.out"] = "YES\nYES\nYES\n";
    const auto r = process::run(run);
    EXPECT_TRUE(r.exited(0)) << program;
    EXPECT_EQ(r.files.at("trian.out"), "NO\n") << program;
  }
}

// Seeded cross-check against the exact oracle inside the exact range (corners below 2^25).
// Small patterns make touching, collinear and degenerate cases common; scaling and shifting
// the same patterns carries them up to the edge of the range.
TEST(TwinSolvers, AgreeWithTheOracleInsideTheExactRange) {
  std::mt19937_64 rng(20240613);
  std::uniform_int_distribution<int> small(-3, 3);
  std::uniform_int_distribution<std::int64_t> scale(1, std::int64_t{1} << 21);
  std::uniform_int_distribution<std::int64_t> shift(-(std::int64_t{1} << 24),
                                                    std::int64_t{1} << 24);
  int checked_c = 0, checked_d = 0, yes = 0;
  for (int round = 0; round < 200000; ++round) {
    const bool scaled = round % 2 == 1;
    const std::int64_t s = scaled ? scale(rng) : 1;
    std::array<std::int64_t, 8> n{};
    for (int t = 0; t < 2; ++t) {
      const std::int64_t dx = scaled ? shift(rng) : 0, dy = scaled ? shift(rng) : 0;
      n[4 * t] = dx + s * small(rng);
      n[4 * t + 1] = dy + s * small(rng);
      n[4 * t + 2] = s * small(rng);
      n[4 * t + 3] = s * small(rng);
    }
    // Keep the corners of both triangles of one scaled test close, so they still meet often.
    if (scaled) {
      n[4] = n[0] + s * small(rng);
      n[5] = n[1] + s * small(rng);
    }
    const auto t1 =
        triangle_double::make_triangle(static_cast<double>(n[0]), static_cast<double>(n[1]),
                                       static_cast<double>(n[2]), static_cast<double>(n[3]));
    const auto t2 =
        triangle_double::make_triangle(static_cast<double>(n[4]), static_cast<double>(n[5]),
                                       static_cast<double>(n[6]), static_cast<double>(n[7]));
    const bool expected = oracle::triangles_share_point(n);
    yes += expected;
    const auto describe = [&] {
      std::string s_numbers;
      for (const auto v : n) s_numbers += std::to_string(v) + " ";
      return s_numbers;
    };
    ASSERT_EQ((triangle_double::triangles_meet<tri_sol_d::segments_meet,
                                               tri_sol_d::point_strictly_inside>(t1, t2)),
              expected)
        << "tri_sol_d on " << describe();
    ++checked_d;
    if (n[2] != 0 && n[3] != 0 && n[6] != 0 && n[7] != 0) {
      ASSERT_EQ((triangle_double::triangles_meet<tri_sol_c::segments_cross_properly,
                                                 tri_sol_c::point_in_closed_triangle>(t1, t2)),
                expected)
          << "tri_sol_c on " << describe();
      ++checked_c;
    }
  }
  // The generator must produce both verdicts in number, or the check proves little.
  EXPECT_GT(yes, checked_d / 5);
  EXPECT_LT(yes, checked_d * 4 / 5);
  EXPECT_GT(checked_c, checked_d / 3);
}

// ---------------------------------------------------------------------------------------------
// tri_sol_e: the bare verdict, by its own narrower rule.
//
// The targeted rows below, where tolerance, NaN and precision decide, were worked out
// independently in exact rational arithmetic rounded step by step to a 64-bit significand
// (and to double at the three documented places); the "53-bit" notes give the verdict the
// same steps would give if every step were rounded to double.

struct ECase {
  std::optional<std::string> input;
  const char* verdict;
  const char* why;
};

void PrintTo(const ECase& c, std::ostream* os) {
  *os << c.why;
}

const ECase kECases[] = {
    {"0 0 1 1 1 0 1 1\n", "YES", "corner V1 of triangle 1 is V0 of triangle 2"},
    {"0 0 2 2 1 0 2 -1\n", "YES", "corner (2, 0) on triangle 2's leg along x"},
    {"0 0 2 2 3 0 2 -1\n", "NO", "no corner of triangle 1 in triangle 2"},
    {"0 0 -10 -10 -10 -10 10 10\n", "YES", "corner (-10, 0) shared"},
    {"1 1 1 1 0 0 4 4\n", "YES", "triangle 1 inside triangle 2"},
    {"0 0 4 4 1 1 1 1\n", "NO", "triangle 2 inside triangle 1: only corners of 1 are tried"},
    {"0 0 2 2 1 1 1 1\n", "NO", "only triangle 2's corner touches triangle 1"},
    {"-2 9 -4 -6 -5 6 6 4\n", "NO", "crossing without a corner inside"},
    {"-5 6 6 4 -2 9 -4 -6\n", "NO", "the same, swapped"},
    {"0 0 10 10 5 5 10 10\n", "NO", "overlap without a corner of triangle 1 in triangle 2"},
    {"0 0 4 4 -1 1 6 0\n", "YES", "triangle 2 a segment along x crossing triangle 1's edges"},
    {"0 0 4 4 1 1 0 1\n", "NO", "triangle 2 a segment along y inside, crossing no edge"},
    {"0 0 4 4 1 1 4 0\n", "YES", "segment (1,1)-(5,1) meets the hypotenuse at x = 3"},
    {"-2 -5 -1 -2 0 -3 -5 0\n", "NO", "the lines cross at x = -4, outside the hypotenuse"},
    {"0 0 4 4 1 1 0 0\n", "YES", "triangle 2 a point inside triangle 1"},
    {"-1 0 1 2 0 2 3 0\n", "NO", "triangle 2 a segment along x meeting no edge"},
    {"0 0 0 0 0 0 0 0\n", "YES", "both the point (0, 0)"},
    // The segment test on diagonals.
    {"0 0 4 0 1 0 2 0\n", "NO", "overlapping horizontal diagonals: 0/0 crossing, never meet"},
    {"0 4 0 -4 0 -1 0 2\n", "YES", "vertical diagonals run downwards: swapped, then overlap"},
    {"0 0 0 4 1 0 0 4\n", "NO", "vertical diagonals on different lines"},
    // A corner on the other triangle's hypotenuse: the flat partial area decides.
    {"-11 1 1 1 1 8 -18 -21\n", "YES", "partial areas exact, difference 0"},
    {"12 -16 1 -1 8 -6 6 -30\n", "NO", "flat radicand rounds below 0: NaN area (53-bit: YES)"},
    {"-5 -67 -1 -1 -4 -4 -8 -72\n", "YES", "difference 3.2e-15 from rounding: within 1e-6"},
    {"-52 -11 -1 -1 -4 -1 -54 -90\n", "YES", "flat area comes out 8.9e-7: within 1e-6"},
    {"-28 38 -1 1 -7 8 -30 100\n", "NO", "flat area comes out 1.29e-6: beyond 1e-6 (53-bit: YES)"},
    {"27 43.3 0.3 0.1 24 30 10 19\n", "NO",
     "43.3 read inexactly: NaN area (squared distances not rounded to double: YES)"},
    {"-157973 -509681 -3 -2 -73733 77157 -231660 -922174\n", "NO",
     "difference -2.7e-6 (Heron's product not rounded to double: -8.6e-8, YES)"},
    // A corner just outside, below triangle 2's leg along x: partial areas exceed by 4 times
    // the distance.
    {"2 -0.0000001 1 -1 0 0 4 4\n", "YES", "1e-7 outside: excess 4e-7, within 1e-6"},
    {"2 -0.000001 1 -1 0 0 4 4\n", "NO", "1e-6 outside: excess 4e-6, beyond 1e-6"},
    // Precision: these need the 64-bit significand.
    {"-566602958 736079257 -540952679 771999188 -706476131 747311485 -992001029 -734255604\n", "NO",
     "corner inside, but rounding leaves a difference of -368.7 (53-bit: YES, 0)"},
    {"9007199254740992 0 3 0 9007199254740996 -1 0 2\n", "NO",
     "corner sum 2^53 + 3 is held exactly, short of x = 2^53 + 4 (53-bit: YES)"},
    {"9007199254740993 0 0 0 9007199254740992 0 0 0\n", "NO", "2^53 + 1 is read exactly"},
    {"18446744073709551615 0 0 0 18446744073709551614 0 0 0\n", "NO",
     "2^64 - 1 and 2^64 - 2 are read exactly"},
    {"-18446744073709551615 7 0 0 -18446744073709551615 7 0 0\n", "YES",
     "the same point near -2^64"},
    // Values never read stay 0.
    {std::nullopt, "YES", "no trian.in: all zero, the diagonals are one point"},
    {"", "YES", "empty trian.in"},
    {"0 0 4 4 5 5 x 1\n", "NO", "a2 unreadable: triangle 2 is the point (5, 5), outside"},
    {"0 0 4 4 1 1\n", "YES", "input ends early: triangle 2 is the point (1, 1), inside"},
    {"1 1 1 1 0 0 4 4\r\n", "YES", "the painter's line end"},
};

class ExtendedSolver : public testing::TestWithParam<ECase> {};

TEST_P(ExtendedSolver, WritesTheBareVerdict) {
  const ECase& c = GetParam();
  EXPECT_EQ(run_solver("tri_sol_e", c.input), c.verdict) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, ExtendedSolver, testing::ValuesIn(kECases));

}  // namespace
