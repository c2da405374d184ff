// The rules of the names a problem carries, shared by the task files, the export and its check:
// a problem's name and its UUID. (Text rules that judges compile too, strict UTF-8 and decimal
// integers, are judging/text.hpp's: judge::utf8_fault_at, judge::read_decimal.)
#pragma once

#include <string_view>

namespace package_names {

// A problem's name, which is also its folder's: 1 to 255 lowercase letters a-z and digits 0-9
// (the format's folder names, held to its 255-byte limit of a name).
inline bool is_problem_name(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// A UUID in its text form, 8-4-4-4-12 hexadecimal digits ("5d2f09c4-..."), in either case: the
// form's digits are read regardless of case (and written in lower case).
inline bool is_uuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (dash ? c != '-' : !hex) return false;
  }
  return true;
}

}  // namespace package_names
