// The solvers' own way of reading a number, on the judging reader, for the lax readings of the
// tests that pin what the solvers tolerate: bytes of code 32 or less are skipped across lines,
// then the run of bytes above 32 is one token in the solvers' integer syntax (decimal or
// hexadecimal, 32 bits). Linear in the bytes read.
#pragma once

#include <cstdint>
#include <string>

#include "common/integer_syntax.hpp"
#include "common/token_number.hpp"
#include "judging/reader.hpp"

namespace solver_reading {

// Skips the bytes a solver skips before a token; false when the text ends first.
inline bool skip_to_token(judge::Reader& in) {
  while (in.peek() >= 0 && in.peek() <= 32) in.skip();
  return in.peek() >= 0;
}

// The next token number; a fault names `what` when the text ends first or the token is not
// one.
inline std::int32_t token_number(judge::Reader& in, const std::string& what) {
  if (!skip_to_token(in)) in.fault("the test ends where " + what + " is expected");
  const std::size_t line = in.line();
  std::string token;
  while (in.peek() > 32) {
    if (token.size() <= max_token_number_length) token.push_back(static_cast<char>(in.peek()));
    in.skip();
  }
  const auto value = token.size() <= max_token_number_length ? parse_int32(token) : std::nullopt;
  if (!value) in.fault("line " + std::to_string(line) + ": " + what + " is not a valid integer");
  return *value;
}

// Nothing but bytes of code 32 or less up to the end.
inline void only_blanks_left(judge::Reader& in, const std::string& what) {
  if (skip_to_token(in)) in.fault("line " + std::to_string(in.line()) + ": " + what);
}

}  // namespace solver_reading
