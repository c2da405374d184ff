// The inverted dictionary: translations ordered by (word, entry number), grouped by word, and
// written with a carriage return and line feed after every line. O(m log m) for m translations;
// output goes through one buffer flushed in large pieces.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tasks/dictionary/dict_sol/dictionary.hpp"

// Orders by word, then by entry number. Two translations equal in both are equal byte for byte,
// so this order is unique: it is exactly the result of an exchange sort on the same key.
inline void sort_translations(std::vector<Translation>& translations) {
  std::sort(translations.begin(), translations.end());
}

// Collects lines, each ended by a carriage return and a line feed, and writes them in large
// pieces. Once a write has failed the rest is dropped; ok() tells.
class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) { buffer_.reserve(chunk + 64); }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  void line(std::string_view text) {
    buffer_.append(text);
    buffer_.append("\r\n");
    if (buffer_.size() >= chunk) flush();
  }
  void line(const Word& word) {
    word.append_to(buffer_);
    line(std::string_view());
  }
  void line(std::int64_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    line(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  bool flush() {
    if (out_) out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    if (out_) out_.flush();
    buffer_.clear();
    return ok();
  }
  bool ok() const { return static_cast<bool>(out_); }

 private:
  static constexpr std::size_t chunk = std::size_t{1} << 20;
  std::ostream& out_;
  std::string buffer_;
};

// Writes the groups of a dictionary whose translations are sorted: their number, then for each
// group its word, its size and the source words of its members. The translations announced
// past the end of the input are empty words of the last entry read, the largest entry number,
// so they are the last members of the empty word's group, which is always the first group.
// Returns false when writing failed.
inline bool write_inversion(const Dictionary& d, std::ostream& out) {
  const auto& t = d.translations;
  const auto source = [&d](std::int32_t origin) -> const Word& {
    return d.sources[static_cast<std::size_t>(origin) - 1];
  };

  std::int64_t groups = 0;
  for (std::size_t p = 0; p < t.size(); ++p)
    if (p == 0 || t[p].word != t[p - 1].word) ++groups;
  const bool has_tail = d.tail_count > 0;
  const bool tail_joins_first = has_tail && !t.empty() && t[0].word.length() == 0;
  if (has_tail && !tail_joins_first) ++groups;

  LineWriter w(out);
  w.line(groups);
  const auto write_tail_members = [&] {
    for (std::int64_t r = 0; r < d.tail_count && w.ok(); ++r) w.line(source(d.tail_origin));
  };
  if (has_tail && !tail_joins_first) {
    w.line(std::string_view());
    w.line(d.tail_count);
    write_tail_members();
  }
  for (std::size_t first = 0, p = 0; first < t.size() && w.ok(); first = p) {
    while (p < t.size() && t[p].word == t[first].word) ++p;
    const bool with_tail = first == 0 && tail_joins_first;
    w.line(t[first].word);
    w.line(static_cast<std::int64_t>(p - first) + (with_tail ? d.tail_count : 0));
    for (std::size_t q = first; q < p; ++q) w.line(source(t[q].origin));
    if (with_tail) write_tail_members();
  }
  return w.flush();
}
