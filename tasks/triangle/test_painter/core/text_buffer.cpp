/*
 * Cuts text by narrowing views, copying only the result, and adds the line ending of a saved file.
 */
#include "tasks/triangle/test_painter/core/text_buffer.hpp"

#include <algorithm>

namespace painter {

std::string text_buffer(std::string_view utf8_text) {
  // Without a zero byte, find gives npos and substr keeps the whole text.
  const std::string_view until_zero = utf8_text.substr(0, utf8_text.find('\0'));
  return std::string(until_zero.substr(0, std::min(until_zero.size(), text_buffer_size - 1)));
}

std::string test_file_bytes(std::string_view buffer) {
  std::string bytes(buffer);
  bytes += "\r\n";
  return bytes;
}

}  // namespace painter
