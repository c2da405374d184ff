// Black-box tests of star_gen: exact bytes, line ends and exit codes of whole runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver/process.hpp"

namespace {

// The runner's library is built without the test's definitions, so the folder is passed here.
const std::string star_gen_path = process::bin_path("star_gen", PACKAGE_BIN_DIR);

process::Result star_gen(std::vector<std::string> args,
                         process::Stdout mode = process::Stdout::capture) {
  return process::run({.program = star_gen_path, .args = std::move(args), .stdout_mode = mode});
}

std::string invalid_report(const std::string& argument) {
  return "Exception EConvertError in module star_gen at 00408E5C.\r\n'" + argument +
         "' is not a valid integer value.\r\n\r\n";
}

// The test written out line by line from the generator's definition, in 64-bit arithmetic.
std::string literal_star_test(std::int64_t seed, std::int64_t n) {
  std::uint64_t state = static_cast<std::uint64_t>(seed) % 4294967296u;
  const auto draw = [&](std::uint64_t range) {
    state = (state * 134775813u + 1u) % 4294967296u;
    return (state * range) >> 32;
  };
  const std::int64_t centre = static_cast<std::int64_t>(draw(static_cast<std::uint64_t>(n))) + 1;
  std::ostringstream out;
  const std::int64_t before_n = n - 1 < -2147483648LL ? n - 1 + 4294967296LL : n - 1;
  out << n << ' ' << before_n << "\r\n";
  for (std::int64_t i = 1; i <= n; ++i) {
    if (i == centre)
      out << "0 0\r\n";
    else
      out << centre << ' ' << 1000000 - static_cast<std::int64_t>(draw(100)) << "\r\n";
  }
  return out.str();
}

TEST(StarGen, PrintsTheTestFixedByItsArguments) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    const char* why;
  };
  const std::string seed_minus_1 = "4 3\r\n4 999980\r\n4 999949\r\n4 999987\r\n0 0\r\n";
  const std::vector<Case> cases = {
      {{"1", "5"}, "5 4\r\n0 0\r\n1 999914\r\n1 999980\r\n1 999973\r\n1 999933\r\n", "centre 1"},
      {{"-1", "4"}, seed_minus_1, "centre last, negative seed"},
      {{"$FFFFFFFF", "4"}, seed_minus_1, "hexadecimal seed with the top bit set is -1"},
      {{"  -1", "4", "extra", "x"}, seed_minus_1, "leading blanks; arguments after two ignored"},
      {{"123", "1"}, "1 0\r\n0 0\r\n", "n = 1: the only index is the centre"},
      {{"123", "0"}, "0 -1\r\n", "n = 0: first line only"},
      {{"123", "-3"}, "-3 -4\r\n", "negative n: first line only"},
      {{"123", "-2147483648"}, "-2147483648 2147483647\r\n", "n - 1 wraps around"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto r = star_gen(c.args);
    EXPECT_TRUE(r.exited(0));
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

TEST(StarGen, FewerThanTwoArgumentsPrintTooFewParams) {
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"1"}}) {
    const auto r = star_gen(args);
    EXPECT_TRUE(r.exited(0));
    EXPECT_EQ(r.out, "Too few params\r\n");
    EXPECT_EQ(r.err, "");
  }
}

// Each text is given as n (seed 7): a valid one must give the same bytes as its decimal value.
TEST(StarGen, ConvertsArgumentsInTheSharedIntegerSyntax) {
  struct Case {
    std::string text;
    std::optional<std::int64_t> value;
  };
  const std::vector<Case> cases = {
      {"$10", 16},
      {"x10", 16},
      {"0x10", 16},
      {"X10", 16},
      {"-$10", -16},
      {" 7", 7},
      {"-2147483648", -2147483648},
      {"$FFFFFFFF", -1},
      {"+$00000000A", 10},
      {"7 ", {}},
      {"2147483648", {}},
      {"", {}},
      {" ", {}},
      {"+", {}},
      {"$", {}},
      {"0x", {}},
      {"1e3", {}},
      {"$100000000", {}},
      {"--1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("argument '" + c.text + "'");
    const auto r = star_gen({"7", c.text});
    if (c.value) {
      EXPECT_TRUE(r.exited(0));
      EXPECT_EQ(r.out, literal_star_test(7, *c.value));
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_TRUE(r.exited(1));
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, invalid_report(c.text));
    }
  }
}

TEST(StarGen, ReportsOnlyTheFirstBadArgument) {
  const auto both = star_gen({"1e3", "x"});
  EXPECT_TRUE(both.exited(1));
  EXPECT_EQ(both.out, "");
  EXPECT_EQ(both.err, invalid_report("1e3"));

  const auto seed = star_gen({"7 ", "5"});
  EXPECT_TRUE(seed.exited(1));
  EXPECT_EQ(seed.out, "");
  EXPECT_EQ(seed.err, invalid_report("7 "));
}

// Large runs cross several output blocks: every byte must still follow the definition, the
// same arguments must give the same bytes, and the test must be a star with weights in range.
TEST(StarGen, LargeRunsAreReproducibleStars) {
  const std::int64_t n = 300000;
  for (const std::string seed : {"0", "-987654321", "20240531"}) {
    SCOPED_TRACE("seed " + seed);
    const auto first = star_gen({seed, std::to_string(n)});
    const auto second = star_gen({seed, std::to_string(n)});
    ASSERT_TRUE(first.exited(0));
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.out, literal_star_test(std::stoll(seed), n));

    std::istringstream lines(first.out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, std::to_string(n) + " " + std::to_string(n - 1) + "\r");
    std::int64_t index = 0, centre_line = 0;
    std::set<std::int64_t> centres, weights;
    while (std::getline(lines, line)) {
      ++index;
      ASSERT_FALSE(line.empty());
      ASSERT_EQ(line.back(), '\r') << "line " << index;
      std::istringstream fields(line);
      std::int64_t c = 0, w = 0;
      ASSERT_TRUE(fields >> c >> w) << "line " << index;
      if (c == 0 && w == 0) {
        EXPECT_EQ(centre_line, 0) << "a second \"0 0\" line at " << index;
        centre_line = index;
      } else {
        centres.insert(c);
        weights.insert(w);
      }
    }
    EXPECT_EQ(index, n);
    EXPECT_EQ(centres, std::set<std::int64_t>{centre_line});
    // So many draws reach every weight, and none lies outside 999901..1000000.
    ASSERT_EQ(weights.size(), 100u);
    EXPECT_EQ(*weights.begin(), 999901);
    EXPECT_EQ(*weights.rbegin(), 1000000);
  }
}

TEST(StarGen, AFailedWriteIsReportedWithExitCode1) {
  const std::string failure = "star_gen: cannot write to standard output";
  const auto full = star_gen({"1", "1000"}, process::Stdout::full_device);
  EXPECT_TRUE(full.exited(1));
  EXPECT_EQ(full.err, failure + ": No space left on device\r\n");

  const auto too_few = star_gen({}, process::Stdout::full_device);
  EXPECT_TRUE(too_few.exited(1));
  EXPECT_EQ(too_few.err, failure + ": No space left on device\r\n");

  const auto closed = star_gen({"1", "1000"}, process::Stdout::closed);
  EXPECT_TRUE(closed.exited(1));
  EXPECT_EQ(closed.err, failure + ": Bad file descriptor\r\n");

  // A reader that stops early: the program must see a failed write, not die of the signal.
  // The shell leaves the generator's exit code in a file of the run's folder.
  const auto piped =
      process::run({.program = "/bin/sh",
                    .args = {"-c", "{ \"$0\" 1 10000000; echo $? > code; } | head -c 1 > /dev/null",
                             star_gen_path}});
  ASSERT_TRUE(piped.exited(0));
  EXPECT_EQ(piped.files.at("code"), "1\n");
  EXPECT_EQ(piped.err, failure + ": Broken pipe\r\n");
}

}  // namespace
