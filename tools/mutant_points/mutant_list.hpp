// A program's mutants as mutant_points lists them for ./package mutate, and the list's form:
// lines of tab-separated fields, each field escaped as driver/tsv.hpp does it.
//
//   compile  the compiler and its arguments (without -o, -c and the source)
//   source   the main source file
//   file     a mutable file, relative to the root
//   mutant   id, file, line, column, kind, old, new, then the site: its first and last offset,
//            its holes as BEGIN-END pairs joined by commas, its changed and original forms, and
//            "constant" when the compiler may evaluate the site; then the id's parts: the
//            scope, the anchor and the ordinal
//
// Free of libclang: the program that finds the mutants writes the list, the one that builds
// and judges them reads it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/mutant_points/mutant_form.hpp"

namespace mutation {

struct Mutant {
  std::string file;  // relative to the root
  unsigned line = 0, column = 0;
  std::string kind;                // relational, arithmetic, ... (see mutant_points.hpp)
  std::string old_text, new_text;  // as a report shows them: "<" and "<="
  // The change as a site of a mutant schema, where every mutant of a program is built into
  // one binary and chosen at run time. The site is the smallest whole expression or statement
  // around the change; its holes are the parts of it kept as they are (where other sites may
  // lie). `form` and `original` are the site's text with and without the change, hole I
  // written as the byte 1 followed by the digit I.
  unsigned site_begin = 0, site_end = 0;
  std::vector<std::pair<unsigned, unsigned>> holes;
  std::string form, original;
  // The site may be evaluated by the compiler (a default member initializer, a constexpr
  // variable or function, a static assertion, an enumerator): it cannot choose at run time.
  bool constant = false;
  // Where the id anchors the mutant: on the code, not on its line, so that an edit elsewhere in
  // the file leaves the id as it was. The scope is the enclosing function (or class, member or
  // variable), qualified by its classes ("Board::solve"); the anchor is the changed token in
  // braces with up to two tokens of its statement on either side ("a{<}b"), or a removed
  // statement's first tokens; the ordinal tells apart sites of one anchor within one scope,
  // counted in file order from 1.
  std::string scope, anchor;
  unsigned ordinal = 1;
  // FILE:SCOPE:ANCHOR[#ORDINAL]:OLD->NEW, the ordinal written from 2 on ("a removed statement:
  // ...:statement->removed, an inverted return: ...:return->return!). Free of blanks, so an
  // author pastes it as one word; it stays while the code of its site and around it stays.
  std::string id() const;
  // OLD->NEW, the change as the id ends with it.
  std::string change() const;
};

struct Program {
  std::vector<std::string> compile;  // the compiler and its arguments, without -o and -c
  std::string source;                // the main source file (absolute)
  std::vector<std::string> files;    // the mutable files, relative to the root
  std::vector<Mutant> mutants;       // in file order, then by offset
};

// The file's text with the mutant's site in its changed form. Throws std::runtime_error when
// the site lies beyond the text.
std::string apply(const std::string& text, const Mutant& mutant);

// The program as its list.
std::string write_list(const Program& program);

// The program a list holds. Throws std::runtime_error naming the first line it cannot read:
// an unknown kind of line, a wrong count of fields, a number that is not one, or an id that
// does not match the mutant's fields.
Program read_list(const std::string& text);

}  // namespace mutation
