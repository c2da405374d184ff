// package_run COMMAND [--root DIR] [--bin DIR] [--build DIR] [--jobs N] [--time-scale X] ...
//
//   run [--check-generated] [TASK|SOLVER ...]  generate what is stale, validate every test, run
//        every solver on every test, judge each answer with the task's checker against the
//        reference answer; one table per task, then each solver against its expectation.
//        Exit 1 when a solver contradicts its expectation, a test is invalid or a check fails.
//   generate [--check] [TASK ...]  rebuild the generated tests that differ from their recipe
//        (--check: only report them, exit 1 when one is stale)
//   validate [TASK ...]            run the validators over every test; exit 1 when one fails
//   stress SOLVER [--seconds S] [--out DIR]  random tests against the reference until one is
//        judged other than accepted; saves it as DIR/SOLVER-failure.in; exit 1 when found
//   bundle SOLVER [--stdio]        the solver as one self-contained source file, to stdout
//        (--stdio: the form that reads standard input and writes standard output)
//   export [TASK ...] [--out DIR] [--check]  each task's contest problems in the problem package
//        format, as folders and zips in DIR (default BUILD/export); --check: check each after
//   draw                           draws every test of the tasks with pictures the way the test
//        painter does, headless, into BUILD/pictures/<task>/NN.bmp
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/package_run/bundle.hpp"
#include "tools/package_run/export.hpp"
#include "tools/test_painter/core/bmp.hpp"
#include "tools/test_painter/core/plot.hpp"
#include "tools/package_run/judging.hpp"
#include "tools/package_run/parallel.hpp"
#include "judging/recipe.hpp"
#include "tools/package_run/stress.hpp"
#include "judging/task_file.hpp"

namespace fs = std::filesystem;

namespace {

struct Options {
  Context ctx;
  int jobs = 2;
  std::string command;
  std::vector<std::string> words;  // what follows the command that is not an option
  bool check_only = false;
  double seconds = 10;
  fs::path out_dir = fs::current_path();
  bool out_given = false;
  bool stdio = false;
};

bool write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
  f.close();
  return static_cast<bool>(f);
}

std::string read_test(const fs::path& path) {
  const auto bytes = process::read_file(path.string());
  if (!bytes) throw std::runtime_error("cannot read " + path.string());
  return *bytes;
}

std::string relative(const Options& o, const fs::path& path) { return fs::relative(path, o.ctx.root).string(); }

// The tasks a list of TASK or SOLVER words selects, each with the solvers to show.
struct Selected {
  TaskFile task;
  std::vector<const SolverEntry*> solvers;
};

std::vector<Selected> select(const std::vector<TaskFile>& tasks, const std::vector<std::string>& words) {
  std::vector<Selected> chosen;
  std::set<std::string> matched;
  for (const auto& task : tasks) {
    const std::string folder = task.folder.filename().string();
    Selected s{task, {}};
    for (const auto& solver : s.task.solvers) {
      bool wanted = words.empty();
      for (const auto& w : words) {
        if (w == folder || w == task.name || w == solver.name || (w != solver.name && s.task.solver(w) && solver.name == task.reference)) wanted = true;
        if (w == folder || w == task.name || s.task.solver(w)) matched.insert(w);
      }
      if (wanted) s.solvers.push_back(&solver);
    }
    if (!s.solvers.empty()) chosen.push_back(std::move(s));
  }
  for (const auto& w : words)
    if (!matched.count(w)) throw std::runtime_error("no task or solver named '" + w + "'");
  // Pointers into the copies, not into `tasks`.
  for (auto& s : chosen)
    for (auto& p : s.solvers) p = s.task.solver(p->name);
  return chosen;
}

// Rebuilds (or, with check_only, lists) the generated tests whose bytes differ from what their
// recipe makes. Returns the number of stale tests.
int generate(const Options& o, const std::vector<Selected>& selected, bool check_only) {
  struct Job {
    const TaskFile* task;
    RecipeEntry entry;
  };
  std::vector<Job> jobs;
  for (const auto& s : selected)
    for (const auto& entry : read_recipe(s.task))
      if (!entry.manual()) jobs.push_back({&s.task, entry});
  std::vector<std::string> made(jobs.size());
  parallel_for(jobs.size(), o.jobs, "generating", [&](std::size_t i) { made[i] = generate_test(o.ctx, jobs[i].entry.command); });
  int stale = 0;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const fs::path path = test_path(*jobs[i].task, jobs[i].entry);
    if (process::read_file(path.string()) == made[i]) continue;
    ++stale;
    if (check_only) {
      std::cout << relative(o, path) << ": stale, its recipe makes other bytes\n";
    } else {
      fs::create_directories(path.parent_path());
      if (!write_file(path, made[i])) throw std::runtime_error("cannot write " + path.string());
      std::cout << "generated " << relative(o, path) << "\n";
    }
  }
  return stale;
}

struct Test {
  RecipeEntry entry;
  std::string text;
  std::string invalid;  // the validator's reason, empty when valid
};

std::vector<Test> load_and_validate(const Options& o, const TaskFile& task) {
  std::vector<Test> tests;
  for (const auto& entry : all_tests(task)) tests.push_back({entry, read_test(test_path(task, entry)), ""});
  parallel_for(tests.size(), o.jobs, "validating " + task.name,
               [&](std::size_t i) { tests[i].invalid = validate_test(o.ctx, task, tests[i].entry.layout, tests[i].text); });
  return tests;
}

struct Cell {
  Mark mark = Mark::not_run;
  double seconds = 0;
  std::string reason;
};

std::string cell_text(const Cell& c) {
  if (c.mark == Mark::not_run) return "--";
  std::ostringstream s;
  s << mark_code(c.mark) << ' ' << std::fixed << std::setprecision(2) << c.seconds;
  return s.str();
}

std::string join(const std::vector<std::string>& words, std::size_t most = 8) {
  std::string out;
  for (std::size_t i = 0; i < words.size() && i < most; ++i) out += (i ? " " : "") + words[i];
  if (words.size() > most) out += " ...";
  return out;
}

std::string outcomes_text(const std::set<Outcome>& outcomes) {
  std::vector<std::string> names;
  for (const auto o : outcomes) names.push_back(outcome_name(o));
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) out += (i ? " or " : "") + names[i];
  return out.empty() ? "(nothing)" : out;
}

// True when the results keep the expectation: "accepted" alone wants every test accepted; any
// other set wants at least one test failed, each failure of a kind in the set (plus
// "accepted", which allows none).
bool meets(const std::set<Outcome>& expected, const std::map<Outcome, std::vector<std::string>>& failures) {
  for (const auto& [outcome, tests] : failures)
    if (!expected.count(outcome)) return false;
  return !failures.empty() || expected.count(Outcome::accepted);
}

// Runs one task's table. Returns false when something contradicts an expectation or fails.
bool run_task(const Options& o, const Selected& s) {
  const TaskFile& task = s.task;
  const auto tests = load_and_validate(o, task);
  bool ok = true;
  for (const auto& t : tests)
    if (!t.invalid.empty()) {
      std::cout << "invalid test " << relative(o, test_path(task, t.entry)) << ": " << t.invalid << "\n";
      ok = false;
    }

  // The reference answers first: every other run is judged against them.
  const SolverEntry& reference = *task.solver(task.reference);
  std::vector<SolverRun> reference_runs(tests.size());
  std::vector<std::string> reference_inputs(tests.size());
  parallel_for(tests.size(), o.jobs, task.name + ": reference " + reference.name, [&](std::size_t i) {
    if (!tests[i].invalid.empty()) return;
    reference_inputs[i] = convert_layout(tests[i].text, tests[i].entry.layout, reference.layout);
    reference_runs[i] = run_solver(o.ctx, task, reference.name, reference_inputs[i]);
  });

  const std::size_t columns = s.solvers.size();
  std::vector<std::vector<Cell>> cells(tests.size(), std::vector<Cell>(columns));
  parallel_for(tests.size() * columns, o.jobs, task.name + ": solvers", [&](std::size_t job) {
    const std::size_t row = job / columns, column = job % columns;
    const SolverEntry& solver = *s.solvers[column];
    if (!tests[row].invalid.empty() || reference_runs[row].mark != Mark::ok) return;
    const std::string input = convert_layout(tests[row].text, tests[row].entry.layout, solver.layout);
    const SolverRun run = solver.name == reference.name ? reference_runs[row] : run_solver(o.ctx, task, solver.name, input);
    Cell& cell = cells[row][column];
    cell.seconds = run.seconds;
    cell.mark = run.mark;
    cell.reason = run.detail;
    if (run.mark != Mark::ok) return;
    const auto judged = check_answer(o.ctx, task, solver.layout, input, run.answer, reference_runs[row].answer);
    cell.mark = judged.mark;
    cell.reason = judged.reason;
  });

  // The table: a row per test, a column per solver.
  const std::string folder = task.folder.filename().string();
  std::cout << "\n" << (folder == task.name ? folder : folder + "/" + task.name) << ": " << tests.size()
            << " tests, time limit " << task.time_limit * o.ctx.time_scale << " s, reference " << reference.name
            << ", checker " << (task.checker.empty() ? "exact bytes" : task.checker) << "\n";
  std::vector<std::size_t> width(columns);
  std::size_t test_width = 4;
  for (const auto& t : tests) test_width = std::max(test_width, t.entry.test.size() + (t.entry.layout.empty() ? 0 : t.entry.layout.size() + 1));
  for (std::size_t c = 0; c < columns; ++c) {
    width[c] = std::max<std::size_t>(s.solvers[c]->name.size(), 7);
    for (const auto& row : cells) width[c] = std::max(width[c], cell_text(row[c]).size());
  }
  std::cout << std::left << std::setw(static_cast<int>(test_width)) << "test";
  for (std::size_t c = 0; c < columns; ++c) std::cout << "  " << std::setw(static_cast<int>(width[c])) << s.solvers[c]->name;
  std::cout << "\n";
  for (std::size_t r = 0; r < tests.size(); ++r) {
    const auto& e = tests[r].entry;
    std::cout << std::setw(static_cast<int>(test_width)) << (e.layout.empty() ? e.test : e.test + " " + e.layout);
    for (std::size_t c = 0; c < columns; ++c) std::cout << "  " << std::setw(static_cast<int>(width[c])) << cell_text(cells[r][c]);
    if (!tests[r].invalid.empty()) std::cout << "  invalid";
    else if (reference_runs[r].mark != Mark::ok)
      std::cout << "  reference " << mark_code(reference_runs[r].mark) << " " << reference_runs[r].detail;
    std::cout << "\n";
    if (tests[r].invalid.empty() && reference_runs[r].mark != Mark::ok) ok = false;
  }

  // Each solver against its expectation.
  std::size_t name_width = 0;
  for (const auto* solver : s.solvers) name_width = std::max(name_width, solver->name.size());
  for (std::size_t c = 0; c < columns; ++c) {
    const SolverEntry& solver = *s.solvers[c];
    std::map<Outcome, std::vector<std::string>> failures;
    std::vector<std::string> checker_failures;
    int judged = 0;
    for (std::size_t r = 0; r < tests.size(); ++r) {
      const Cell& cell = cells[r][c];
      if (cell.mark == Mark::checker_failure) checker_failures.push_back(tests[r].entry.test + " (" + cell.reason + ")");
      const auto outcome = outcome_of(cell.mark);
      if (!outcome) continue;
      ++judged;
      if (*outcome != Outcome::accepted) failures[*outcome].push_back(tests[r].entry.test);
    }
    std::string got;
    if (failures.empty()) got = "accepted on all " + std::to_string(judged) + " tests";
    for (const auto& [outcome, names] : failures)
      got += (got.empty() ? "" : "; ") + std::string(outcome_name(outcome)) + " on " + join(names);
    std::cout << "  " << std::setw(static_cast<int>(name_width)) << solver.name << "  ";
    if (solver.expected.empty()) {
      std::cout << got << "  (no expectation)\n";
    } else {
      const bool as_expected = meets(solver.expected, failures);
      std::cout << (as_expected ? "as expected" : "CONTRADICTS") << " (" << outcomes_text(solver.expected) << "): " << got << "\n";
      ok = ok && as_expected;
    }
    if (!checker_failures.empty()) {
      std::cout << "  " << std::string(name_width, ' ') << "  checker failed on " << join(checker_failures, 3) << "\n";
      ok = false;
    }
  }
  return ok;
}

int command_run(const Options& o) {
  const auto selected = select(read_task_files(o.ctx.root), o.words);
  const int stale = generate(o, selected, o.check_only);
  bool ok = stale == 0 || !o.check_only;
  for (const auto& s : selected) ok = run_task(o, s) && ok;
  std::cout << "\n" << (ok ? "package: every solver as expected" : "package: FAILED (see above)") << "\n";
  return ok ? 0 : 1;
}

int command_generate(const Options& o) {
  const auto selected = select(read_task_files(o.ctx.root), o.words);
  const int stale = generate(o, selected, o.check_only);
  if (stale == 0) std::cout << "every generated test is up to date\n";
  return o.check_only && stale > 0 ? 1 : 0;
}

int command_validate(const Options& o) {
  int bad = 0, total = 0;
  for (const auto& s : select(read_task_files(o.ctx.root), o.words)) {
    for (const auto& t : load_and_validate(o, s.task)) {
      ++total;
      if (t.invalid.empty()) continue;
      ++bad;
      std::cout << relative(o, test_path(s.task, t.entry)) << ": " << t.invalid << "\n";
    }
  }
  std::cout << total - bad << " of " << total << " tests valid\n";
  return bad == 0 ? 0 : 1;
}

// The painter's drawing of each test (the text of the test as if typed into its field) as a
// BMP file under the build folder, so the source tree stays clean.
int command_draw(const Options& o) {
  int drawn = 0, failed = 0;
  for (const auto& s : select(read_task_files(o.ctx.root), o.words)) {
    if (!s.task.pictures) continue;
    const fs::path folder = o.ctx.build / "pictures" / s.task.folder.filename();
    fs::create_directories(folder);
    for (const auto& entry : all_tests(s.task)) {
      painter::Canvas canvas;
      const auto outcome = painter::paint_test(canvas, read_test(test_path(s.task, entry)));
      if (outcome != painter::PaintOutcome::drawn) {
        std::cout << relative(o, test_path(s.task, entry)) << ": "
                  << (outcome == painter::PaintOutcome::flat_box ? "the box is flat" : "not eight numbers") << ", the picture is only cleared\n";
        ++failed;
      }
      if (!write_file(folder / (entry.test + ".bmp"), painter::bmp_bytes(canvas))) throw std::runtime_error("cannot write into " + folder.string());
      ++drawn;
    }
    std::cout << "drew " << s.task.name << " into " << folder.string() << "\n";
  }
  std::cout << drawn << " pictures, " << failed << " of them empty\n";
  return failed == 0 ? 0 : 1;
}

const TaskFile& task_of_solver(const std::vector<TaskFile>& tasks, const std::string& solver) {
  for (const auto& t : tasks)
    if (t.solver(solver)) return t;
  throw std::runtime_error("no task has a solver named '" + solver + "'");
}

Options parse(int argc, char** argv) {
  Options o;
  o.ctx.root = ".";
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto value = [&](std::size_t& i) {
    if (i + 1 >= args.size()) throw std::runtime_error(args[i] + " needs a value");
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--root") o.ctx.root = value(i);
    else if (a == "--bin") o.ctx.bin = value(i);
    else if (a == "--build") o.ctx.build = value(i);
    else if (a == "--jobs") o.jobs = std::max(1, std::stoi(value(i)));
    else if (a == "--time-scale") o.ctx.time_scale = std::stod(value(i));
    else if (a == "--seconds") o.seconds = std::stod(value(i));
    else if (a == "--out") o.out_dir = value(i), o.out_given = true;
    else if (a == "--stdio") o.stdio = true;
    else if (a == "--check" || a == "--check-generated") o.check_only = true;
    else if (a.starts_with("--")) throw std::runtime_error("unknown option " + a);
    else if (o.command.empty()) o.command = a;
    else o.words.push_back(a);
  }
  o.ctx.root = fs::absolute(o.ctx.root);
  o.ctx.self = fs::canonical("/proc/self/exe");
  if (o.ctx.bin.empty()) o.ctx.bin = fs::absolute(argv[0]).parent_path();
  o.ctx.bin = fs::absolute(o.ctx.bin);
  if (o.ctx.build.empty()) o.ctx.build = o.ctx.bin.parent_path();
  if (!(o.ctx.time_scale > 0)) throw std::runtime_error("--time-scale must be positive");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--exec-with-cpu-limit") return exec_with_cpu_limit(argc, argv);
  try {
    Options o = parse(argc, argv);
    if (o.command == "run") return command_run(o);
    if (o.command == "generate") return command_generate(o);
    if (o.command == "validate") return command_validate(o);
    if (o.command == "draw") return command_draw(o);
    if (o.command == "export")
      return export_command(o.ctx, o.words, o.out_given ? o.out_dir : o.ctx.build / "export", o.check_only, o.jobs, std::cout);
    if (o.command == "stress" || o.command == "bundle") {
      if (o.words.size() != 1) throw std::runtime_error(o.command + " takes one solver");
      const auto tasks = read_task_files(o.ctx.root);
      const TaskFile& task = task_of_solver(tasks, o.words[0]);
      if (o.command == "bundle") {
        std::cout << bundle_source(o.ctx, o.stdio ? stdio_program(o.ctx, task, o.words[0]) : o.words[0]);
        return 0;
      }
      return stress(o.ctx, task, o.words[0], o.seconds, o.out_dir);
    }
    std::cerr << "usage: package_run run|generate|validate|stress|bundle|export|draw [options] [words]\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "package_run: " << e.what() << "\n";
    return 2;
  }
}
