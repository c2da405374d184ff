// Turning the fuzzer's bytes into the inputs the programs read: a stream over the bytes, or the
// bytes split into a few text pieces (arguments, fields).
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string text_of(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The bytes as an input stream, as a solver sees its input file.
inline std::istringstream stream_of(const std::uint8_t* data, std::size_t size) {
  return std::istringstream(text_of(data, size));
}

// The bytes split at NUL bytes: the pieces stand for command-line arguments.
inline std::vector<std::string> split_at_nul(std::string_view bytes) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = bytes.find('\0', start);
    pieces.emplace_back(bytes.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// An output that keeps at most `limit` bytes and then fails every write, so that a short input
// announcing millions of lines ends quickly, through the program's own write-failure path.
class BoundedSink : public std::streambuf {
 public:
  explicit BoundedSink(std::size_t limit) : limit_(limit) {}
  std::string bytes;
  bool overflowed() const { return overflowed_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (overflowed_ || bytes.size() + static_cast<std::size_t>(n) > limit_) {
      overflowed_ = true;
      return 0;
    }
    bytes.append(s, static_cast<std::size_t>(n));
    return n;
  }

 private:
  std::size_t limit_;
  bool overflowed_ = false;
};

}  // namespace fuzz
