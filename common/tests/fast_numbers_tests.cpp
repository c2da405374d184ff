// FastNumbers on texts opened as files: each number of a table read in turn, every way a text
// can fail to hold the next number, and a number that straddles two blocks of the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/fast_numbers.hpp"

namespace {

// The numbers of `text` as read until the reader throws, and whether it threw.
struct Read {
  std::vector<std::int64_t> numbers;
  bool threw = false;
};

Read read_all(std::string text, std::size_t count) {
  Read read;
  std::FILE* file = fmemopen(text.data(), text.size(), "rb");
  EXPECT_NE(file, nullptr);
  FastNumbers in(file);
  try {
    for (std::size_t i = 0; i < count; ++i) read.numbers.push_back(in.next());
  } catch (const std::runtime_error&) {
    read.threw = true;
  }
  std::fclose(file);
  return read;
}

TEST(FastNumbers, ReadsDecimalsAndRefusesTheRest) {
  const struct {
    std::string text;
    std::vector<std::int64_t> numbers;  // read before the reader throws, if it does
    bool threw;
  } cases[] = {
      {"1 -2\n3", {1, -2, 3}, false},
      {"\t 7\r\n\r\n-0  ", {7, 0}, false},
      {"9223372036854775807 -9223372036854775808", {INT64_MAX, INT64_MIN}, false},
      {"00012", {12}, false},
      {"9223372036854775808", {}, true},
      {"-9223372036854775809", {}, true},
      {"123456789012345678901", {}, true},  // 21 bytes: longer than any 64-bit number
      {"5 12a", {5}, true},
      {"+5", {}, true},
      {"-", {}, true},
      {"1 2", {1, 2}, true},  // the third number is missing
      {"", {}, true},
      {" \n", {}, true},
  };
  for (const auto& c : cases) {
    const std::size_t wanted = c.threw ? c.numbers.size() + 1 : c.numbers.size();
    const Read read = read_all(c.text, wanted);
    EXPECT_EQ(read.numbers, c.numbers) << c.text;
    EXPECT_EQ(read.threw, c.threw) << c.text;
  }
}

TEST(FastNumbers, ReadsANumberAcrossBlocks) {
  // Blocks are 65536 bytes: the second number starts 3 bytes before the first block ends.
  std::string text(65533, ' ');
  text.replace(0, 2, "42");
  text += "-123456789";
  const Read read = read_all(text, 2);
  EXPECT_FALSE(read.threw);
  EXPECT_EQ(read.numbers, (std::vector<std::int64_t>{42, -123456789}));
}

TEST(FastNumbers, ACountIsPositiveAndAMissingFileEmpty) {
  for (const auto& [text, good] :
       {std::pair<std::string, bool>{"3", true}, {"0", false}, {"-4", false}}) {
    std::string bytes = text;
    std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
    ASSERT_NE(file, nullptr);
    FastNumbers in(file);
    if (good) {
      EXPECT_EQ(in.count(), 3);
    } else {
      EXPECT_THROW(in.count(), std::runtime_error) << text;
    }
    std::fclose(file);
  }
  FastNumbers none(nullptr);
  EXPECT_THROW(none.next(), std::runtime_error);
}

}  // namespace
