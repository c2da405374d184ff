// Input validator of the exported dictionary problem: n (1 to 100005) on a line, then per entry
// its source word on a line, its translation count k >= 0 on a line and k translation words,
// one per line; at least 1 and at most 100005 translations in all. A word is a line of 0 to 15
// bytes of UTF-8 text without control characters (blanks allowed). LF line ends only.
// Exit 42 valid, 43 not.
#include <cstdint>
#include <string>

#include "judging/judge_interface.hpp"

namespace {

constexpr std::int64_t max_entries = 100005, max_translations = 100005;
constexpr std::size_t max_word_bytes = 15;

// Empty when the bytes are well-formed UTF-8 without control characters, else why not.
std::string word_problem(const std::string& word) {
  if (word.size() > max_word_bytes)
    return "the word has " + std::to_string(word.size()) + " bytes, more than 15";
  for (std::size_t i = 0; i < word.size();) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (c < 0x80) {
      if (c < 32 || c == 127) return "the word holds the control byte " + std::to_string(c);
      ++i;
      continue;
    }
    // The length of the sequence and the smallest code point it may encode (no overlong form).
    std::size_t length = 0;
    std::uint32_t code = 0, least = 0;
    if (c >= 0xc2 && c <= 0xdf)
      length = 2, code = c & 0x1f, least = 0x80;
    else if (c >= 0xe0 && c <= 0xef)
      length = 3, code = c & 0x0f, least = 0x800;
    else if (c >= 0xf0 && c <= 0xf4)
      length = 4, code = c & 0x07, least = 0x10000;
    else
      return "the word is not UTF-8 (byte " + std::to_string(c) + ")";
    if (i + length > word.size()) return "the word ends inside a UTF-8 sequence";
    for (std::size_t j = 1; j < length; ++j) {
      const auto d = static_cast<unsigned char>(word[i + j]);
      if ((d & 0xc0) != 0x80) return "the word is not UTF-8 (byte " + std::to_string(d) + ")";
      code = code << 6 | (d & 0x3f);
    }
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ||
        (code >= 0x80 && code < 0xa0))
      return "the word holds a code point that is not a UTF-8 character of text";
    i += length;
  }
  return "";
}

}  // namespace

int main() {
  return judge_interface::validate_input([](judge_interface::StrictReader& in) {
    const auto word = [&in](const std::string& what) {
      const std::string w = in.line();
      const std::string problem = word_problem(w);
      if (!problem.empty()) in.fail(what + ": " + problem);
    };
    const std::int64_t n = in.integer(1, max_entries, "n");
    in.line_end();
    std::int64_t translations = 0;
    for (std::int64_t i = 1; i <= n; ++i) {
      const std::string entry = "entry " + std::to_string(i);
      word("the source word of " + entry);
      const std::int64_t k = in.integer(0, max_translations, "the translation count of " + entry);
      in.line_end();
      translations += k;
      if (translations > max_translations) in.fail("more than 100005 translations in all");
      for (std::int64_t j = 1; j <= k; ++j)
        word("translation " + std::to_string(j) + " of " + entry);
    }
    if (translations == 0) in.fail("no translation at all");
  });
}
