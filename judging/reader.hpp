// A strict reader of a test or an answer, by position and by token. By position, each call
// reads exactly at the current place (one blank here, a line end there, the end of the text),
// so a task can hold its files to one layout; by token, whitespace before the token is
// skipped. Integers are canonical decimals: an optional '-', no leading zero, no "-0", at most
// 18 digits, and inside the range the caller names. Every fault throws ReadFault with the
// line and column and what was expected. Linear in the text. Standard library only, C++17.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "judging/text.hpp"

namespace judge {

class ReadFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What counts as a line end: "\n" alone, or "\n" and "\r\n" alike.
enum class LineEnds { lf, lf_or_crlf };

class Reader {
 public:
  explicit Reader(std::string_view text, LineEnds ends = LineEnds::lf) : text_(text), ends_(ends) {}

  // --- By position ---

  bool at_end() const { return at_ >= text_.size(); }
  bool at_line_end() const { return line_end_length() > 0; }

  // Exactly one blank (' ').
  void blank() {
    if (at_end() || text_[at_] != ' ') fail("a blank");
    ++at_;
  }

  // Exactly one line end.
  void line_end() {
    const std::size_t length = line_end_length();
    if (length == 0) fail(ends_ == LineEnds::lf ? "a line end" : "a line end (LF or CR LF)");
    at_ += length;
    ++line_;
    line_start_ = at_;
  }

  // The end of the text.
  void end() {
    if (!at_end()) fail("the end of the text");
  }

  // One or more bytes that are not whitespace.
  std::string_view word(const std::string& what = "a word") {
    const std::size_t start = at_;
    while (at_ < text_.size() && !is_whitespace(text_[at_])) ++at_;
    if (at_ == start) fail(what);
    return text_.substr(start, at_ - start);
  }

  // The word here, which must be one of `allowed` (given as "A|B|C").
  std::string_view one_of(std::string_view allowed, const std::string& what) {
    const std::size_t start = at_;
    const std::string_view got = word(what);
    std::size_t from = 0;
    while (from <= allowed.size()) {
      std::size_t bar = allowed.find('|', from);
      if (bar == std::string_view::npos) bar = allowed.size();
      if (allowed.substr(from, bar - from) == got) return got;
      from = bar + 1;
    }
    at_ = start;
    fail(what);
  }

  // A canonical decimal integer in [low, high].
  std::int64_t integer(std::int64_t low, std::int64_t high, const std::string& what) {
    const std::size_t start = at_;
    const std::string_view got = word(what);
    const auto value = canonical_integer(got);
    if (!value) {
      at_ = start;
      fail(what + " (a decimal integer)");
    }
    if (*value < low || *value > high) {
      at_ = start;
      fail(what + " between " + std::to_string(low) + " and " + std::to_string(high));
    }
    return *value;
  }

  // The bytes up to the next line end or the end of the text; the line end is not read.
  std::string_view rest_of_line() {
    const std::size_t start = at_;
    while (at_ < text_.size() && line_end_length() == 0) ++at_;
    return text_.substr(start, at_ - start);
  }

  // --- By token: whitespace (line ends included) is skipped first ---

  std::string_view token(const std::string& what = "a token") {
    skip_whitespace();
    return word(what);
  }

  std::int64_t token_integer(std::int64_t low, std::int64_t high, const std::string& what) {
    skip_whitespace();
    return integer(low, high, what);
  }

  // Nothing but whitespace up to the end of the text.
  void only_whitespace_left() {
    skip_whitespace();
    end();
  }

  // --- Where the reader stands, 1-based ---

  std::size_t line() const { return line_; }
  std::size_t column() const { return at_ - line_start_ + 1; }

  // Throws a ReadFault that names this place, what was expected and what stands here.
  [[noreturn]] void fail(const std::string& expected) const {
    std::string found = "the end of the text";
    if (!at_end()) {
      std::size_t stop = at_;
      while (stop < text_.size() && stop - at_ < 20 && !is_whitespace(text_[stop])) ++stop;
      found = shown(text_.substr(at_, stop == at_ ? 1 : stop - at_), 20);
    }
    throw ReadFault("line " + std::to_string(line_) + ", column " + std::to_string(column()) +
                    ": expected " + expected + ", found " + found);
  }

  static std::optional<std::int64_t> canonical_integer(std::string_view token) {
    std::size_t i = token.size() > 0 && token[0] == '-' ? 1 : 0;
    const std::size_t digits = token.size() - i;
    if (digits == 0 || digits > 18) return std::nullopt;
    if (token[i] < '0' || token[i] > '9') return std::nullopt;           // "+1", "--1"
    if (token[i] == '0' && (digits > 1 || i == 1)) return std::nullopt;  // "01", "-0"
    return parse_decimal(token);
  }

 private:
  std::size_t line_end_length() const {
    if (at_ < text_.size() && text_[at_] == '\n') return 1;
    if (ends_ == LineEnds::lf_or_crlf && at_ + 1 < text_.size() && text_[at_] == '\r' &&
        text_[at_ + 1] == '\n')
      return 2;
    return 0;
  }

  void skip_whitespace() {
    while (at_ < text_.size() && is_whitespace(text_[at_])) {
      if (text_[at_] == '\n') {
        ++line_;
        line_start_ = at_ + 1;
      }
      ++at_;
    }
  }

  std::string_view text_;
  LineEnds ends_;
  std::size_t at_ = 0, line_ = 1, line_start_ = 0;
};

}  // namespace judge
