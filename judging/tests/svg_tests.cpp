// Text in the pictures: whatever bytes a test holds, the escaped text is well-formed XML and
// valid UTF-8 is kept as it is.
#include <gtest/gtest.h>

#include <string>

#include "judging/svg.hpp"

namespace {

TEST(SvgText, EscapesMarkupControlBytesAndBrokenUtf8) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a<b & \"c\" 'd'>", "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;"},
      {"tab\there\r", "tab\\x09here\\x0D"},
      {std::string("nul\0!", 5), "nul\\x00!"},
      {"\xC3\xA9"
       "cole",
       "\xC3\xA9"
       "cole"},  // é kept
      {"\xC9"
       "cole",
       "\\xC9cole"},                             // a Latin-1 byte
      {"\xE2\x82", "\\xE2\\x82"},                // a cut sequence
      {"\xC0\xAF", "\\xC0\\xAF"},                // an overlong form
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},       // a surrogate
      {"\xEF\xBF\xBF", "\\xEF\\xBF\\xBF"},       // U+FFFF, not an XML character
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four bytes kept
  };
  for (const auto& c : cases) EXPECT_EQ(svg::escape(c.in), c.out) << c.in;
}

TEST(SvgText, FirstLinesAreCutAndMarked) {
  EXPECT_EQ(svg::first_lines("ab\r\ncdef\ng\n", 2, 3),
            (std::vector<std::string>{"ab", "cde...", "..."}));
  EXPECT_EQ(svg::first_lines("ab\ncd", 5, 10), (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(svg::line_count("ab\ncd"), 2u);
  EXPECT_EQ(svg::line_count("ab\n"), 1u);
  EXPECT_EQ(svg::line_count(""), 0u);
}

}  // namespace
