// The checker core of the dictionary task. Words may hold blanks and letters of either case
// that make them different words, so the problem compares lines whole and bytes exactly
// (space_change_sensitive, case_sensitive): every line of the output must equal the answer's;
// a line ends with LF or CR LF and the last line end may be left out. Linear in the two texts,
// which are read as streams. C++17.
#pragma once

#include "judging/checker.hpp"

namespace dictionary_check {

inline const judge::CheckerRules rules{judge::exact_lines};

inline judge::Judgement check(judge::Streams& s) {
  return judge::compare_only(s);
}

}  // namespace dictionary_check
