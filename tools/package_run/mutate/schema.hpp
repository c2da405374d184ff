// A mutant schema: every mutant of a program built into one binary, each changed site a choice
// made at run time by the number in the file choice_file of the program's working folder. The
// sites of one file nest as the program's expressions do; a site that overlaps another without
// nesting in one of its holes cannot share the schema, and its mutants are built alone.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/mutant_points/mutant_list.hpp"

namespace mutation {

// The header every mutant build includes: what the schema's sites call, with the file names and
// the size of the trace of mutate/types.hpp written into it, so the schema and the driver cannot
// disagree on them.
std::string schema_header();

struct Site {
  unsigned begin = 0, end = 0;
  int priority = 2;  // statements outside returned values outside the rest, at one extent
  bool statement = false;
  std::vector<std::pair<unsigned, unsigned>> holes;
  std::string original;
  std::vector<std::pair<std::size_t, std::string>> variants;  // mutant number, form
  std::vector<std::size_t> children;
};

// Where a site's text lies in the rendered file.
struct Span {
  std::size_t offset, length, site;
};

struct Rendered {
  std::string text;
  std::vector<Span> spans;
  void append(const Rendered& r) {
    for (const auto& s : r.spans) spans.push_back({s.offset + text.size(), s.length, s.site});
    text += r.text;
  }
};

struct SchemaFile {
  const std::string& text;
  std::vector<Site> sites;
  std::vector<std::size_t> roots;

  // The text from BEGIN to END with the sites INSIDE rendered as choices.
  Rendered range(unsigned begin, unsigned end, const std::vector<std::size_t>& inside) const;
  Rendered site(std::size_t index) const;
};

// The sites of a file's chosen mutants (numbers into MUTANTS). A mutant whose site cannot
// share the schema goes to `alone`.
SchemaFile schema_of(const std::string& text, const std::vector<Mutant>& mutants,
                     const std::vector<std::size_t>& chosen, std::set<std::size_t>& alone);

}  // namespace mutation
