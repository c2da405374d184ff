// Decimal 64-bit integers read fast from an open file, for solvers whose input holds a million
// numbers: the file is read in blocks with std::fread, so a number costs a few byte
// comparisons instead of a formatted stream extraction. A token is an optional '-' and decimal
// digits, after any bytes of code 32 or less (blanks and line ends alike). What a solver cannot
// read (the end of the input where a number is due, a token that is not a number or lies
// beyond 64 bits, a count that is not positive) throws std::runtime_error: left uncaught, the
// solver stops with a crash, never with an answer made from half a test. Linear in the bytes.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <system_error>

class FastNumbers {
 public:
  // A null file reads as an empty input (a file that could not be opened).
  explicit FastNumbers(std::FILE* file) : file_(file) {}

  std::int64_t next() {
    int c = byte();
    while (c >= 0 && c <= 32) c = byte();
    if (c < 0) throw std::runtime_error("the input ends where a number is due");
    char token[longest];
    std::size_t length = 0;
    for (; c > 32; c = byte()) {
      if (length == longest) throw std::runtime_error("a number longer than 64 bits hold");
      token[length++] = static_cast<char>(c);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(token, token + length, value);
    if (error != std::errc() || end != token + length)
      throw std::runtime_error("a token that is not a decimal 64-bit integer");
    return value;
  }

  // A count of things to read: a number of at least 1.
  std::int64_t count() {
    const std::int64_t value = next();
    if (value < 1) throw std::runtime_error("a count that is not positive");
    return value;
  }

 private:
  static constexpr std::size_t longest = 20;  // "-9223372036854775808"
  static constexpr std::size_t block = 1 << 16;

  // The next byte as 0..255, or -1 at the end of the input.
  int byte() {
    if (at_ == size_) {
      if (file_ == nullptr) return -1;
      size_ = std::fread(buffer_, 1, block, file_);
      at_ = 0;
      if (size_ == 0) return -1;
    }
    return static_cast<unsigned char>(buffer_[at_++]);
  }

  std::FILE* file_;
  char buffer_[block];
  std::size_t at_ = 0, size_ = 0;
};
