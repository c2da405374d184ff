// Reading the dictionary: source words by entry, and every translation with the number of the
// entry it belongs to. One pass over the input; the tables grow with it, so memory is linear in
// the input (20 bytes a translation, 16 an entry).
#pragma once

#include <cstdint>
#include <istream>
#include <limits>
#include <optional>
#include <vector>

#include "common/token_number.hpp"
#include "tasks/dictionary/dict_sol/word.hpp"

struct Translation {
  Word word;
  std::int32_t origin = 0;  // number of the entry (from 1) in which the word was read

  friend bool operator==(const Translation& a, const Translation& b) {
    return a.word == b.word && a.origin == b.origin;
  }
  // By word, then by entry number.
  friend bool operator<(const Translation& a, const Translation& b) {
    return a.word != b.word ? a.word < b.word : a.origin < b.origin;
  }
};

struct Dictionary {
  std::vector<Word> sources;              // sources[i - 1] is the source word of entry i
  std::vector<Translation> translations;  // in reading order
  // Translations announced after the input has ended: each is an empty word of entry
  // tail_origin. They are only counted, so a large count at the very end of a short input
  // costs no memory.
  std::int64_t tail_count = 0;
  std::int32_t tail_origin = 0;

  std::int64_t translation_count() const {
    return static_cast<std::int64_t>(translations.size()) + tail_count;
  }
};

enum class ReadStatus { ok, bad_number, too_many_translations };

// The translation counter is a signed 32-bit number.
inline constexpr std::int64_t max_translations = std::numeric_limits<std::int32_t>::max();

// Reads the whole dictionary. A number is a token number whose line is then discarded; a word
// is a line of its own. Past the end of the input numbers read as 0 and words as empty, so once
// the input has ended the remaining entries (empty words, no translations) change nothing and
// are not stored.
inline ReadStatus read_dictionary(std::streambuf& in, Dictionary& d) {
  using traits = std::char_traits<char>;
  const auto read_number = [&in]() -> std::optional<std::int32_t> {
    const auto value = read_token_number(in);
    if (value) discard_line(in);
    return value;
  };

  const auto n = read_number();
  if (!n) return ReadStatus::bad_number;
  for (std::int64_t i = 1; i <= *n; ++i) {
    const auto entry = static_cast<std::int32_t>(i);
    if (in.sgetc() == traits::eof()) break;
    d.sources.push_back(read_word_line(in));
    const auto k = read_number();
    if (!k) return ReadStatus::bad_number;
    for (std::int64_t j = 1; j <= *k; ++j) {
      if (in.sgetc() == traits::eof()) {
        d.tail_count = *k - j + 1;
        d.tail_origin = entry;
        break;
      }
      d.translations.push_back({read_word_line(in), entry});
    }
    if (d.translation_count() > max_translations) return ReadStatus::too_many_translations;
  }
  return ReadStatus::ok;
}
