// A test of the dictionary task. As the statement gives it: n (1 to 100005) on a line, then per
// entry its source word on a line, its translation count k >= 0 on a line and k translation
// words, one per line; at least 1 and at most 100005 translations in all. A word is its whole
// line, 0 to 15 bytes of UTF-8: printable characters and blanks, so no control character, no
// line or paragraph separator (U+2028, U+2029), no byte-order mark (U+FEFF) and no
// noncharacter (U+FDD0 to U+FDEF, and the last two code points of every plane).
// As the solver reads it (the lax reading, for the tests that pin what it tolerates): a count
// is a token number (blank lines before it skipped, the rest of its line dropped), a word is a
// whole line of any bytes; the test may not end early and only blanks may follow the last
// entry. Read by the package's validator, the exported input validator and the drawing
// program; written by write_test. Linear in the test. C++17.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "judging/reader.hpp"
#include "judging/text.hpp"
#include "tasks/solver_reading.hpp"

namespace dictionary_format {

// The size of the solver's tables: entries, and translations over all entries.
inline constexpr std::int64_t table_size = 100005;
inline constexpr std::size_t max_word_bytes = 15;

inline const judge::Bound n{"n", 1, table_size};
inline const judge::Bound word_length{"word length", 0, max_word_bytes};
inline const judge::Bound k{"k", 0, table_size};
inline const judge::Bound translations{"translations", 1, table_size};

struct Entry {
  std::string source;
  std::vector<std::string> translations;
};

using Test = std::vector<Entry>;

// Whether a code point may stand in a word.
inline bool word_character(std::uint32_t c) {
  if (c < 0x20 || (c >= 0x7f && c < 0xa0)) return false;  // control characters
  if (c == 0x2028 || c == 0x2029 || c == 0xfeff) return false;
  if (c >= 0xfdd0 && c <= 0xfdef) return false;
  return (c & 0xfffe) != 0xfffe;
}

namespace detail {

inline std::string hex(std::uint32_t c) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  int shift = 12;  // at least four digits
  while (shift < 20 && (c >> (shift + 4)) != 0) shift += 4;
  for (; shift >= 0; shift -= 4) out += digits[(c >> shift) & 15];
  return out;
}

inline std::string word(judge::Reader& in) {
  const std::string line = std::to_string(in.line());
  std::string w = in.rest_of_line(max_word_bytes + 1);
  if (w.size() > max_word_bytes) in.fault("line " + line + ": a word longer than 15 bytes");
  in.check(word_length, static_cast<std::int64_t>(w.size()));
  for (std::size_t i = 0; i < w.size();) {
    const std::size_t at = i;
    const auto code = judge::utf8_code(w, i);
    if (!code)
      in.fault("line " + line + ": the word is not UTF-8 at byte " + std::to_string(at + 1) + " " +
               judge::shown(w.substr(at, 1)));
    if (!word_character(*code))
      in.fault("line " + line + ": the word holds U+" + hex(*code) +
               ", which is not a character of a word");
  }
  in.line_end();
  return w;
}

inline std::string lax_word(judge::Reader& in, const std::string& what) {
  if (in.at_end()) in.fault("the test ends where " + what + " is expected");
  std::string w = in.rest_of_line(max_word_bytes);
  if (in.at_line_end()) in.line_end();
  return w;
}

inline std::int64_t lax_count(judge::Reader& in, const std::string& what) {
  const std::int64_t value = solver_reading::token_number(in, what);
  in.rest_of_line(0);
  if (in.at_line_end()) in.line_end();
  return value;
}

}  // namespace detail

inline Test read_test(judge::Reader& in) {
  for (const auto* bound : {&n, &word_length, &k, &translations}) in.bounds().declare(*bound);
  const std::int64_t entries = in.integer(n);
  in.line_end();
  Test test(static_cast<std::size_t>(entries));
  std::int64_t total = 0;
  for (Entry& entry : test) {
    entry.source = detail::word(in);
    const std::int64_t count = in.integer(k);
    in.line_end();
    total += count;
    if (total > translations.high) in.fault("more than 100005 translations in all");
    for (std::int64_t j = 0; j < count; ++j) entry.translations.push_back(detail::word(in));
  }
  if (total == 0) in.fault("no translation at all");
  in.check(translations, total);
  in.end();
  return test;
}

inline Test read_test_lax(judge::Reader& in) {
  const std::int64_t entries = detail::lax_count(in, "the number of entries");
  in.check(n, entries);
  Test test(static_cast<std::size_t>(entries));
  std::int64_t total = 0;
  for (std::size_t i = 0; i < test.size(); ++i) {
    const std::string entry = "entry " + std::to_string(i + 1);
    test[i].source = detail::lax_word(in, "the source word of " + entry);
    const std::int64_t count = detail::lax_count(in, "the count of " + entry);
    if (count > 0 && (total += count) > translations.high)
      in.fault("more than 100005 translations in all");
    for (std::int64_t j = 1; j <= count; ++j)
      test[i].translations.push_back(
          detail::lax_word(in, "translation " + std::to_string(j) + " of " + entry));
  }
  if (total == 0) in.fault("no translation at all");
  in.check(translations, total);
  solver_reading::only_blanks_left(in, "text after the last entry");
  return test;
}

inline std::string write_test(const Test& test) {
  std::string text = std::to_string(test.size()) + "\n";
  for (const Entry& entry : test) {
    text += entry.source + "\n" + std::to_string(entry.translations.size()) + "\n";
    for (const std::string& t : entry.translations) text += t + "\n";
  }
  return text;
}

}  // namespace dictionary_format
