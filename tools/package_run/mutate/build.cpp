#include "tools/package_run/mutate/build.hpp"

#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "driver/failure.hpp"
#include "driver/files.hpp"
#include "tools/package_run/mutate/schema.hpp"

namespace fs = std::filesystem;

namespace mutation {

namespace {

std::string read_text(const fs::path& path) {
  auto text = process::read_file(path.string());
  if (!text) throw ToolFailure("cannot read " + path.string());
  return *text;
}

using RenderedFiles = std::map<std::string, std::pair<SchemaFile, Rendered>>;

// Moves to `alone` the mutants of the innermost site around each place the compiler's lines
// that contain `marker` name; returns how many it moved.
std::size_t reject(const std::string& errors, const fs::path& overlay, const RenderedFiles& files,
                   const std::string& marker, std::set<std::size_t>& alone) {
  const std::regex at("^(.*):([0-9]+):([0-9]+):");
  std::size_t rejected = 0;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (line.find(marker) == std::string::npos || !std::regex_search(line, m, at)) continue;
    const fs::path where = fs::path(m[1].str()).lexically_relative(overlay);
    const auto found = files.find(where.string());
    if (found == files.end()) continue;
    const auto& [schema, rendered] = found->second;
    std::size_t offset = 0, line_no = 1;
    const std::size_t want_line = std::stoul(m[2].str());
    while (line_no < want_line) {
      const auto nl = rendered.text.find('\n', offset);
      if (nl == std::string::npos) break;
      offset = nl + 1;
      ++line_no;
    }
    offset += std::stoul(m[3].str()) - 1;
    const Span* best = nullptr;
    for (const auto& s : rendered.spans)
      if (s.offset <= offset && offset < s.offset + s.length && (!best || s.length < best->length))
        best = &s;
    if (!best) continue;
    for (const auto& v : schema.sites[best->site].variants)
      if (alone.insert(v.first).second) ++rejected;
  }
  return rejected;
}

}  // namespace

Program read_mutant_list(const Context& ctx, const std::string& program) {
  const auto r =
      process::run({.program = program_path(ctx, "mutant_points"),
                    .args = {"--root", ctx.root.string(), "--build", ctx.build.string(), program},
                    .timeout_seconds = 600});
  if (!r.exited(0))
    throw ToolFailure("mutant_points " + program + " failed: " + r.err.substr(0, r.err.find('\n')));
  Program list;
  try {
    list = read_list(r.out);
  } catch (const std::runtime_error& e) {
    throw ToolFailure("mutant_points wrote a line it should not: " + std::string(e.what()));
  }
  if (list.compile.empty() || list.source.empty())
    throw ToolFailure("mutant_points named no compile command for " + program);
  return list;
}

std::string Build::compile(const fs::path& overlay, const fs::path& binary) const {
  std::vector<std::string> args;
  args.push_back("-I" + overlay.string());
  for (std::size_t i = 1; i < list.compile.size(); ++i)
    if (list.compile[i] != "-Werror") args.push_back(list.compile[i]);
  const fs::path main_rel = fs::path(list.source).lexically_relative(ctx.root);
  const fs::path source =
      fs::exists(overlay / main_rel) ? overlay / main_rel : fs::path(list.source);
  // The standard library's checks turn a mutant's read past the end of a container, which
  // may or may not change its answer, into a crash that kills it on every run alike. Linked
  // statically, a mutant starts in half the time, and it is started once per test.
  for (const std::string word :
       {"-w", "-fdiagnostics-column-unit=byte", "-D_GLIBCXX_ASSERTIONS", "-static", "-include"})
    args.push_back(word);
  args.push_back(header().string());
  args.push_back(source.string());
  args.push_back("-o");
  args.push_back(binary.string());
  // The sources a build depends on: the compiler's words and every mutable file as built.
  std::string key;
  for (const auto& a : args) key += a + '\n';
  for (const auto& f : list.files) {
    const fs::path over = overlay / f;
    key += read_text(fs::exists(over) ? over : ctx.root / f);
  }
  const std::string stamp = std::to_string(std::hash<std::string>{}(key));
  const fs::path stamp_file = binary.string() + ".stamp";
  if (fs::exists(binary) && process::read_file(stamp_file.string()) == stamp) return "";
  const auto r =
      process::run({.program = list.compile.at(0), .args = args, .timeout_seconds = 600});
  if (!r.exited(0)) return r.err.empty() ? "the compiler failed" : r.err;
  files::write_whole_in_folder(stamp_file, stamp);
  return "";
}

std::optional<fs::path> Build::schema(std::vector<std::size_t> chosen,
                                      std::set<std::size_t>& alone) const {
  const fs::path overlay = folder / "schema";
  const fs::path binary = folder / "schema.bin";
  for (int attempt = 0; attempt < 12; ++attempt) {
    std::erase_if(chosen, [&](std::size_t n) { return alone.count(n) > 0; });
    fs::remove_all(overlay);
    RenderedFiles files;
    std::map<std::string, std::string> texts;
    for (const auto& f : list.files) texts[f] = read_text(ctx.root / f);
    for (const auto& f : list.files) {
      std::vector<std::size_t> here;
      for (const std::size_t n : chosen)
        if (list.mutants[n].file == f) here.push_back(n);
      if (here.empty()) continue;
      SchemaFile schema = schema_of(texts[f], list.mutants, here, alone);
      Rendered r = schema.range(0, static_cast<unsigned>(texts[f].size()), schema.roots);
      files::write_whole_in_folder(overlay / f, r.text);
      files.emplace(f, std::make_pair(std::move(schema), std::move(r)));
    }
    const std::string errors = compile(overlay, binary);
    if (errors.empty()) return binary;
    files::write_whole_in_folder(folder / "schema-errors.txt", errors);
    // Each error inside a site rejects the innermost site around it; when no error lies in
    // a site (it lies in a header the site's code instantiates), the lines that say where
    // the instantiation was required from do.
    std::size_t rejected = reject(errors, overlay, files, ": error:", alone);
    if (rejected == 0) rejected = reject(errors, overlay, files, "required from", alone);
    if (rejected == 0) break;
  }
  return std::nullopt;
}

std::optional<fs::path> Build::alone(std::size_t n) const {
  const Mutant& m = list.mutants[n];
  const fs::path overlay = folder / "alone" / std::to_string(n);
  fs::create_directories(overlay);
  files::write_whole_in_folder(overlay / m.file, mutation::apply(read_text(ctx.root / m.file), m));
  const fs::path binary = overlay / "mutant.bin";
  if (!compile(overlay, binary).empty()) return std::nullopt;
  return binary;
}

}  // namespace mutation
