// Conversion of a command-line argument to a 32-bit integer, and the report printed when an
// argument is not one. Linear in the argument's length.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "common/integer_syntax.hpp"

// Leading blanks (code 32 only) are allowed; after them the whole rest must be an integer in
// the shared token syntax, so a trailing blank or any other character makes it invalid.
inline std::optional<std::int32_t> convert_argument(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return parse_int32(first == std::string_view::npos ? std::string_view{} : text.substr(first));
}

// The file name of the running program without its directory.
inline std::string_view module_name(std::string_view program_path) {
  const auto slash = program_path.rfind('/');
  return slash == std::string_view::npos ? program_path : program_path.substr(slash + 1);
}

// Three lines on the error stream, each ended by CR LF; the code address is a fixed value.
inline void report_invalid_argument(std::ostream& err, std::string_view module,
                                    std::string_view argument) {
  err << "Exception EConvertError in module " << module << " at 00408E5C.\r\n"
      << '\'' << argument << "' is not a valid integer value.\r\n"
      << "\r\n";
  err.flush();
}
