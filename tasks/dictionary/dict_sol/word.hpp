// A dictionary word (at most 15 bytes) and the line-based reading of words and of the rest of
// a line. Constant time per byte read; a word is 16 bytes and never allocates.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <streambuf>
#include <string>
#include <string_view>

inline constexpr std::size_t max_word_length = 15;

// The 15 bytes of the word, zero-padded, then its length in the last byte. With this layout a
// plain 16-byte comparison is the word order: bytes compared as unsigned values, and a word
// before every longer word that begins with it (the zero padding ties, the length decides; a
// zero byte inside the longer word ties with the padding too, and again the length decides).
struct Word {
  std::array<unsigned char, max_word_length + 1> raw{};

  std::size_t length() const { return raw[max_word_length]; }
  std::string_view text() const {
    return {reinterpret_cast<const char*>(raw.data()), length()};
  }
  friend bool operator==(const Word& a, const Word& b) {
    return std::memcmp(a.raw.data(), b.raw.data(), a.raw.size()) == 0;
  }
  friend bool operator<(const Word& a, const Word& b) {
    return std::memcmp(a.raw.data(), b.raw.data(), a.raw.size()) < 0;
  }
};

// Builds a word from at most 15 bytes (for tests and generated inputs).
inline Word make_word(std::string_view text) {
  Word w;
  const std::size_t n = text.size() < max_word_length ? text.size() : max_word_length;
  std::memcpy(w.raw.data(), text.data(), n);
  w.raw[max_word_length] = static_cast<unsigned char>(n);
  return w;
}

// Consumes everything up to and including the next line feed (or up to the end of the input).
inline void discard_line(std::streambuf& in) {
  using traits = std::char_traits<char>;
  for (auto c = in.sbumpc(); c != traits::eof() && c != '\n'; c = in.sbumpc()) {
  }
}

// Reads one line as a word: its first 15 bytes other than carriage returns, blanks and tabs
// included. Carriage returns are dropped wherever they stand (before the line feed one belongs
// to the line end), the rest of the line and the line feed are consumed. At the end of the
// input the word is empty.
inline Word read_word_line(std::streambuf& in) {
  using traits = std::char_traits<char>;
  Word w;
  std::size_t n = 0;
  for (auto c = in.sbumpc(); c != traits::eof() && c != '\n'; c = in.sbumpc()) {
    if (c == '\r' || n == max_word_length) continue;
    w.raw[n++] = static_cast<unsigned char>(c);
  }
  w.raw[max_word_length] = static_cast<unsigned char>(n);
  return w;
}
