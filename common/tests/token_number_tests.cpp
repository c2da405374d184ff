// The integer syntax and the token reader built on it, as tables of (text, expected value).
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/integer_syntax.hpp"
#include "common/token_number.hpp"

namespace {

using namespace std::string_literals;

struct Case {
  std::string text;
  std::optional<std::int32_t> expected;
};

TEST(IntegerSyntax, ParsesWholeTextOrNothing) {
  const std::vector<Case> cases = {
      {"0", 0},
      {"7", 7},
      {"+7", 7},
      {"-7", -7},
      {"-0", 0},
      {"000000000000000000000000000000000000012", 12},  // leading zeros: any number of them
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"+2147483648", std::nullopt},
      {"-2147483648", INT32_MIN},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},  // must not overflow while accumulating
      {"$10", 16},
      {"x10", 16},
      {"X10", 16},
      {"0x10", 16},
      {"0X10", 16},
      {"-$10", -16},
      {"+0x1f", 31},
      {"$aBcDeF", 0xabcdef},
      {"$7FFFFFFF", INT32_MAX},
      {"$80000000", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"-$FFFFFFFF", 1},
      {"-$80000000", INT32_MIN},      // negation wraps
      {"$000000000000FFFFFFFF", -1},  // leading zeros are not significant
      {"$100000000", std::nullopt},   // nine significant digits
      {"$0", 0},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"-x", std::nullopt},
      {"$G", std::nullopt},
      {"0x$1", std::nullopt},
      {"$-1", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1-", std::nullopt},
      {" 7", std::nullopt},  // callers skip their own blanks
      {"7 ", std::nullopt},
      {"1a", std::nullopt},
      {"1.0", std::nullopt},
      {"00x10", std::nullopt},
      {"1e3", std::nullopt},
      {std::string("1\0", 2), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_int32(c.text), c.expected) << '"' << c.text << '"';
}

// Reads token numbers until the end of the input (or the first failure) and returns them.
std::vector<std::optional<std::int32_t>> read_all(const std::string& input, int count) {
  std::istringstream in(input);
  std::vector<std::optional<std::int32_t>> values;
  for (int i = 0; i < count; ++i) values.push_back(read_token_number(*in.rdbuf()));
  return values;
}

TEST(TokenNumber, SkipsEveryControlByteAcrossLines) {
  using V = std::vector<std::optional<std::int32_t>>;
  EXPECT_EQ(read_all("\0\1\x1f\t\v\f\r\n 5\x01-3\r\n\r\n$A\x20"s, 4), (V{5, -3, 10, 0}));
  // Byte 127 is above 32, so it belongs to the token and spoils it.
  EXPECT_EQ(read_all("\x7f"
                     "5"s,
                     1),
            (V{std::nullopt}));
}

TEST(TokenNumber, EndOfInputReadsAsZero) {
  using V = std::vector<std::optional<std::int32_t>>;
  EXPECT_EQ(read_all("", 2), (V{0, 0}));
  EXPECT_EQ(read_all(" \r\n\t", 1), (V{0}));
  EXPECT_EQ(read_all("12", 3), (V{12, 0, 0}));
}

TEST(TokenNumber, InvalidTokenFails) {
  for (const std::string input : {"abc", "12x", "2147483648", "5;", "+", "\xff"})
    EXPECT_EQ(read_all(input, 1)[0], std::nullopt) << input;
}

TEST(TokenNumber, LongestTokenIs32Bytes) {
  const std::string zeros31(31, '0');
  EXPECT_EQ(read_all(zeros31 + "7 1", 2), (std::vector<std::optional<std::int32_t>>{7, 1}));
  EXPECT_EQ(read_all("-" + zeros31 + " 1", 2), (std::vector<std::optional<std::int32_t>>{0, 1}));
  // 33 bytes: one token too long, not a number followed by another.
  EXPECT_EQ(read_all(zeros31 + "07 1", 1)[0], std::nullopt);
  EXPECT_EQ(read_all("$" + zeros31 + "1", 1)[0], std::nullopt);
}

TEST(TokenNumber, LeavesTheEndingByteInTheStream) {
  std::istringstream in("42\r\nrest");
  EXPECT_EQ(read_token_number(*in.rdbuf()), 42);
  EXPECT_EQ(in.get(), '\r');
}

}  // namespace
