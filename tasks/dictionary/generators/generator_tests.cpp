// dictionary_gen refuses every argument list it cannot honour, and writes a test for the rest.
#include "tests/support/judging_checks.hpp"

namespace {

using namespace judging_checks;

// Runs one table of argument lists through dictionary_gen, covering the plain form, which starts
// with the seed, and the forms chosen by a first word of valid, blanks or random. A row marked
// true is a list to be refused, with text expected in the complaint; a row marked false is to be
// accepted and has no text. Each refused list has a single fault, so the text ties the refusal to
// that argument.
TEST(DictionaryGen, RefusesArgumentsItCannotHonour) {
  // Refused numbers mostly sit one step outside a bound in main.cpp, so a changed bound needs its
  // rows changed too: LETTERS 64 is one past the 63 characters of the alphabet, and LENGTH stops
  // at 40 in the plain form but at 15 in valid and blanks. In blanks LENGTH starts at 2, since a
  // blank-ended word needs a letter and a blank. The largest SIZE is accepted because it is cut to
  // 100004 before 1 is added, which gives at most 100005 and cannot overflow.
  expect_generator("dictionary_gen",
                   {
                       {{"8", "2", "2", "5", "5", "CRLF"}, true, "unknown word 'CRLF'"},
                       {{"8", "2", "2", "5", "5", "crlf", "x"}, true, "unexpected argument 'x'"},
                       {{"8", "2", "2", "5"}, true, "missing argument LENGTH"},
                       {{"8", "0", "2", "5", "5"}, true, "N '0'"},
                       {{"8", "100006", "2", "5", "5"}, true, "N '100006'"},
                       {{"8", "2", "0", "5", "5"}, true, "M '0'"},
                       {{"8", "2", "100006", "5", "5"}, true, "M '100006'"},
                       {{"8", "2", "2", "0", "5"}, true, "LETTERS '0'"},
                       {{"8", "2", "2", "64", "5"}, true, "LETTERS '64'"},
                       {{"8", "2", "2", "5", "41"}, true, "LENGTH '41'"},
                       {{"8", "2", "2", "5", "-1"}, true, "LENGTH '-1'"},
                       {{"1e3", "2", "2", "5", "5"}, true, "SEED '1e3'"},
                       {{"99999999999999999999", "2", "2", "5", "5"}, true, "SEED"},
                       {{"8", "2", "2", "63", "0", "crlf"}, false},
                       {{"8", "2", "2", "5", "40"}, false},
                       {{"valid", "8", "2", "2", "2", "16", "ascii"}, true, "LENGTH '16'"},
                       {{"valid", "8", "2", "2", "0", "5", "ascii"}, true, "POOL '0'"},
                       {{"valid", "8", "2", "2", "2", "5", "latin1"}, true, "unknown CHARS"},
                       {{"valid", "8", "2", "2", "2", "5"}, true, "missing argument CHARS"},
                       {{"valid", "8", "2", "2", "2", "5", "utf8", "x"}, true, "unknown word 'x'"},
                       {{"valid", "8", "1", "100005", "100005", "15", "utf8"}, false},
                       {{"valid", "8", "100005", "1", "1", "0", "letters", "exact"}, false},
                       {{"blanks", "8", "1", "1", "1", "1", "all-blanks"}, true, "LENGTH '1'"},
                       {{"blanks", "8", "1", "1", "1", "16", "all-blanks"}, true, "LENGTH '16'"},
                       {{"blanks", "8", "1", "1", "0", "5", "all-blanks"}, true, "POOL '0'"},
                       {{"blanks", "8", "1", "1", "1", "5", "blank"}, true, "unknown LAST"},
                       {{"blanks", "8", "1", "1", "1", "5"}, true, "missing argument LAST"},
                       {{"blanks", "8", "1", "1", "1", "2", "blank-ended"}, false},
                       {{"blanks", "8", "100005", "100005", "100005", "15", "all-blanks"}, false},
                       {{"random", "8"}, true, "missing argument SIZE"},
                       {{"random", "8", "-1"}, true, "SIZE '-1'"},
                       {{"random", "8", "5", "x"}, true, "unexpected argument 'x'"},
                       {{"random", "8", "0"}, false},
                       {{"random", "8", "9223372036854775807"}, false},
                   });
}

}  // namespace
