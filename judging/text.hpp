// Text as checkers and validators see it: whole files, tokens, plain decimal integers, UTF-8,
// and pieces of text shown safely inside a one-line reason. Linear in the text read. Standard
// library only, C++17.
#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace judge {

// The bytes of a file, or std::nullopt when it is missing or cannot be read (a folder, no
// permission, a read error).
inline std::optional<std::string> read_file(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

inline std::string read_all(std::istream& in) {
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A piece of text for a reason: quoted, at most `limit` bytes of it, with line ends, tabs,
// other control bytes, bytes above 126 and the backslash escaped, so that "2\r" can never look
// like "2" on a terminal and the reason stays on one line.
inline std::string shown(std::string_view text, std::size_t limit = 40) {
  static const char digits[] = "0123456789abcdef";
  std::string out = "'";
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 32 || c > 126) {
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += text.size() > limit ? "...'" : "'";
  return out;
}

// The code point of the well-formed UTF-8 sequence at `at`, which then moves past it; or
// std::nullopt (and `at` unmoved) for a byte that does not start one: a stray continuation
// byte, an overlong form, a surrogate, a value above U+10FFFF, or a sequence cut short.
inline std::optional<std::uint32_t> utf8_code(std::string_view text, std::size_t& at) {
  const auto c = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  std::uint32_t code = 0, least = 0;
  if (c < 0x80)
    length = 1, code = c;
  else if (c >= 0xc2 && c <= 0xdf)
    length = 2, code = c & 0x1f, least = 0x80;
  else if (c >= 0xe0 && c <= 0xef)
    length = 3, code = c & 0x0f, least = 0x800;
  else if (c >= 0xf0 && c <= 0xf4)
    length = 4, code = c & 0x07, least = 0x10000;
  else
    return std::nullopt;
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t j = 1; j < length; ++j) {
    const auto d = static_cast<unsigned char>(text[at + j]);
    if ((d & 0xc0) != 0x80) return std::nullopt;
    code = code << 6 | (d & 0x3f);
  }
  if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return std::nullopt;
  at += length;
  return code;
}

// Where the text stops being well-formed UTF-8 (see utf8_code): the offset of the first byte
// that does not start a well-formed sequence, or std::nullopt when the whole text is UTF-8.
inline std::optional<std::size_t> utf8_fault_at(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (!utf8_code(text, i)) return i;
  return std::nullopt;
}

// The text as valid UTF-8: every well-formed sequence is kept, every other byte becomes
// "\\xNN", so a message written for a judge's viewer never breaks its encoding.
inline std::string valid_utf8(std::string_view text) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    if (utf8_code(text, i)) {
      out.append(text.substr(start, i - start));
    } else {
      const auto c = static_cast<unsigned char>(text[i++]);
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

// Blank, tab, line feed, carriage return, vertical tab, form feed.
inline bool is_whitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Whitespace-separated tokens.
inline std::vector<std::string_view> split_tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_whitespace(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !is_whitespace(text[i])) ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

// What a token is as a decimal integer: one that fits in 64 bits, one beyond them, or not a
// decimal integer at all.
enum class DecimalForm { integer, out_of_range, not_decimal };

struct Decimal {
  DecimalForm form = DecimalForm::not_decimal;
  std::int64_t value = 0;  // when form is integer
};

// A run of decimal digits and nothing else as a number up to `limit`: its form and value. The
// one loop over digits, shared by read_decimal and the generators' unsigned seeds; the value is
// checked before every step, so no run of any length overflows.
struct Digits {
  DecimalForm form = DecimalForm::not_decimal;
  std::uint64_t value = 0;  // when form is integer
};

inline Digits read_digits(std::string_view digits, std::uint64_t limit) {
  if (digits.empty()) return {};
  std::uint64_t value = 0;
  bool over = false;
  for (const char c : digits) {
    if (c < '0' || c > '9') return {};
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (over || digit > limit || value > (limit - digit) / 10)
      over = true;
    else
      value = value * 10 + digit;
  }
  if (over) return {DecimalForm::out_of_range, 0};
  return {DecimalForm::integer, value};
}

// A plain decimal integer: an optional '-' or '+' and digits, nothing else, in the whole 64-bit
// range (-9223372036854775808 to 9223372036854775807).
inline Decimal read_decimal(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
  const std::uint64_t limit = (std::uint64_t{1} << 63) - (negative ? 0 : 1);
  const Digits magnitude = read_digits(token.substr(i), limit);
  if (magnitude.form != DecimalForm::integer) return {magnitude.form, 0};
  if (!negative) return {DecimalForm::integer, static_cast<std::int64_t>(magnitude.value)};
  if (magnitude.value == limit)
    return {DecimalForm::integer, std::numeric_limits<std::int64_t>::min()};
  return {DecimalForm::integer, -static_cast<std::int64_t>(magnitude.value)};
}

// The value of a plain decimal integer (see read_decimal), or std::nullopt for any other token
// and for one beyond 64 bits.
inline std::optional<std::int64_t> parse_decimal(std::string_view token) {
  const Decimal decimal = read_decimal(token);
  if (decimal.form != DecimalForm::integer) return std::nullopt;
  return decimal.value;
}

}  // namespace judge
