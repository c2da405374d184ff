// The field's text as the painter reads and saves it: UTF-8, at most 99 bytes, ending at the
// first zero byte; and the bytes of a saved test file. O(length of the text).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace painter {

// The buffer holds 100 bytes including its terminating zero.
inline constexpr std::size_t text_buffer_size = 100;

// The first 99 bytes of the UTF-8 text, cut exactly there even inside a multi-byte character,
// and ending early at a zero byte (the buffer is a zero-terminated string).
std::string text_buffer(std::string_view utf8_text);

// A saved test: the buffer's bytes as they are, then a carriage return and a line feed.
std::string test_file_bytes(std::string_view buffer);

}  // namespace painter
