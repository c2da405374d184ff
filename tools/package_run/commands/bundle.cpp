/*
 * Turns a program into one source text by looking up its sources in the compile database and
 * pasting their quoted includes in place. sources_of supplies the starting files, and a single
 * Bundler walks them depth first, remembering which files it has already written. bundle_command
 * first settles which program to bundle, the solver itself or its standard-I/O form, and then
 * prints the text.
 */
#include "tools/package_run/commands/bundle.hpp"

#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "driver/failure.hpp"
#include "tools/package_run/engine/selection.hpp"

namespace fs = std::filesystem;

namespace {

// The sources of a target, from the compile database: each entry's object file (named in its
// command, and in its output field where there is one) lies in "CMakeFiles/<target>.dir/".
std::vector<fs::path> sources_of(const Context& ctx, const std::string& program) {
  const fs::path database = ctx.build / "compile_commands.json";
  const auto text = process::read_file(database.string());
  if (!text) throw ToolFailure("cannot read " + database.string() + " (configure the build first)");
  static const std::regex file_field(R"re("file"\s*:\s*"([^"]*)")re");
  // The ".dir/" ending keeps one target from matching another that merely begins with its name:
  // "CMakeFiles/tri.dir/" does not occur in "CMakeFiles/tri_sol.dir/".
  const std::string marker = "CMakeFiles/" + program + ".dir/";
  std::vector<fs::path> sources;
  // Entries are the objects between braces; none of the fields holds a brace.
  for (std::size_t open = text->find('{'); open != std::string::npos;
       open = text->find('{', open + 1)) {
    const std::size_t close = text->find('}', open);
    // An entry without a closing brace ends the scan; the sources found before it are kept.
    if (close == std::string::npos) break;
    const std::string entry = text->substr(open, close - open);
    std::smatch file;
    if (entry.find(marker) != std::string::npos && std::regex_search(entry, file, file_field))
      sources.emplace_back(file[1].str());
  }
  if (sources.empty()) throw ToolFailure("no sources of " + program + " in " + database.string());
  return sources;
}

class Bundler {
 public:
  explicit Bundler(fs::path root) : root_(std::move(root)) {}

  void add(const fs::path& file) {
    const fs::path canonical = fs::weakly_canonical(file);
    // The file is marked as done before its lines are read, so headers that include each other do
    // not recurse forever. The canonical path makes different spellings of one file count as the
    // same.
    if (!done_.insert(canonical).second) return;
    std::ifstream in(canonical, std::ios::binary);
    if (!in) throw ToolFailure("cannot read " + canonical.string());
    out_ << "// ---- " << fs::relative(canonical, root_).string() << "\n";
    // Only quoted includes match. An include in angle brackets falls through and is copied like
    // any other line.
    static const std::regex local_include(R"re(^\s*#\s*include\s*"([^"]+)".*$)re");
    static const std::regex pragma_once(R"re(^\s*#\s*pragma\s+once\s*$)re");
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (std::regex_match(line, pragma_once)) continue;
      if (std::regex_match(line, m, local_include)) {
        // The recursive call writes the header's text right here, so its declarations come before
        // the lines that use them.
        add(resolve(m[1].str(), canonical.parent_path()));
        continue;
      }
      out_ << line << "\n";
    }
  }

  std::string text() const { return out_.str(); }

 private:
  // Package headers are named from the project root; a name next to the including file works too.
  fs::path resolve(const std::string& name, const fs::path& beside) const {
    // The project root is tried first, so it wins when both places hold a file of that name.
    for (const fs::path& candidate : {root_ / name, beside / name})
      if (fs::is_regular_file(candidate)) return candidate;
    throw ToolFailure("cannot find the included file \"" + name + "\"");
  }

  fs::path root_;
  std::set<fs::path> done_;
  std::ostringstream out_;
};

}  // namespace

bool has_sources(const Context& ctx, const std::string& program) {
  // Runs the full lookup only to see whether it throws; the list of sources is dropped.
  try {
    sources_of(ctx, program);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

std::string stdio_program(const Context& ctx, const TaskFile& task, const std::string& solver) {
  // The order matters: a solver whose entry is marked wrong is returned as it is, without a look
  // for a _stdio program. For others that program is preferred over the solver itself, even when
  // the task uses stdin and stdout.
  if (const SolverEntry* entry = task.solver(solver); entry && entry->wrong) return solver;
  if (has_sources(ctx, solver + "_stdio")) return solver + "_stdio";
  if (task.input == "stdin" && task.output == "stdout") return solver;
  throw UsageError(solver + " has no standard-I/O form (no program " + solver + "_stdio)");
}

std::string bundle_source(const Context& ctx, const std::string& program) {
  Bundler bundler(fs::weakly_canonical(ctx.root));
  // The sources share one Bundler, so a header included by two of them appears once, at its first
  // use.
  for (const auto& source : sources_of(ctx, program)) bundler.add(source);
  return "// " + program +
         ": the whole program in one file; it needs only the standard library.\n" + bundler.text();
}

int bundle_command(const Context& ctx, const BundleOptions& options) {
  const auto tasks = read_package(ctx.root);
  const TaskFile& task = task_of_solver(tasks, options.solver);
  std::cout << bundle_source(
      ctx, options.stdio ? stdio_program(ctx, task, options.solver) : options.solver);
  return 0;
}
