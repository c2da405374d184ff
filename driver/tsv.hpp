// Lines of tab-separated fields, the form of the tool's tables and of the lists its programs
// write to each other: one splitter, and one escape for fields that may hold the bytes that
// would break a line apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tsv {

// The fields of a line between its separators: one more than there are separators, so an
// empty line is one empty field and a trailing separator ends with an empty field.
inline std::vector<std::string> split(std::string_view line, char separator = '\t') {
  std::vector<std::string> fields;
  for (;;) {
    const auto end = line.find(separator);
    fields.emplace_back(line.substr(0, end));
    if (end == std::string_view::npos) return fields;
    line.remove_prefix(end + 1);
  }
}

// Backslash, tab, line feed, carriage return and the byte 1 (the hole mark of a mutant's form)
// written as \\, \t, \n, \r and \1, so that any text is one field.
inline std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\1':
        out += "\\1";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The text escape() wrote. A backslash before any other byte stands for that byte; a
// backslash that ends the field stands for itself.
inline std::string unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    const char c = field[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c == '1' ? '\1' : c;
  }
  return out;
}

}  // namespace tsv
