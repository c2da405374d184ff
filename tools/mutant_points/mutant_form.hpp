// The text of a mutant's site: a form whose holes (the byte 1 and a digit I) are filled with
// the I-th kept part of the site. Free of libclang, so the programs that build mutants share it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mutation {

// A hole in a form.
inline std::string hole(int i) {
  return std::string(1, '\1') + static_cast<char>('0' + i);
}

// The form with each hole I replaced by holes[I] (a hole beyond them by nothing).
inline std::string fill(const std::string& form, const std::vector<std::string>& holes) {
  std::string out;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '\1' && i + 1 < form.size()) {
      const auto h = static_cast<std::size_t>(form[++i] - '0');
      if (h < holes.size()) out += holes[h];
    } else {
      out += form[i];
    }
  }
  return out;
}

}  // namespace mutation
