// package_run COMMAND [options] [words]: the main job of the package and its helpers.
//
//   run [--check-generated] [TASK|SOLVER ...]  generate what is stale, validate every test, run
//        every solver on every test, judge each answer with the task's checker against the
//        reference answer; one table per task, then each solver against its expectation.
//        Exit 1 when a solver contradicts its expectation, a test is invalid or a check fails.
//   generate [--check] [TASK ...]  rebuild the generated tests that differ from their recipe
//        (--check: only report them, exit 1 when one is stale)
//   validate [TASK ...]            run the validators over every test; exit 1 when one fails
//   stress SOLVER [--seconds S] [--out DIR]  random tests against the reference until one is
//        judged other than accepted; saves it as DIR/SOLVER-failure.in; exit 1 when found,
//        3 when found but not saved
//   bundle SOLVER [--stdio]        the solver as one self-contained source file, to stdout
//        (--stdio: the form that reads standard input and writes standard output)
//   export [TASK ...] [--out DIR] [--for domjudge|kattis] [--check]  each task's contest
//        problems in the problem package format, as folders, zips and statement PDFs in DIR
//        (default BUILD/export); --for domjudge: as DOMjudge imports them; --for kattis: the
//        legacy form, as Kattis installs it; --check: check each after by its form's rules
//   draw [--painter] [TASK ...]    the picture of every test, drawn by its task's drawing program
//        with the reference's answer, into BUILD/pictures/<task>/NN.svg, and the page that shows
//        them all, BUILD/pictures/index.html (--painter: the test painter's picture of every
//        test of the tasks with painter pictures, BUILD/pictures/<task>/NN.bmp)
//   limits [TASK ...] [--check]    per exported problem, each bound its validator checks, its
//        range and the smallest and largest value the exported tests reach (--check: exit 1
//        when a bound's end is reached by no test)
//   new NAME [--stdio|--files IN OUT]  a new task, tasks/NAME/, from the skeleton in
//        tools/package_run/skeleton/: a small whole task every command passes; exit 2 for a
//        name that is ill-formed or taken (nothing written)
//   mutate [TASK|SOLVER ...] [--exported] [--hunt SECONDS] [--check] [--slow-factor K]
//        [--slow-floor S]  mutants of the reference (or the solver) judged on the tests: counts,
//        score and survivors per task, also in BUILD/mutants/<task>.tsv (--exported: the
//        exported tests only; --hunt: random tests against each survivor; --check: exit 1 when a
//        survivor is not listed as equivalent, or a slow mutant is; a right answer in at least K
//        (5) times the solver's CPU time, and at least S (0.05) seconds, is slow)
//
// Every command takes --root DIR (the package, default "."), --bin DIR (the built programs,
// default the folder of package_run), --build DIR (default the parent of --bin), --jobs N and
// --time-scale X, best given before the command (as ./package does), so that the command's own
// words are parsed alone. A usage error, an option without its value included, exits 2 with one
// line on standard error that names it. SIGINT and SIGTERM stop every program it runs and
// remove its temporary files and folders; the results it writes are replaced whole or not at all.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/interrupt.hpp"
#include "driver/process.hpp"
#include "tools/package_run/bundle.hpp"
#include "tools/package_run/draw.hpp"
#include "tools/package_run/export.hpp"
#include "tools/package_run/generate.hpp"
#include "tools/package_run/limits.hpp"
#include "tools/package_run/mutate.hpp"
#include "tools/package_run/new_task.hpp"
#include "tools/package_run/run.hpp"
#include "tools/package_run/stress.hpp"
#include "tools/package_run/validate.hpp"

namespace fs = std::filesystem;

namespace {

// A positive, finite number such as "2" or "0.5"; CLI11 names the option before the message.
const CLI::Validator positive_number(
    [](std::string& text) -> std::string {
      char* end = nullptr;
      errno = 0;
      const double value = std::strtod(text.c_str(), &end);
      if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value) || value <= 0)
        return "must be a positive number, not '" + text + "'";
      return "";
    },
    "POSITIVE");

// A number of programs to run at a time.
const CLI::Validator job_count(
    [](std::string& text) -> std::string {
      char* end = nullptr;
      errno = 0;
      const long value = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || errno != 0 || value < 1 || value > 64)
        return "must be a whole number from 1 to 64, not '" + text + "'";
      return "";
    },
    "1..64");

// A folder's name, never an option the user meant as one ("--out --check" names no folder).
const CLI::Validator folder_name(
    [](std::string& text) -> std::string {
      if (text.empty()) return "must name a folder";
      if (text.starts_with("-")) return "needs a folder, not the option '" + text + "'";
      return "";
    },
    "DIR");

// The words that belong to the package's folders, as given.
struct Places {
  fs::path root = ".", bin, build;
  double time_scale = 1;
};

Context context_of(const Places& p, const char* argv0) {
  Context ctx{
      .root = fs::absolute(p.root), .bin = p.bin, .build = p.build, .time_scale = p.time_scale};
  if (ctx.bin.empty()) ctx.bin = fs::absolute(argv0).parent_path();
  ctx.bin = fs::absolute(ctx.bin);
  ctx.build = ctx.build.empty() ? ctx.bin.parent_path() : fs::absolute(ctx.build);
  return ctx;
}

int export_job(const Context& ctx, const Options& o) {
  return export_command(
      ctx, o.words,
      o.export_out.empty() ? ctx.build / "export" : fs::absolute(o.export_out).lexically_normal(),
      o.export_for == "domjudge" ? ExportForm::domjudge
      : o.export_for == "kattis" ? ExportForm::kattis
                                 : ExportForm::package,
      o.check, o.jobs, std::cout, std::cerr);
}

// A command: its name, what it does, its own options, and the job.
struct Command {
  const char* name;
  const char* about;
  std::function<void(CLI::App&, Options&)> options;
  std::function<int(const Context&, const Options&)> job;
};

const Command commands[] = {
    {"run", "judge every solver on every test and compare with the expectations",
     [](CLI::App& c, Options& o) {
       c.add_flag("--check-generated,--check", o.check,
                  "fail when a generated test differs from its recipe");
       c.add_option("words", o.words, "tasks or solvers (default: all)")->type_name("TASK|SOLVER");
     },
     run_command},
    {"generate", "rebuild the generated tests that differ from their recipe",
     [](CLI::App& c, Options& o) {
       c.add_flag("--check,--check-generated", o.check,
                  "only name the stale tests; exit 1 when there is one");
       c.add_option("words", o.words, "tasks (default: all)")->type_name("TASK");
     },
     generate_command},
    {"validate", "run the validators over every test",
     [](CLI::App& c, Options& o) {
       c.add_option("words", o.words, "tasks (default: all)")->type_name("TASK");
     },
     validate_command},
    {"stress", "random tests against the reference until one fails",
     [](CLI::App& c, Options& o) {
       c.add_option("solver", o.solver, "the solver to stress")->required()->type_name("SOLVER");
       c.add_option("--seconds", o.seconds, "how long to search")
           ->check(positive_number)
           ->capture_default_str();
       c.add_option("--out", o.out,
                    "the folder for SOLVER-failure.in (default: the current folder)")
           ->check(folder_name);
     },
     stress_command},
    {"bundle", "the solver as one source file on standard output",
     [](CLI::App& c, Options& o) {
       c.add_option("solver", o.solver, "the solver")->required()->type_name("SOLVER");
       c.add_flag("--stdio", o.stdio,
                  "the form that reads standard input and writes standard output");
     },
     bundle_command},
    {"export", "each task's contest problems in the problem package format, folders and zips",
     [](CLI::App& c, Options& o) {
       c.add_option("words", o.words, "tasks (default: all)")->type_name("TASK");
       c.add_option("--out", o.export_out, "the folder (default: BUILD/export)")
           ->check(folder_name);
       c.add_flag("--check", o.check, "check each problem from its exported files");
       c.add_option("--for", o.export_for,
                    "domjudge: as DOMjudge imports it (files at the zip's root, problem.pdf, "
                    "validator_flags, NAME.desc); kattis: the legacy form Kattis installs")
           ->check(CLI::IsMember({"domjudge", "kattis"}));
     },
     export_job},
    {"draw", "draw every test and the page that shows them all into BUILD/pictures",
     [](CLI::App& c, Options& o) {
       c.add_flag("--painter", o.painter, "the test painter's BMP pictures instead");
       c.add_option("words", o.words, "tasks (default: all)")->type_name("TASK");
     },
     draw_command},
    {"limits", "the bounds each exported problem's validator checks, and which tests reach them",
     [](CLI::App& c, Options& o) {
       c.add_option("words", o.words, "tasks (default: all)")->type_name("TASK");
       c.add_flag("--check", o.check, "exit 1 when an end of a bound is reached by no test");
     },
     [](const Context& ctx, const Options& o) {
       return limits_command(ctx, o.words, o.check, o.jobs, std::cout);
     }},
    {"mutate", "mutants of the reference judged on the tests",
     [](CLI::App& c, Options& o) {
       c.add_option("words", o.words, "tasks or solvers (default: every task's reference)")
           ->type_name("TASK|SOLVER");
       c.add_flag("--exported", o.exported, "only the tests the export ships");
       c.add_option("--hunt", o.hunt_seconds,
                    "stress each survivor this many seconds for a test that kills it")
           ->check(positive_number);
       c.add_flag("--check", o.check, "exit 1 when a survivor is not listed as equivalent");
       c.add_option("--slow-factor", o.slow_factor,
                    "a mutant this many times the solver's CPU time on a test is slow")
           ->check(positive_number)
           ->capture_default_str();
       c.add_option("--slow-floor", o.slow_floor,
                    "seconds of CPU time below which no mutant is slow")
           ->check(positive_number)
           ->capture_default_str();
     },
     [](const Context& ctx, const Options& o) {
       return mutate_command(ctx, o.words,
                             {.exported_only = o.exported,
                              .hunt_seconds = o.hunt_seconds,
                              .slow_factor = o.slow_factor,
                              .slow_floor = o.slow_floor,
                              .check = o.check,
                              .jobs = o.jobs},
                             std::cout);
     }},
    {"new", "a new task, tasks/NAME/, made whole from the skeleton: a small working example",
     [](CLI::App& c, Options& o) {
       c.add_option("name", o.solver, "the task's name: a lowercase letter, then letters, digits")
           ->required()
           ->type_name("NAME");
       auto* stdio = c.add_flag("--stdio", o.stdio,
                                "the solvers read standard input and write standard output "
                                "(the default)");
       auto* files = c.add_option("--files", o.words, "the solvers read IN and write OUT")
                         ->expected(2)
                         ->type_name("IN OUT");
       stdio->excludes(files);
     },
     [](const Context& ctx, const Options& o) {
       return new_task_command(ctx, o.solver, o.words, std::cout, std::cerr);
     }},
};

}  // namespace

int main(int argc, char** argv) {
  interrupt::install();
  process::catch_orphans();
  Places places;
  Options o;
  CLI::App app{"The main job of the problem package: runs, judges and checks every task's solvers.",
               "package_run"};
  app.fallthrough();  // the common options may follow a command's own
  app.require_subcommand(1);
  app.add_option("--root", places.root, "the package's folder (default: the current folder)")
      ->check(folder_name);
  app.add_option("--bin", places.bin,
                 "where the built programs are (default: package_run's folder)")
      ->check(folder_name);
  app.add_option("--build", places.build, "the build folder (default: the parent of --bin)")
      ->check(folder_name);
  app.add_option("--jobs", o.jobs, "programs run at a time")
      ->check(job_count)
      ->capture_default_str();
  app.add_option("--time-scale", places.time_scale, "multiplies every time limit")
      ->check(positive_number);
  std::vector<CLI::App*> parsers;
  for (const auto& command : commands) {
    parsers.push_back(app.add_subcommand(command.name, command.about));
    command.options(*parsers.back(), o);
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "package_run: " << e.what() << " (see package_run --help)\n";
    return 2;
  }

  try {
    const Context ctx = context_of(places, argv[0]);
    for (std::size_t i = 0; i < parsers.size(); ++i)
      if (parsers[i]->parsed()) return commands[i].job(ctx, o);
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "package_run: " << e.what() << "\n";
    return 2;
  }
}
