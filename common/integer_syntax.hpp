// The integer syntax shared by the programs that read numbers as text: an optional sign, then
// decimal digits within the signed 32-bit range, or a hexadecimal prefix and at most eight
// significant hexadecimal digits taken as 32 raw bits. Linear in the length of the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace integer_syntax_detail {

inline int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the hexadecimal prefix at the start of digits ("$", "x", "X", "0x", "0X"), or 0.
inline std::size_t hex_prefix_length(std::string_view digits) {
  if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) return 1;
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return 2;
  return 0;
}

}  // namespace integer_syntax_detail

// The whole text must match; anything else (blanks included) gives std::nullopt.
// "-2147483648" is valid, "2147483648" is not; "$FFFFFFFF" is -1 and "-$80000000" wraps to
// -2147483648, because hexadecimal digits are bits and the minus sign negates modulo 2^32.
inline std::optional<std::int32_t> parse_int32(std::string_view text) {
  using namespace integer_syntax_detail;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }

  if (const std::size_t prefix = hex_prefix_length(text); prefix != 0) {
    text.remove_prefix(prefix);
    if (text.empty()) return std::nullopt;
    std::uint32_t bits = 0;
    int significant = 0;
    for (const char c : text) {
      const int d = hex_digit_value(c);
      if (d < 0) return std::nullopt;
      if (significant == 0 && d == 0) continue;  // leading zeros do not count
      if (++significant > 8) return std::nullopt;
      bits = (bits << 4) | static_cast<std::uint32_t>(d);
    }
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }

  if (text.empty()) return std::nullopt;
  // The magnitude stays at most 2^31 while digits are added, so it never overflows.
  constexpr std::uint64_t limit = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  if (!negative && magnitude == limit) return std::nullopt;
  const std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}
