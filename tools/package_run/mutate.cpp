#include "tools/package_run/mutate.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "driver/files.hpp"
#include "driver/recipe.hpp"
#include "tools/mutant_points/mutant_form.hpp"
#include "tools/package_run/bundle.hpp"
#include "tools/package_run/parallel.hpp"
#include "tools/package_run/selection.hpp"

namespace fs = std::filesystem;

namespace {

// The file a mutant's number is read from, in the program's working folder.
constexpr const char* choice_file = "package_mutant";

// The file the schema writes, when no mutant is chosen, with the number of every mutant whose
// site the run reached: a mutant is judged only on the tests that reach it, since on the others
// it runs as the solver does.
constexpr const char* reached_file = "package_mutant_reached";
constexpr std::size_t traced_mutants = 65536;  // numbers at or above are taken as reached

// What the schema's sites call: included into every mutant build. Its file names and the size
// of its trace are the constants above, written into its first lines by schema_header(), so the
// schema and this driver cannot disagree on them.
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

std::string schema_header() {
  const auto name = [](const std::string& constant, const std::string& file) {
    return "inline constexpr const char* " + constant + " = \"" + file + "\";\n";
  };
  return "// The mutant a run of a mutant schema is of.\n#pragma once\n#include <cstdio>\n"
         "namespace package_mutant {\n" +
         name("choice_file", choice_file) + name("reached_file", reached_file) +
         name("reached_part", std::string(reached_file) + ".part") +
         "inline constexpr long traced = " + std::to_string(traced_mutants) + ";" + schema_body;
}

struct Point {
  std::string id, file;
  unsigned line = 0, column = 0;
  std::string kind, old_text, new_text;
  unsigned site_begin = 0, site_end = 0;
  std::vector<std::pair<unsigned, unsigned>> holes;
  std::string form, original;
  bool constant = false;  // evaluated by the compiler, perhaps: built alone
};

struct Points {
  std::vector<std::string> compile;
  std::string source;
  std::vector<std::string> files;
  std::vector<Point> mutants;
};

std::string unescaped(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    const char c = field[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c == '1' ? '\1' : c;
  }
  return out;
}

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto end = line.find(sep, start);
    out.push_back(line.substr(start, end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

unsigned number(const std::string& text) {
  std::size_t used = 0;
  const unsigned long value = std::stoul(text, &used);
  if (used != text.size()) throw std::runtime_error("not a number: " + text);
  return static_cast<unsigned>(value);
}

Points read_points(const Context& ctx, const std::string& solver) {
  const auto r =
      process::run({.program = program_path(ctx, "mutant_points"),
                    .args = {"--root", ctx.root.string(), "--build", ctx.build.string(), solver},
                    .timeout_seconds = 600});
  if (!r.exited(0))
    throw std::runtime_error("mutant_points " + solver +
                             " failed: " + r.err.substr(0, r.err.find('\n')));
  Points p;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    auto f = split(line, '\t');
    for (auto& field : f) field = unescaped(field);
    if (f[0] == "compile") {
      p.compile.assign(f.begin() + 1, f.end());
    } else if (f[0] == "source" && f.size() == 2) {
      p.source = f[1];
    } else if (f[0] == "file" && f.size() == 2) {
      p.files.push_back(f[1]);
    } else if (f[0] == "mutant" && f.size() == 14) {
      Point m{.id = f[1],
              .file = f[2],
              .line = number(f[3]),
              .column = number(f[4]),
              .kind = f[5],
              .old_text = f[6],
              .new_text = f[7],
              .site_begin = number(f[8]),
              .site_end = number(f[9]),
              .form = f[11],
              .original = f[12],
              .constant = f[13] == "constant"};
      if (!f[10].empty())
        for (const auto& pair : split(f[10], ',')) {
          const auto dash = pair.find('-');
          m.holes.emplace_back(number(pair.substr(0, dash)), number(pair.substr(dash + 1)));
        }
      p.mutants.push_back(std::move(m));
    } else {
      throw std::runtime_error("mutant_points wrote a line it should not: " + line);
    }
  }
  if (p.compile.empty() || p.source.empty())
    throw std::runtime_error("mutant_points named no compile command for " + solver);
  return p;
}

std::string read_text(const fs::path& path) {
  auto text = process::read_file(path.string());
  if (!text) throw std::runtime_error("cannot read " + path.string());
  return *text;
}

// The file whole or not at all, its folder made first.
void write_whole(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  files::write_whole(path, bytes);
}

// ---------------------------------------------------------------------------------------------
// The schema: the sites of one file, nested as the program's expressions are, rendered as
// choices made at run time.

struct Site {
  unsigned begin = 0, end = 0;
  int priority = 2;  // statements outside returned values outside the rest, at one extent
  bool statement = false;
  std::vector<std::pair<unsigned, unsigned>> holes;
  std::string original;
  std::vector<std::pair<std::size_t, std::string>> variants;  // mutant number, form
  std::vector<std::size_t> children;
};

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

  Rendered range(unsigned begin, unsigned end, const std::vector<std::size_t>& inside) const {
    Rendered out;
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

  // The form with its holes filled, the spans of the holes kept.
  static Rendered fill(const std::string& form, const std::vector<Rendered>& holes) {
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

  Rendered site(std::size_t index) const {
    const Site& s = sites[index];
    std::vector<Rendered> holes;
    for (const auto& [b, e] : s.holes) {
      std::vector<std::size_t> inside;
      for (const std::size_t c : s.children)
        if (sites[c].begin >= b && sites[c].end <= e) inside.push_back(c);
      holes.push_back(range(b, e, inside));
    }
    Rendered out;
    const auto on = [](std::size_t n) { return "::package_mutant::on(" + std::to_string(n) + ")"; };
    if (s.statement) {
      out.text = "if (!" + on(s.variants.at(0).first) + ") { ";
      out.append(fill(s.original, holes));
      out.text += " }";
    } else {
      // Each changed form is cast to the original's type and value category, so that the
      // choice leaves the original's meaning as it is.
      std::vector<std::string> plain;
      for (const auto& [b, e] : s.holes) plain.push_back(text.substr(b, e - b));
      const std::string type = "decltype((" + mutation::fill(s.original, plain) + "))";
      out.text = "(";
      for (const auto& [n, form] : s.variants) {
        out.text += on(n) + " ? static_cast<" + type + ">(";
        out.append(fill(form, holes));
        out.text += ") : ";
      }
      out.text += "(";
      out.append(fill(s.original, holes));
      out.text += "))";
    }
    out.spans.push_back({0, out.text.size(), index});
    return out;
  }
};

// The sites of a file's chosen mutants (numbers into points.mutants). A site that overlaps
// another without nesting in one of its holes cannot share the schema: its mutants go to
// `alone`.
SchemaFile schema_of(const std::string& text, const Points& points,
                     const std::vector<std::size_t>& chosen, std::set<std::size_t>& alone) {
  SchemaFile file{.text = text};
  std::map<std::tuple<unsigned, unsigned, int, std::string>, std::size_t> by_key;
  for (const std::size_t n : chosen) {
    const Point& m = points.mutants[n];
    const int priority = m.kind == "statement" ? 0 : m.kind == "return" ? 1 : 2;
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
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Site &x = file.sites[a], &y = file.sites[b];
    if (x.begin != y.begin) return x.begin < y.begin;
    if (x.end != y.end) return x.end > y.end;
    return x.priority < y.priority;
  });
  std::vector<std::size_t> stack;
  for (const std::size_t i : order) {
    Site& s = file.sites[i];
    while (!stack.empty() && file.sites[stack.back()].end <= s.begin) stack.pop_back();
    bool fits = true;
    if (!stack.empty()) {
      const Site& parent = file.sites[stack.back()];
      fits = s.end <= parent.end &&
             std::any_of(parent.holes.begin(), parent.holes.end(),
                         [&](const auto& h) { return s.begin >= h.first && s.end <= h.second; });
    }
    if (!fits || (s.statement && s.variants.size() != 1)) {
      for (const auto& v : s.variants) alone.insert(v.first);
      continue;
    }
    (stack.empty() ? file.roots : file.sites[stack.back()].children).push_back(i);
    stack.push_back(i);
  }
  return file;
}

// ---------------------------------------------------------------------------------------------
// Building.

struct Build {
  const Context& ctx;
  const Points& points;
  fs::path folder;  // BUILD/mutants/<solver>

  fs::path header() const { return folder.parent_path() / "package_mutant.hpp"; }

  // Compiles the program with the files of OVERLAY in place of the package's; empty when it
  // builds, else the compiler's messages. Skips the compile when the binary was built from the
  // same sources and arguments before.
  std::string compile(const fs::path& overlay, const fs::path& binary) const {
    std::vector<std::string> args;
    args.push_back("-I" + overlay.string());
    for (std::size_t i = 1; i < points.compile.size(); ++i)
      if (points.compile[i] != "-Werror") args.push_back(points.compile[i]);
    const fs::path main_rel = fs::path(points.source).lexically_relative(ctx.root);
    const fs::path source =
        fs::exists(overlay / main_rel) ? overlay / main_rel : fs::path(points.source);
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
    for (const auto& f : points.files) {
      const fs::path over = overlay / f;
      key += read_text(fs::exists(over) ? over : ctx.root / f);
    }
    const std::string stamp = std::to_string(std::hash<std::string>{}(key));
    const fs::path stamp_file = binary.string() + ".stamp";
    if (fs::exists(binary) && process::read_file(stamp_file.string()) == stamp) return "";
    const auto r =
        process::run({.program = points.compile.at(0), .args = args, .timeout_seconds = 600});
    if (!r.exited(0)) return r.err.empty() ? "the compiler failed" : r.err;
    write_whole(stamp_file, stamp);
    return "";
  }

  using RenderedFiles = std::map<std::string, std::pair<SchemaFile, Rendered>>;

  // Moves to `alone` the mutants of the innermost site around each place the compiler's lines
  // that contain `marker` name; returns how many it moved.
  static std::size_t reject(const std::string& errors, const fs::path& overlay,
                            const RenderedFiles& files, const std::string& marker,
                            std::set<std::size_t>& alone) {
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
        if (s.offset <= offset && offset < s.offset + s.length &&
            (!best || s.length < best->length))
          best = &s;
      if (!best) continue;
      for (const auto& v : schema.sites[best->site].variants)
        if (alone.insert(v.first).second) ++rejected;
    }
    return rejected;
  }

  // The schema of the chosen mutants, in folder/schema. The mutants whose sites the compiler
  // rejects in the schema's form are moved to `alone`; returns the binary, or nothing when no
  // schema builds.
  std::optional<fs::path> schema(std::vector<std::size_t> chosen,
                                 std::set<std::size_t>& alone) const {
    const fs::path overlay = folder / "schema";
    const fs::path binary = folder / "schema.bin";
    for (int attempt = 0; attempt < 12; ++attempt) {
      std::erase_if(chosen, [&](std::size_t n) { return alone.count(n) > 0; });
      fs::remove_all(overlay);
      RenderedFiles files;
      std::map<std::string, std::string> texts;
      for (const auto& f : points.files) texts[f] = read_text(ctx.root / f);
      for (const auto& f : points.files) {
        std::vector<std::size_t> here;
        for (const std::size_t n : chosen)
          if (points.mutants[n].file == f) here.push_back(n);
        if (here.empty()) continue;
        SchemaFile schema = schema_of(texts[f], points, here, alone);
        Rendered r = schema.range(0, static_cast<unsigned>(texts[f].size()), schema.roots);
        write_whole(overlay / f, r.text);
        files.emplace(f, std::make_pair(std::move(schema), std::move(r)));
      }
      const std::string errors = compile(overlay, binary);
      if (errors.empty()) return binary;
      write_whole(folder / "schema-errors.txt", errors);
      // Each error inside a site rejects the innermost site around it; when no error lies in
      // a site (it lies in a header the site's code instantiates), the lines that say where
      // the instantiation was required from do.
      std::size_t rejected = reject(errors, overlay, files, ": error:", alone);
      if (rejected == 0) rejected = reject(errors, overlay, files, "required from", alone);
      if (rejected == 0) break;
    }
    return std::nullopt;
  }

  // One mutant built alone in folder/alone/N; empty when it does not build.
  std::optional<fs::path> alone(std::size_t n) const {
    const Point& m = points.mutants[n];
    const fs::path overlay = folder / "alone" / std::to_string(n);
    const std::string text = read_text(ctx.root / m.file);
    std::vector<std::string> holes;
    for (const auto& [b, e] : m.holes) holes.push_back(text.substr(b, e - b));
    fs::create_directories(overlay);
    write_whole(overlay / m.file, text.substr(0, m.site_begin) + mutation::fill(m.form, holes) +
                                      text.substr(m.site_end));
    const fs::path binary = overlay / "mutant.bin";
    if (!compile(overlay, binary).empty()) return std::nullopt;
    return binary;
  }
};

// ---------------------------------------------------------------------------------------------
// Judging.

struct Case {
  std::string name;
  std::string input;          // in the solver's layout
  std::string answer;         // the reference's
  double seconds = 0;         // the reference's CPU time on it: a mutant built alone is timed so
  double schema_seconds = 0;  // the schema's without a mutant (0: unknown): a schema mutant is
};

struct Outcome {
  std::string status;  // killed, out-of-time, slow, survived, not-built, equivalent
  std::string test, verdict;
  double seconds = 0;  // the run's CPU time, for one test
};

std::vector<Case> load_cases(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                             bool exported_only, int jobs) {
  std::vector<RecipeEntry> entries;
  for (const auto& e : all_tests(task))
    if (e.exported || !exported_only) entries.push_back(e);
  std::vector<std::optional<Case>> cases(entries.size());
  const SolverEntry& reference = *task.solver(task.reference);
  parallel_for(entries.size(), jobs, "reference answers", [&](std::size_t i) {
    const auto& e = entries[i];
    const auto text = process::read_file(test_path(task, e).string());
    if (!text) return;
    const std::string layout = e.layout.empty() ? task.default_layout() : e.layout;
    const auto ref = run_solver(ctx, task, reference.name,
                                convert_layout(ctx, task, *text, layout, reference.layout));
    if (!ref.finished()) return;
    cases[i] = Case{e.test, convert_layout(ctx, task, *text, layout, solver.layout), ref.answer,
                    ref.seconds};
  });
  std::vector<Case> out;
  for (auto& c : cases)
    if (c) out.push_back(std::move(*c));
  // Small tests first: most mutants fall on one of them.
  std::stable_sort(out.begin(), out.end(),
                   [](const Case& a, const Case& b) { return a.input.size() < b.input.size(); });
  return out;
}

// A mutant whose output is far longer than the reference's answer is stopped as a judge stops
// one past its output limit: a mutant that writes without end fills the disk long before its CPU
// limit ends it.
std::uint64_t output_limit(const std::string& answer) {
  return 16 * 1024 * 1024 + 4 * static_cast<std::uint64_t>(answer.size());
}

// The outcome of one mutant on one test; FILES, when given, receives the files the run left.
Outcome judge_on(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                 const fs::path& binary, std::optional<std::size_t> number, const Case& c,
                 std::map<std::string, std::string>* files = nullptr) {
  std::map<std::string, std::string> extra;
  if (number) extra[choice_file] = std::to_string(*number);
  auto run = run_solver_at(ctx, task, binary.string(), c.input, extra, output_limit(c.answer));
  if (files) *files = std::move(run.files);
  if (run.ending == Ending::too_slow) return {"out-of-time", c.name, "TL"};
  // The reference's own bytes pass the checker (the main job holds the reference to that), so
  // the checker runs only on an answer that differs.
  if (run.finished() && run.answer == c.answer) return {"survived", "", "", run.seconds};
  const auto j = judge_run(ctx, task, solver.layout, c.input, run, c.answer);
  if (j.verdict != judge::Verdict::accepted)
    return {"killed", c.name, judge::short_name(j.verdict)};
  return {"survived", "", "", run.seconds};
}

// How a right answer's CPU time makes a mutant slow: at least `factor` times the solver's on
// the same test, and at least `floor` seconds (below it, times are mostly start-up and noise).
struct SlowRule {
  double factor = 5, floor = 0.05;
  bool slow(double seconds, double solver_seconds) const {
    return seconds >= floor && seconds >= factor * solver_seconds;
  }
};

// "12.3x": the mutant's time over the solver's, for the verdict column.
std::string times_slower(double seconds, double solver_seconds) {
  std::ostringstream text;
  text.precision(1);
  text << std::fixed << seconds / std::max(solver_seconds, 0.001) << "x";
  return text.str();
}

// Which mutants each test reaches: nothing known (every mutant taken as reached) until the
// schema's run on the test says.
struct Reach {
  std::vector<std::optional<std::vector<bool>>> by_case;

  bool reaches(std::size_t c, std::optional<std::size_t> number) const {
    if (!number || *number >= traced_mutants || !by_case[c]) return true;
    return (*by_case[c])[*number];
  }

  // The numbers the schema wrote, or nothing when it wrote none (it ended abnormally).
  static std::optional<std::vector<bool>> parse(const std::map<std::string, std::string>& files) {
    const auto found = files.find(reached_file);
    if (found == files.end()) return std::nullopt;
    std::vector<bool> seen(traced_mutants, false);
    std::istringstream numbers(found->second);
    for (std::size_t n; numbers >> n;)
      if (n < traced_mutants) seen[n] = true;
    return seen;
  }
};

// Killed, out of time or slow on the first test that shows it, else survived. A mutant right
// on every test but slow on some is reported slow on the first of them.
Outcome judge_mutant(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                     const fs::path& binary, std::optional<std::size_t> number,
                     const std::vector<Case>& cases, const Reach& reach, const SlowRule& rule) {
  std::optional<Outcome> slow;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (!reach.reaches(i, number)) continue;  // runs as the solver does: the same answer
    Outcome o = judge_on(ctx, task, solver, binary, number, cases[i]);
    if (o.status != "survived") return o;
    // A mutant of the schema against the schema without one (its trace and its choices cost
    // alike), one built alone against the reference.
    const double solver_seconds =
        number && cases[i].schema_seconds > 0 ? cases[i].schema_seconds : cases[i].seconds;
    if (!slow && rule.slow(o.seconds, solver_seconds))
      slow = Outcome{"slow", cases[i].name, times_slower(o.seconds, solver_seconds), o.seconds};
  }
  if (slow) return *slow;
  return {"survived", "", ""};
}

// The form a judge runs. A solver with a standard-I/O program (SOLVER_stdio, the one the export
// ships) shares its mutants with it, but some of their sites only that program runs (its main
// and what only it calls, such as pawns' run_solver_stdio): the file form reaches them on no
// test. Each such survivor is judged again as the standard-I/O program, on standard input and
// output; what it gets there (killed, out of time, slow) is its outcome, marked "(stdio)".
void judge_standard_io_form(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                            const Points& points, const std::vector<Case>& cases,
                            const Reach& reach, const SlowRule& rule, int jobs,
                            std::vector<Outcome>& outcomes) {
  std::vector<std::size_t> unreached;
  for (std::size_t n = 0; n < outcomes.size() && n < traced_mutants; ++n) {
    if (outcomes[n].status != "survived") continue;
    bool reached = false;
    for (std::size_t c = 0; c < cases.size() && !reached; ++c) reached = reach.reaches(c, n);
    if (!reached) unreached.push_back(n);
  }
  const std::string program = solver.name + "_stdio";
  if (unreached.empty() || !has_sources(ctx, program)) return;
  const Points io_points = read_points(ctx, program);
  std::map<std::string, std::size_t> by_id;
  for (std::size_t m = 0; m < io_points.mutants.size(); ++m) by_id[io_points.mutants[m].id] = m;
  const Build build{ctx, io_points, ctx.build / "mutants" / program};
  fs::create_directories(build.folder);
  std::vector<std::size_t> all(io_points.mutants.size());
  std::set<std::size_t> alone;
  for (std::size_t m = 0; m < all.size(); ++m) {
    all[m] = m;
    if (io_points.mutants[m].constant) alone.insert(m);
  }
  const auto schema = build.schema(all, alone);
  if (!schema) return;
  TaskFile io = task;
  io.input = "stdin";
  io.output = "stdout";
  Reach io_reach{.by_case = std::vector<std::optional<std::vector<bool>>>(cases.size())};
  std::vector<std::string> failed(cases.size());
  parallel_for(cases.size(), jobs, "tracing " + program, [&](std::size_t i) {
    std::map<std::string, std::string> files;
    const Outcome o = judge_on(ctx, io, solver, *schema, std::nullopt, cases[i], &files);
    if (o.status != "survived")
      failed[i] = o.verdict;
    else
      io_reach.by_case[i] = Reach::parse(files);
  });
  for (std::size_t i = 0; i < cases.size(); ++i)
    if (!failed[i].empty())
      throw std::runtime_error("the mutant schema of " + program + " without a mutant fails " +
                               "test " + cases[i].name + " (" + failed[i] + ")");
  parallel_for(unreached.size(), jobs, "judging mutants of " + program, [&](std::size_t i) {
    const std::size_t n = unreached[i];
    const auto found = by_id.find(points.mutants[n].id);
    if (found == by_id.end()) return;
    const std::size_t m = found->second;
    std::optional<fs::path> binary = alone.count(m) ? build.alone(m) : schema;
    if (!binary) return;
    std::optional<std::size_t> number;
    if (!alone.count(m)) number = m;
    Outcome o = judge_mutant(ctx, io, solver, *binary, number, cases, io_reach, rule);
    if (o.status == "survived") return;
    o.verdict += " (stdio)";
    outcomes[n] = o;
  });
}

// "ID reason" lines; '#' starts a comment line. A line without a reason, or an id listed
// twice, is refused with the file and line, before any mutant is built.
std::map<std::string, std::string> read_equivalent(const TaskFile& task) {
  std::map<std::string, std::string> out;
  const fs::path path = task.folder / "mutants.equivalent";
  const auto text = process::read_file(path.string());
  if (!text) return out;
  std::istringstream lines(*text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line.erase(0, start);
    const auto fail = [&](const std::string& why) {
      throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + why);
    };
    const auto space = line.find_first_of(" \t");
    const std::string id = line.substr(0, space);
    const auto reason = space == std::string::npos ? space : line.find_first_not_of(" \t", space);
    if (reason == std::string::npos) fail("mutant " + id + " is listed without a reason");
    if (!out.insert({id, line.substr(reason)}).second) fail("mutant " + id + " is listed twice");
  }
  return out;
}

// A survivor by its id, the form mutants.equivalent takes (a reason follows it there).
std::string survivor_line(const Point& m) {
  return m.id;
}

// ---------------------------------------------------------------------------------------------
// Hunting: random tests from the task's stress generator against a survivor.

struct HuntResult {
  std::vector<std::string> command;
  std::string verdict;
};

std::optional<HuntResult> hunt(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                               const fs::path& binary, std::optional<std::size_t> number,
                               double seconds) {
  const auto start = std::chrono::steady_clock::now();
  const SolverEntry& reference = *task.solver(task.reference);
  const std::string layout = task.default_layout();
  for (long size = 1, seed = 1;; ++size) {
    for (int k = 0; k < 4; ++k, ++seed) {
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
        return std::nullopt;
      std::vector<std::string> command = task.stress;
      for (auto& w : command)
        if (w == "SEED")
          w = std::to_string(seed);
        else if (w == "SIZE")
          w = std::to_string(size);
      std::string test;
      try {
        test = generate_test(ctx, command);
      } catch (const std::runtime_error&) {
        continue;  // a size the generator cannot honour
      }
      if (!validate_test(ctx, task, layout, test).empty()) continue;
      const auto ref = run_solver(ctx, task, reference.name,
                                  convert_layout(ctx, task, test, layout, reference.layout));
      if (!ref.finished()) continue;
      const Case c{"", convert_layout(ctx, task, test, layout, solver.layout), ref.answer};
      const Outcome o = judge_on(ctx, task, solver, binary, number, c);
      if (o.status != "survived") return HuntResult{command, o.verdict};
    }
  }
}

int next_test_number(const TaskFile& task) {
  int highest = 0;
  for (const auto& e : all_tests(task)) {
    try {
      highest = std::max(highest, std::stoi(e.test));
    } catch (const std::exception&) {
    }
  }
  return highest + 1;
}

std::string two_digits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// ---------------------------------------------------------------------------------------------

struct Target {
  const TaskFile* task;
  const SolverEntry* solver;
};

std::vector<Target> targets_of(const std::vector<TaskFile>& tasks,
                               const std::vector<std::string>& words) {
  std::vector<Target> out;
  for (const auto& t : tasks)
    if (words.empty()) out.push_back({&t, t.solver(t.reference)});
  for (const auto& w : words) {
    bool found = false;
    for (const auto& t : tasks) {
      if (t.name == w || t.folder.filename() == w) {
        out.push_back({&t, t.solver(t.reference)});
        found = true;
      } else if (const SolverEntry* s = t.solver(w)) {
        out.push_back({&t, s});
        found = true;
      }
    }
    if (!found) throw std::runtime_error("no task or solver named '" + w + "'");
  }
  for (const auto& t : out)
    if (!t.solver) throw std::runtime_error("task " + t.task->name + " has no reference solver");
  return out;
}

}  // namespace

int mutate_command(const Context& ctx, const std::vector<std::string>& words,
                   const MutateOptions& options, std::ostream& out) {
  const auto tasks = read_package(ctx.root);
  bool unlisted = false;
  const auto targets = targets_of(tasks, words);
  // Each task's list of equivalent mutants is read before minutes of work depend on it.
  std::map<const TaskFile*, std::map<std::string, std::string>> equivalents;
  for (const Target& target : targets)
    if (!equivalents.count(target.task))
      equivalents.emplace(target.task, read_equivalent(*target.task));
  write_whole(ctx.build / "mutants" / "package_mutant.hpp", schema_header());
  for (const Target& target : targets) {
    const TaskFile& task = *target.task;
    const SolverEntry& solver = *target.solver;
    const Points points = read_points(ctx, solver.name);
    std::vector<Case> cases = load_cases(ctx, task, solver, options.exported_only, options.jobs);
    const SlowRule rule{options.slow_factor, options.slow_floor};
    const Build build{ctx, points, ctx.build / "mutants" / solver.name};
    fs::create_directories(build.folder);

    // One schema for every mutant; the ones it cannot hold are built alone.
    std::vector<std::size_t> all(points.mutants.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    std::set<std::size_t> alone;
    for (std::size_t n = 0; n < all.size(); ++n)
      if (points.mutants[n].constant) alone.insert(n);
    const auto schema = build.schema(all, alone);
    if (!schema)
      for (const auto n : all) alone.insert(n);
    // The schema with no mutant chosen must be the solver itself; its runs tell which tests
    // reach each mutant's site.
    Reach reach{.by_case = std::vector<std::optional<std::vector<bool>>>(cases.size())};
    if (schema) {
      std::vector<std::string> failed(cases.size());
      parallel_for(cases.size(), options.jobs, "tracing " + solver.name, [&](std::size_t i) {
        std::map<std::string, std::string> files;
        const Outcome o = judge_on(ctx, task, solver, *schema, std::nullopt, cases[i], &files);
        if (o.status != "survived")
          failed[i] = o.verdict;
        else
          reach.by_case[i] = Reach::parse(files);
        if (o.status == "survived") cases[i].schema_seconds = o.seconds;
      });
      for (std::size_t i = 0; i < cases.size(); ++i)
        if (!failed[i].empty())
          throw std::runtime_error("the mutant schema of " + solver.name + " without a mutant " +
                                   "fails test " + cases[i].name + " (" + failed[i] + ")");
    }
    std::vector<std::optional<fs::path>> binaries(points.mutants.size());
    const std::vector<std::size_t> lone(alone.begin(), alone.end());
    parallel_for(lone.size(), options.jobs, "building mutants of " + solver.name,
                 [&](std::size_t i) { binaries[lone[i]] = build.alone(lone[i]); });
    for (std::size_t n = 0; n < points.mutants.size(); ++n)
      if (!alone.count(n)) binaries[n] = *schema;

    std::vector<Outcome> outcomes(points.mutants.size());
    parallel_for(points.mutants.size(), options.jobs, "judging mutants of " + solver.name,
                 [&](std::size_t n) {
                   if (!binaries[n]) {
                     outcomes[n] = {"not-built", "", ""};
                     return;
                   }
                   std::optional<std::size_t> number;
                   if (!alone.count(n)) number = n;
                   outcomes[n] =
                       judge_mutant(ctx, task, solver, *binaries[n], number, cases, reach, rule);
                 });

    if (schema)
      judge_standard_io_form(ctx, task, solver, points, cases, reach, rule, options.jobs, outcomes);

    const auto& equivalent = equivalents.at(&task);
    bool slow_listed = false;
    std::map<std::string, int> count;
    std::vector<std::size_t> survivors;
    for (std::size_t n = 0; n < outcomes.size(); ++n) {
      if (outcomes[n].status == "survived" && equivalent.count(points.mutants[n].id))
        outcomes[n].status = "equivalent";
      ++count[outcomes[n].status];
      if (outcomes[n].status == "survived") survivors.push_back(n);
    }
    const int detected = count["killed"] + count["out-of-time"] + count["slow"];
    const int judged = detected + count["survived"];
    std::ostringstream score;
    score.precision(1);
    score << std::fixed << (judged == 0 ? 100.0 : 100.0 * detected / judged);
    out << task.name << " (" << solver.name << ", " << cases.size()
        << (options.exported_only ? " exported" : "") << " tests): " << points.mutants.size()
        << " mutants, " << count["killed"] << " killed, " << count["out-of-time"]
        << " out of time, " << count["slow"] << " slow, " << count["survived"] << " survived, "
        << count["equivalent"] << " equivalent, " << count["not-built"] << " not built; score "
        << score.str() << "%\n";
    for (const std::size_t n : survivors)
      out << "  survived " << survivor_line(points.mutants[n]) << "\n";
    for (std::size_t n = 0; n < outcomes.size(); ++n)
      if (outcomes[n].status == "slow")
        out << "  slow " << survivor_line(points.mutants[n]) << ": " << outcomes[n].verdict
            << " the solver's CPU time on test " << outcomes[n].test << "\n";
    for (const auto& [id, reason] : equivalent) {
      const auto found = std::find_if(points.mutants.begin(), points.mutants.end(),
                                      [&](const Point& m) { return m.id == id; });
      if (found == points.mutants.end())
        out << "  listed as equivalent but no such mutant: " << id << "\n";
      else if (const auto& status =
                   outcomes[static_cast<std::size_t>(found - points.mutants.begin())].status;
               status == "slow") {
        // Right but slow is not equivalent: a judge with a tighter limit tells it apart.
        out << "  listed as equivalent but slow: " << id << "\n";
        slow_listed = true;
      } else if (status != "equivalent") {
        out << "  listed as equivalent but killed: " << id << "\n";
      }
    }
    unlisted = unlisted || !survivors.empty() || slow_listed;

    if (options.hunt_seconds > 0 && !survivors.empty()) {
      if (task.stress.empty()) {
        out << "  hunt: task " << task.name << " names no stress generator\n";
      } else {
        std::vector<std::optional<HuntResult>> found(survivors.size());
        parallel_for(survivors.size(), options.jobs, "hunting", [&](std::size_t i) {
          const std::size_t n = survivors[i];
          std::optional<std::size_t> number;
          if (!alone.count(n)) number = n;
          found[i] = hunt(ctx, task, solver, *binaries[n], number, options.hunt_seconds);
        });
        int next = next_test_number(task);
        for (std::size_t i = 0; i < survivors.size(); ++i) {
          out << "  hunt " << survivor_line(points.mutants[survivors[i]]) << ": ";
          if (!found[i]) {
            out << "no killing test in " << options.hunt_seconds << " s\n";
            continue;
          }
          std::string line = two_digits(next++);
          if (!task.layouts.empty()) line += " " + task.default_layout();
          for (const auto& w : found[i]->command) line += " " + w;
          out << found[i]->verdict << " on\n" << line << "\n";
        }
      }
    }

    std::string tsv = "# " + solver.name + "\t" + (options.exported_only ? "exported" : "all") +
                      " tests\t" + std::to_string(cases.size()) + "\n" +
                      "id\tfile\tline\tcolumn\tkind\told\tnew\tstatus\ttest\tverdict\n";
    for (std::size_t n = 0; n < outcomes.size(); ++n) {
      const Point& m = points.mutants[n];
      std::string old_text = m.old_text, new_text = m.new_text;
      std::replace(old_text.begin(), old_text.end(), '\t', ' ');
      tsv += m.id + "\t" + m.file + "\t" + std::to_string(m.line) + "\t" +
             std::to_string(m.column) + "\t" + m.kind + "\t" + old_text + "\t" + new_text + "\t" +
             outcomes[n].status + "\t" + outcomes[n].test + "\t" + outcomes[n].verdict + "\n";
    }
    write_whole(ctx.build / "mutants" / (task.name + ".tsv"), tsv);
  }
  return options.check && unlisted ? 1 : 0;
}
