// The mutation points of a C++ program: where one token or one statement of its own sources can
// be changed so that the program still makes sense but computes something else. Found on the
// parsed program (libclang) and checked against the tokens of the file, so comments, string
// literals and preprocessor lines are never touched.
//
// The kinds of change:
//   relational   <  <=  >  >=  moved across the boundary and negated; == and != swapped
//   arithmetic   +  -  *  /  %  <<  >>  &  |  ^ and their compound assignments swapped
//   logical      && and || swapped
//   unary        ! - ~ removed; ++ and -- swapped
//   constant     true and false swapped; integers: 0 to 1, 1 to 0 and 2, n to n+1 and n-1
//   return       a returned boolean inverted
//   statement    one statement of a block removed
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/mutant_points/mutant_form.hpp"

namespace mutation {

struct Mutant {
  std::string file;  // relative to the root
  unsigned line = 0, column = 0;
  unsigned offset = 0, length = 0;  // the bytes replaced
  std::string replacement;          // what replaces them
  std::string kind;                 // relational, arithmetic, ... (see above)
  std::string old_text, new_text;   // as a report shows them: "<" and "<="
  // The same change as a site of a mutant schema, where every mutant of a program is built
  // into one binary and chosen at run time. The site is the smallest whole expression or
  // statement around the change; its holes are the parts of it kept as they are (where other
  // sites may lie). `form` and `original` are the site's text with and without the change,
  // hole I written as the byte 1 followed by the digit I.
  unsigned site_begin = 0, site_end = 0;
  std::vector<std::pair<unsigned, unsigned>> holes;
  std::string form, original;
  // The site may be evaluated by the compiler (a default member initializer, a constexpr
  // variable or function, a static assertion, an enumerator): it cannot choose at run time.
  bool constant = false;
  // Stable across runs while the code around stays: file, line, column and the change.
  std::string id() const;
};

struct Program {
  std::vector<std::string> compile;  // the compiler and its arguments, without -o and -c
  std::string source;                // the main source file (absolute)
  std::vector<std::string> files;    // the mutable files, relative to the root
  std::vector<Mutant> mutants;       // in file order, then by offset
};

// The program built as the compile database of BUILD has it, whose object file lies in
// "<target>.dir": its main source and the task headers it includes (files under ROOT, except
// those under common/ and judging/). Throws std::runtime_error with one line on failure.
Program find_mutants(const std::filesystem::path& root, const std::filesystem::path& build,
                     const std::string& target);

// The mutants of one file parsed alone with ARGS (a test's fixture): every file under ROOT
// that it includes is mutable.
Program find_mutants_in_file(const std::filesystem::path& root, const std::filesystem::path& file,
                             const std::vector<std::string>& args);

// The file's text with the mutant's site in its changed form. Throws std::runtime_error when
// the site lies beyond the text.
std::string apply(const std::string& text, const Mutant& mutant);

}  // namespace mutation
