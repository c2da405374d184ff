// dict_sol: reads a dictionary from a stream and writes the inverted dictionary, or the
// error report for a number that cannot be read. O(m log m) for m translations.
#pragma once

#include <istream>
#include <ostream>
#include <string_view>

#include "tasks/dictionary/dict_sol/dictionary.hpp"
#include "tasks/dictionary/dict_sol/inversion.hpp"

// The code address shown in the error report; any fixed eight hexadecimal digits would do.
inline constexpr std::string_view dict_sol_error_address = "0040A3F2";

// The program's file name without its folder, as the error report shows it.
inline std::string_view program_file_name(std::string_view argv0) {
  const auto slash = argv0.find_last_of('/');
  return slash == std::string_view::npos ? argv0 : argv0.substr(slash + 1);
}

// Returns the exit code. Nothing reaches out unless the whole input was read.
inline int solve_dictionary(std::istream& in, std::ostream& out, std::ostream& err,
                            std::string_view program_name) {
  Dictionary d;
  switch (read_dictionary(*in.rdbuf(), d)) {
    case ReadStatus::ok:
      break;
    case ReadStatus::bad_number:
      err << "Exception EInOutError in module " << program_name << " at " << dict_sol_error_address
          << ".\r\nInvalid numeric input.\r\n\r\n";
      err.flush();
      return 1;
    case ReadStatus::too_many_translations:
      err << program_name << ": more than " << max_translations << " translations\n";
      return 1;
  }
  sort_translations(d.translations);
  if (!write_inversion(d, out)) {
    err << program_name << ": cannot write to standard output\n";
    return 1;
  }
  return 0;
}
