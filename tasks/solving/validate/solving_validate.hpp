// Validator of the solving task: token numbers (as the solver reads them) n, the starting level
// and n pairs (requirement, gain), all present, with nothing after them, and n at most 100, the
// size of the task table. An n of 0 or less means no pairs, as the solver reads it. Linear in
// the test. C++17.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "common/token_number.hpp"
#include "judging/text.hpp"

namespace solving_validate {

inline constexpr std::int64_t max_tasks = 100;

inline std::string validate(std::string_view text) {
  std::stringbuf in{std::string(text)};
  using traits = std::char_traits<char>;
  // The next token: false at the end of the test or on an invalid one.
  std::int64_t count = 0;
  const auto next = [&](std::int64_t& value, std::string& why) {
    auto c = in.sgetc();
    while (c != traits::eof() && c <= 32) c = in.snextc();
    ++count;
    if (c == traits::eof()) {
      why = "the test ends before number " + std::to_string(count);
      return false;
    }
    const auto token = read_token_number(in);
    if (!token) {
      why = "number " + std::to_string(count) + " is not a valid integer";
      return false;
    }
    value = *token;
    return true;
  };
  std::string why;
  std::int64_t n = 0, level = 0, value = 0;
  if (!next(n, why) || !next(level, why)) return why;
  if (n > max_tasks) return "n = " + std::to_string(n) + " is more than 100";
  for (std::int64_t i = 0; i < 2 * n; ++i)
    if (!next(value, why)) return why;
  for (auto c = in.sgetc(); c != traits::eof(); c = in.snextc())
    if (c > 32) return "text after the last pair";
  return "";
}

}  // namespace solving_validate
