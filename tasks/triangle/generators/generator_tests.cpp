// triangle_gen refuses every argument list it cannot honour, and writes a test for the rest.
#include <cstdint>
#include <sstream>

#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

TEST(TriangleGen, RefusesArgumentsItCannotHonour) {
  expect_generator("triangle_gen", {
                                       {{"random", "99999999999999999999", "5"}, true, "SEED"},
                                       {{"random", "18446744073709551616", "5"}, true, "SEED"},
                                       {{"random", "-1", "5"}, true, "SEED"},
                                       {{"random", "12x", "5"}, true, "SEED '12x'"},
                                       {{"random", "1", "0"}, true, "SIZE '0'"},
                                       {{"random", "1", "1048577"}, true, "SIZE '1048577'"},
                                       {{"random", "1", "+5"}, true, "SIZE"},
                                       {{"random", "1", " 5"}, true, "SIZE"},
                                       {{"round", "1", "5"}, true, "unknown KIND 'round'"},
                                       {{"random", "1"}, true, "missing argument SIZE"},
                                       {{}, true, "missing argument KIND"},
                                       {{"random", "1", "5", "6"}, true, "unexpected argument '6'"},
                                       {{"random", "18446744073709551615", "1048576"}, false},
                                       {{"near", "0", "1"}, false},
                                   });
}

}  // namespace

namespace {

using namespace judging_checks;

// Each precision kind keeps its promise at every scale: a valid test whose only contact is the
// one named (YES from the exact reference), or none at all for a corner one unit off the
// hypotenuse (NO); at the largest size the coordinates reach the bounds' last bit.
TEST(TriangleGen, PrecisionKindsMakeTheirContactAtEveryScale) {
  const struct {
    std::string kind, answer;
  } kinds[] = {{"precision-leg", "YES"},
               {"precision-hypotenuse", "YES"},
               {"precision-segment", "YES"},
               {"precision-near", "NO"}};
  for (const auto& k : kinds) {
    std::int64_t largest = 0;
    for (const char* size : {"1", "30", "1000", "30000", "1048576"})
      for (const char* seed : {"1", "2", "3"}) {
        const auto made = process::run(
            {.program = process::bin_path("triangle_gen"), .args = {k.kind, seed, size}});
        ASSERT_TRUE(made.exited(0)) << k.kind << " " << seed << " " << size << ": " << made.err;
        const std::string where = k.kind + " " + seed + " " + size + ": " + made.out;
        EXPECT_TRUE(validate("triangle_validate", made.out).exited(0)) << where;
        const auto answer =
            process::run({.program = process::bin_path("tri_sol_a_stdio"), .stdin_data = made.out});
        EXPECT_EQ(answer.out.substr(0, answer.out.find_first_of("\r\n")), k.answer) << where;
        std::istringstream numbers(made.out);
        std::int64_t v[8] = {};
        for (auto& x : v) numbers >> x;
        for (int t = 0; t < 2; ++t)
          for (const std::int64_t c :
               {v[4 * t], v[4 * t + 1], v[4 * t] + v[4 * t + 2], v[4 * t + 1] + v[4 * t + 3]})
            largest = std::max(largest, c < 0 ? -c : c);
      }
    EXPECT_GE(largest, std::int64_t{1} << 24) << k.kind << " never reaches the bounds' scale";
  }
}

}  // namespace
