// Turning the fuzzer's bytes into the inputs the programs read: a stream over the bytes, or the
// bytes split into a few text pieces (arguments, fields).
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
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

}  // namespace fuzz
