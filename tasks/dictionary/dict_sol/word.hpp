// A dictionary word (at most 15 bytes) and the line-based reading of words and of the rest of
// a line. Constant time per byte read; a word is two 64-bit numbers and never allocates.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

inline constexpr std::size_t max_word_length = 15;

// The 15 bytes, zero-padded, read as one big-endian 120-bit number, followed by the length in
// the lowest byte. Comparing (high, low) as numbers is then the word order: bytes compared as
// unsigned values, and a word before every longer word that begins with it (the zero padding
// ties with the longer word's bytes or is smaller than them; where it ties, the length decides).
struct Word {
  std::uint64_t high = 0;  // bytes 1 to 8, byte 1 in the top bits
  std::uint64_t low = 0;   // bytes 9 to 15 in the top seven bytes, then the length

  std::size_t length() const { return static_cast<std::size_t>(low & 0xff); }
  unsigned char byte(std::size_t i) const {
    const std::uint64_t part = i < 8 ? high : low;
    return static_cast<unsigned char>(part >> (56 - 8 * (i % 8)));
  }
  // Appends the word's bytes to out.
  void append_to(std::string& out) const {
    for (std::size_t i = 0, n = length(); i < n; ++i) out.push_back(static_cast<char>(byte(i)));
  }
  std::string text() const {
    std::string s;
    append_to(s);
    return s;
  }
  friend bool operator==(const Word& a, const Word& b) {
    return a.high == b.high && a.low == b.low;
  }
  friend bool operator!=(const Word& a, const Word& b) { return !(a == b); }
  friend bool operator<(const Word& a, const Word& b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
  }
};

// Builds a word from its bytes, one at a time; bytes past the 15th are ignored.
class WordBuilder {
 public:
  void add(unsigned char c) {
    if (n_ == max_word_length) return;
    auto& part = n_ < 8 ? word_.high : word_.low;
    part |= std::uint64_t{c} << (56 - 8 * (n_ % 8));
    ++n_;
  }
  Word finish() {
    word_.low |= n_;
    return word_;
  }

 private:
  Word word_;
  std::size_t n_ = 0;
};

// The word of at most the first 15 bytes of text (for tests and generated inputs).
inline Word make_word(std::string_view text) {
  WordBuilder b;
  for (const char c : text) b.add(static_cast<unsigned char>(c));
  return b.finish();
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
  WordBuilder b;
  for (auto c = in.sbumpc(); c != traits::eof() && c != '\n'; c = in.sbumpc())
    if (c != '\r') b.add(static_cast<unsigned char>(c));
  return b.finish();
}
