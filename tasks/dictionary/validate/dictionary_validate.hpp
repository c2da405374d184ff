// Validator of the dictionary task. The test is read the way the solver reads it: a count is a
// token number (blank lines before it skipped, the rest of its line dropped), a word is a whole
// line. Accepted when every count is a valid token, the test does not end early, nothing but
// blanks follows the last entry, n and the total of translations m keep to the tables (at most
// 100005 each) and at least one translation is given, so the output is settled. Linear.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "common/token_number.hpp"
#include "judging/text.hpp"

namespace dictionary_validate {

inline constexpr std::int64_t table_size = 100005;

class Reader {
 public:
  explicit Reader(std::string_view text) : in_(std::string(text)) {}

  // A count: false when the test ends before it or it is not a valid token.
  bool count(std::int64_t& value, const std::string& what, std::string& why) {
    using traits = std::char_traits<char>;
    auto c = in_.sgetc();
    while (c != traits::eof() && c <= 32) {
      if (c == '\n') ++line_;
      c = in_.snextc();
    }
    if (c == traits::eof()) {
      why = "the test ends where " + what + " is expected";
      return false;
    }
    const auto token = read_token_number(in_);
    if (!token) {
      why = "line " + std::to_string(line_) + ": " + what + " is not a valid integer";
      return false;
    }
    value = *token;
    return skip_line(), true;
  }

  // A word line: false when the test ends before it.
  bool word(const std::string& what, std::string& why) {
    if (in_.sgetc() == std::char_traits<char>::eof()) {
      why = "the test ends where " + what + " is expected";
      return false;
    }
    return skip_line(), true;
  }

  // True when only bytes of code 32 or less are left.
  bool only_blanks_left() {
    for (auto c = in_.sgetc(); c != std::char_traits<char>::eof(); c = in_.snextc())
      if (c > 32) return false;
    return true;
  }

  int line() const { return line_; }

 private:
  void skip_line() {
    for (auto c = in_.sgetc(); c != std::char_traits<char>::eof(); c = in_.snextc())
      if (c == '\n') {
        in_.sbumpc();
        ++line_;
        return;
      }
  }

  std::stringbuf in_;
  int line_ = 1;
};

inline std::string validate(std::string_view text) {
  Reader in(text);
  std::string why;
  std::int64_t n = 0, m = 0;
  if (!in.count(n, "the number of entries", why)) return why;
  if (n < 1 || n > table_size) return "n = " + std::to_string(n) + " is not between 1 and 100005";
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::string entry = "entry " + std::to_string(i);
    std::int64_t k = 0;
    if (!in.word("the source word of " + entry, why) || !in.count(k, "the count of " + entry, why))
      return why;
    if (k > 0 && (m += k) > table_size) return "more than 100005 translations in all";
    for (std::int64_t j = 1; j <= k; ++j)
      if (!in.word("translation " + std::to_string(j) + " of " + entry, why)) return why;
  }
  if (m == 0) return "no translation at all";
  if (!in.only_blanks_left())
    return "line " + std::to_string(in.line()) + ": text after the last entry";
  return "";
}

}  // namespace dictionary_validate
