// Reads one token number from a byte stream: bytes with codes 0 to 32 are skipped across
// lines, then the run of bytes above 32 is the token, parsed by parse_int32. Linear in the
// bytes consumed; the token itself is at most 32 bytes, so nothing is allocated.
#pragma once

#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "common/integer_syntax.hpp"

// Longest token that can be a number; a longer run of non-blank bytes is not a valid integer.
inline constexpr std::size_t max_token_number_length = 32;

// Returns the value, 0 at the end of the input, or std::nullopt for a token that is not a valid
// integer. The byte that ends a valid token (a blank, a line end) is left in the stream, so a
// line-based caller can still discard the rest of the token's line. After a failure the
// position in the stream is unspecified: the caller stops reading.
// A token longer than 32 bytes fails as a whole rather than being split into two numbers, so a
// long run of digits can never shift every later number of the input by one.
// Errors of the underlying stream propagate as the streambuf reports them.
inline std::optional<std::int32_t> read_token_number(std::streambuf& in) {
  using traits = std::char_traits<char>;
  auto c = in.sgetc();
  while (c != traits::eof() && c <= 32) c = in.snextc();
  if (c == traits::eof()) return 0;

  char token[max_token_number_length];
  std::size_t length = 0;
  while (c != traits::eof() && c > 32) {
    if (length == max_token_number_length) return std::nullopt;
    token[length++] = traits::to_char_type(c);
    c = in.snextc();
  }
  return parse_int32(std::string_view(token, length));
}
