/*
 * Turns a program's mutants into text and back, and puts a single mutant's change into its file's
 * text. The writer and the reader agree on field order by position alone, so a field added to one
 * must be added at the same place in the other. The id is written as a field of its own and
 * computed again on reading, which ties each line's parts together. Offsets count bytes in the
 * file's unchanged text throughout.
 */
#include "tools/mutant_points/mutant_list.hpp"

#include <charconv>
#include <stdexcept>

#include "driver/tsv.hpp"

namespace mutation {

// The text of a removed statement stays out of the change, and so out of the id.
std::string Mutant::change() const {
  return kind == "statement" ? "statement->removed" : old_text + "->" + new_text;
}

// Ordinal 1 is left out: a first site ends "a{<}b:<-><=", a second one "a{<}b#2:<-><=".
std::string Mutant::id() const {
  return file + ":" + scope + ":" + anchor + (ordinal > 1 ? "#" + std::to_string(ordinal) : "") +
         ":" + change();
}

std::string apply(const std::string& text, const Mutant& mutant) {
  if (mutant.site_begin > mutant.site_end || mutant.site_end > text.size())
    throw std::runtime_error("mutant " + mutant.id() + " lies beyond its file");
  // Holes are cut from the unchanged text, so their offsets are absolute in the file and not
  // relative to the site.
  std::vector<std::string> holes;
  for (const auto& [b, e] : mutant.holes) {
    if (b > e || e > text.size()) throw std::runtime_error("mutant " + mutant.id() + " is broken");
    holes.push_back(text.substr(b, e - b));
  }
  return text.substr(0, mutant.site_begin) + fill(mutant.form, holes) +
         text.substr(mutant.site_end);
}

std::string write_list(const Program& program) {
  std::string out = "compile";
  for (const auto& word : program.compile) out += '\t' + tsv::escape(word);
  out += "\nsource\t" + tsv::escape(program.source) + '\n';
  for (const auto& file : program.files) out += "file\t" + tsv::escape(file) + '\n';
  for (const auto& m : program.mutants) {
    // Two holes are joined as "10-12,13-15"; no holes leave the field empty, which the reader
    // takes as none.
    std::string holes;
    for (const auto& [b, e] : m.holes)
      holes += (holes.empty() ? "" : ",") + std::to_string(b) + "-" + std::to_string(e);
    // The places here are the indexes mutant_of reads, and read_list demands exactly this count of
    // 17, the leading "mutant" included.
    const std::vector<std::string> fields = {"mutant",
                                             tsv::escape(m.id()),
                                             tsv::escape(m.file),
                                             std::to_string(m.line),
                                             std::to_string(m.column),
                                             tsv::escape(m.kind),
                                             tsv::escape(m.old_text),
                                             tsv::escape(m.new_text),
                                             std::to_string(m.site_begin),
                                             std::to_string(m.site_end),
                                             holes,
                                             tsv::escape(m.form),
                                             tsv::escape(m.original),
                                             m.constant ? "constant" : "",
                                             tsv::escape(m.scope),
                                             tsv::escape(m.anchor),
                                             std::to_string(m.ordinal)};
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "\t" : "") + fields[i];
    out += '\n';
  }
  return out;
}

namespace {

// Digits only, within the range of unsigned.
unsigned number(const std::string& text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first foreign byte, so "12x" converts to 12 and only the test of the
  // end pointer refuses it.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw std::runtime_error("not a number: " + text);
  return value;
}

// Indexes up to f[16] are read unchecked; the caller has already made sure of 17 fields.
Mutant mutant_of(const std::vector<std::string>& f) {
  Mutant m{.file = f[2],
           .line = number(f[3]),
           .column = number(f[4]),
           .kind = f[5],
           .old_text = f[6],
           .new_text = f[7],
           .site_begin = number(f[8]),
           .site_end = number(f[9]),
           .form = f[11],
           .original = f[12],
           .constant = f[13] == "constant",
           .scope = f[14],
           .anchor = f[15],
           .ordinal = number(f[16])};
  // Only "constant" or an empty field is accepted, so a misspelt mark cannot pass for a site
  // chosen at run time.
  if (!f[13].empty() && !m.constant) throw std::runtime_error("not a mark of a site: " + f[13]);
  if (m.ordinal == 0) throw std::runtime_error("not an ordinal: 0");
  if (!f[10].empty())
    for (const auto& pair : tsv::split(f[10], ',')) {
      const auto dash = pair.find('-');
      if (dash == std::string::npos) throw std::runtime_error("not a hole: " + pair);
      m.holes.emplace_back(number(pair.substr(0, dash)), number(pair.substr(dash + 1)));
    }
  // This must come last, as id() uses the file, scope, anchor, ordinal and change filled in above.
  if (m.id() != f[1]) throw std::runtime_error("the id " + f[1] + " is not the mutant's");
  return m;
}

}  // namespace

Program read_list(const std::string& text) {
  Program p;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    // Without a final line end, end is npos and the count is huge; substr then stops at the end of
    // the text.
    const std::string line = text.substr(start, end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    auto f = tsv::split(line);
    for (auto& field : f) field = tsv::unescape(field);
    try {
      if (f[0] == "compile")
        p.compile.assign(f.begin() + 1, f.end());
      else if (f[0] == "source" && f.size() == 2)
        p.source = f[1];
      else if (f[0] == "file" && f.size() == 2)
        p.files.push_back(f[1]);
      else if (f[0] == "mutant" && f.size() == 17)
        p.mutants.push_back(mutant_of(f));
      else
        throw std::runtime_error("not a line of a mutant list");
    } catch (const std::runtime_error& e) {
      // Adds the line itself to the errors of the helpers, which know only their own field.
      throw std::runtime_error(std::string(e.what()) + ": " + line);
    }
  }
  return p;
}

}  // namespace mutation
