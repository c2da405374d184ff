/*
 * Turns a source text and the mutants chosen for it into one text that holds many mutants, each
 * picked by number at run time. schema_of groups mutants into sites, nests the sites and puts the
 * numbers it cannot place into `alone`. SchemaFile::range and SchemaFile::site then call each
 * other to render the nested sites, recording where each one's text lies. The rendered text calls
 * ::package_mutant::on, which the header from schema_header() defines, so that header must come
 * first in a build.
 */
#include "tools/package_run/mutate/schema.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "tools/package_run/mutate/types.hpp"

namespace mutation {

namespace {

// What the schema's sites call, after the constants schema_header() writes.
constexpr const char* schema_body = R"(
// The number in choice_file of the working folder; -1 without it.
inline long chosen() noexcept {
  static const long number = [] {
    long n = -1;
    if (std::FILE* f = std::fopen(choice_file, "r")) {
      if (std::fscanf(f, "%ld", &n) != 1) n = -1;
      std::fclose(f);
    }
    return n;
  }();
  return number;
}
// The sites reached by a run without a chosen mutant, written to reached_file in the run's own
// working folder as the program ends normally.
struct Trace {
  unsigned char seen[traced] = {};
  ~Trace() {
    // Whole or not at all, under a temporary name first: a record cut short would hide sites
    // the run reached.
    if (std::FILE* f = std::fopen(reached_part, "w")) {
      bool written = true;
      for (long n = 0; n < traced; ++n)
        if (seen[n]) written = std::fprintf(f, "%ld\n", n) > 0 && written;
      if (std::fclose(f) == 0 && written) std::rename(reached_part, reached_file);
    }
  }
};
inline bool on(long n) noexcept {
  const long c = chosen();
  if (c == -1) {
    static Trace trace;
    if (n >= 0 && n < traced) trace.seen[n] = 1;
  }
  return c == n;
}
}  // namespace package_mutant
)";

// The form with its holes filled, the spans of the holes kept.
Rendered fill_holes(const std::string& form, const std::vector<Rendered>& holes) {
  // A hole in the form is the character \1 followed by a digit, the hole's index: \1 and '0' stand
  // for holes[0]. An index past the last hole adds nothing, and a \1 at the very end of the form
  // is copied as it is.
  Rendered out;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '\1' && i + 1 < form.size()) {
      const auto h = static_cast<std::size_t>(form[++i] - '0');
      if (h < holes.size()) out.append(holes[h]);
    } else {
      out.text += form[i];
    }
  }
  return out;
}

}  // namespace

std::string schema_header() {
  const auto name = [](const std::string& constant, const std::string& file) {
    return "inline constexpr const char* " + constant + " = \"" + file + "\";\n";
  };
  // The constants come before schema_body because its Trace sizes an array by `traced`. The
  // namespace opened here is closed by the last line of schema_body.
  return "// The mutant a run of a mutant schema is of.\n#pragma once\n#include <cstdio>\n"
         "namespace package_mutant {\n" +
         name("choice_file", choice_file) + name("reached_file", reached_file) +
         name("reached_part", std::string(reached_file) + ".part") +
         "inline constexpr long traced = " + std::to_string(traced_mutants) + ";" + schema_body;
}

Rendered SchemaFile::range(unsigned begin, unsigned end,
                           const std::vector<std::size_t>& inside) const {
  Rendered out;
  // The cursor marks how far the text has been written. The sites must come in ascending order of
  // position, as schema_of files them; one that starts before the cursor or ends past END is
  // passed over, so no text is written twice.
  unsigned cursor = begin;
  for (const std::size_t i : inside) {
    const Site& s = sites[i];
    if (s.begin < cursor || s.end > end) continue;
    out.text += text.substr(cursor, s.begin - cursor);
    out.append(site(i));
    cursor = s.end;
  }
  out.text += text.substr(cursor, end - cursor);
  return out;
}

Rendered SchemaFile::site(std::size_t index) const {
  const Site& s = sites[index];
  std::vector<Rendered> holes;
  for (const auto& [b, e] : s.holes) {
    std::vector<std::size_t> inside;
    // A child is rendered through the hole that contains it, which is how nested choices get
    // inside this site's forms.
    for (const std::size_t c : s.children)
      if (sites[c].begin >= b && sites[c].end <= e) inside.push_back(c);
    holes.push_back(range(b, e, inside));
  }
  Rendered out;
  const auto on = [](std::size_t n) { return "::package_mutant::on(" + std::to_string(n) + ")"; };
  // A statement's mutant is its removal, so the original runs unless the number is chosen. One
  // number is enough: schema_of keeps a statement site with several variants out of the schema.
  if (s.statement) {
    out.text = "if (!" + on(s.variants.at(0).first) + ") { ";
    out.append(fill_holes(s.original, holes));
    out.text += " }";
  } else {
    // Each changed form is cast to the original's type and value category, so that the
    // choice leaves the original's meaning as it is.
    std::vector<std::string> plain;
    // The type is taken from the holes' source text without nested choices, which keeps it short.
    // The doubled parentheses make decltype yield a reference for an lvalue, so the cast keeps it
    // one.
    for (const auto& [b, e] : s.holes) plain.push_back(text.substr(b, e - b));
    const std::string type = "decltype((" + mutation::fill(s.original, plain) + "))";
    out.text = "(";
    // Variants 3 and 7 give (on(3) ? cast(form3) : on(7) ? cast(form7) : (original)). The filled
    // holes are repeated in each branch, so a nested site can have several spans.
    for (const auto& [n, form] : s.variants) {
      out.text += on(n) + " ? static_cast<" + type + ">(";
      out.append(fill_holes(form, holes));
      out.text += ") : ";
    }
    out.text += "(";
    out.append(fill_holes(s.original, holes));
    out.text += "))";
  }
  // The site's own span comes after those of the sites within it and starts at 0; append() shifts
  // it when the text is placed in a larger one.
  out.spans.push_back({0, out.text.size(), index});
  return out;
}

SchemaFile schema_of(const std::string& text, const std::vector<Mutant>& mutants,
                     const std::vector<std::size_t>& chosen, std::set<std::size_t>& alone) {
  // The result refers to the caller's text without copying it, so that text must outlive the
  // SchemaFile.
  SchemaFile file{.text = text};
  std::map<std::tuple<unsigned, unsigned, int, std::string>, std::size_t> by_key;
  for (const std::size_t n : chosen) {
    const Mutant& m = mutants[n];
    const int priority = m.kind == "statement" ? 0 : m.kind == "return" ? 1 : 2;
    // Mutants with the same extent, priority and original text share a site and become its
    // variants, in the order of `chosen`.
    const auto key = std::make_tuple(m.site_begin, m.site_end, priority, m.original);
    auto [it, fresh] = by_key.emplace(key, file.sites.size());
    if (fresh)
      file.sites.push_back(Site{.begin = m.site_begin,
                                .end = m.site_end,
                                .priority = priority,
                                .statement = m.kind == "statement",
                                .holes = m.holes,
                                .original = m.original});
    file.sites[it->second].variants.emplace_back(n, m.form);
  }
  std::vector<std::size_t> order(file.sites.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Outer sites come before inner ones: 4..20, then 4..9, then 10..12. The pass below relies on
  // this to meet a parent before its children.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Site &x = file.sites[a], &y = file.sites[b];
    if (x.begin != y.begin) return x.begin < y.begin;
    if (x.end != y.end) return x.end > y.end;
    return x.priority < y.priority;
  });
  // The stack holds the placed sites that are still open, outermost first. With the three sites
  // above, 4..9 is popped when 10..12 arrives, which leaves 4..20 as the parent.
  std::vector<std::size_t> stack;
  for (const std::size_t i : order) {
    Site& s = file.sites[i];
    while (!stack.empty() && file.sites[stack.back()].end <= s.begin) stack.pop_back();
    // A nested site must lie wholly within one hole of its parent, since the rest of the parent's
    // text is replaced by its forms.
    bool fits = true;
    if (!stack.empty()) {
      const Site& parent = file.sites[stack.back()];
      fits = s.end <= parent.end &&
             std::any_of(parent.holes.begin(), parent.holes.end(),
                         [&](const auto& h) { return s.begin >= h.first && s.end <= h.second; });
    }
    // A refused site is not pushed, so the sites inside it are still tested against the same
    // parent.
    if (!fits || (s.statement && s.variants.size() != 1)) {
      for (const auto& v : s.variants) alone.insert(v.first);
      continue;
    }
    (stack.empty() ? file.roots : file.sites[stack.back()].children).push_back(i);
    stack.push_back(i);
  }
  return file;
}

}  // namespace mutation
