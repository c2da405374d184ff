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
//   new NAME [--stdio|--files IN OUT] [--checker C [TOL]]  a new task, tasks/NAME/, from the
//        skeleton in tools/package_run/commands/skeleton/: a small whole task every command passes,
//        its checker tokens, lines, yes-no, numbers TOL or custom (its own); exit 2 for a name that
//        is ill-formed or taken or a checker that is none of these (nothing written)
//   mutate [TASK|SOLVER ...] [--exported] [--hunt SECONDS] [--check] [--slow-factor K]
//        [--slow-floor S]  mutants of the reference (or the solver) judged on the tests: counts,
//        score and survivors per task, also in BUILD/mutants/<task>.tsv (--exported: the
//        exported tests only; --hunt: random tests against each survivor; --check: exit 1 when a
//        survivor is not listed as equivalent, or a slow mutant is; a right answer in at least K
//        (5) times the solver's CPU time, and at least S (0.05) seconds, is slow)
//
// Every command takes --root DIR (the package, default "."), --bin DIR (the built programs,
// default the folder of package_run), --build DIR (default the parent of --bin), --jobs N and
// --time-scale X, best given before the command, and --fresh (every run measured again, none
// taken from the cache of judged runs in BUILD/judged), anywhere (as ./package does), so that the
// command's own words are parsed alone. A usage error (an option without its value included, a word
// that names nothing, a task file, recipe or source of the package that cannot be read as asked,
// an output folder the export refuses: UsageError) exits 2 with one line "package_run: ..." that
// names it. A failure of the tool itself or of a program it needs (not built, broken, a file it
// cannot write: ToolFailure, and any other exception) exits 3 with one line "package_run: failed:
// ...". SIGINT and SIGTERM stop every program it runs and remove its temporary files and folders;
// the results it writes are replaced whole or not at all.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/failure.hpp"
#include "driver/interrupt.hpp"
#include "driver/process.hpp"
#include "tools/package_run/commands/bundle.hpp"
#include "tools/package_run/commands/generate.hpp"
#include "tools/package_run/commands/limits.hpp"
#include "tools/package_run/commands/new_task.hpp"
#include "tools/package_run/commands/option_values.hpp"
#include "tools/package_run/commands/run.hpp"
#include "tools/package_run/commands/stress.hpp"
#include "tools/package_run/commands/validate.hpp"
#include "tools/package_run/export/export.hpp"
#include "tools/package_run/mutate/mutate.hpp"
#include "tools/package_run/page/draw.hpp"

namespace fs = std::filesystem;

namespace {

// The options every command takes, as given.
struct Places {
  fs::path root = ".", bin, build;
  double time_scale = 1;
  int jobs = 2;
  bool fresh = false;
};

Context context_of(const Places& p, const char* argv0) {
  Context ctx{.root = fs::absolute(p.root),
              .bin = p.bin,
              .build = p.build,
              .time_scale = p.time_scale,
              .jobs = p.jobs,
              .fresh = p.fresh};
  if (ctx.bin.empty()) ctx.bin = fs::absolute(argv0).parent_path();
  ctx.bin = fs::absolute(ctx.bin);
  ctx.build = ctx.build.empty() ? ctx.bin.parent_path() : fs::absolute(ctx.build);
  return ctx;
}

// The options of the commands whose job takes them one by one.
struct ExportOptions {
  std::vector<std::string> words;  // tasks
  std::string out;                 // the folder (default BUILD/export)
  std::string form;                // "domjudge" or "kattis": the judge of the form
  bool check = false;
};

struct MutateCommandOptions {
  std::vector<std::string> words;  // tasks or solvers
  MutateOptions mutate;
};

struct NewOptions {
  std::string name;
  bool stdio = false;
  std::vector<std::string> files;    // IN OUT: the solvers read and write named files
  std::vector<std::string> checker;  // the checker's words: custom, or a standard rule
};

int export_job(const Context& ctx, const ExportOptions& o) {
  return export_command(
      ctx, o.words, o.out.empty() ? ctx.build / "export" : fs::absolute(o.out).lexically_normal(),
      o.form == "domjudge" ? ExportForm::domjudge
      : o.form == "kattis" ? ExportForm::kattis
                           : ExportForm::package,
      o.check, ctx.jobs, std::cout, std::cerr);
}

// A command: its name, what it does, and how it registers its own options (one struct of its
// own) with the parser; registering returns the job, bound to those options.
struct Command {
  const char* name;
  const char* about;
  std::function<std::function<int(const Context&)>(CLI::App&)> attach;
};

template <class O>
Command command(const char* name, const char* about, void (*options)(CLI::App&, O&),
                int (*job)(const Context&, const O&)) {
  return {name, about, [options, job](CLI::App& app) {
            auto o = std::make_shared<O>();
            options(app, *o);
            return std::function<int(const Context&)>(
                [o, job](const Context& ctx) { return job(ctx, *o); });
          }};
}

void add_words(CLI::App& c, std::vector<std::string>& words, const char* what, const char* type) {
  c.add_option("words", words, what)->type_name(type);
}

// Each command's options and words, registered with its parser; and the jobs that need more than
// the options.
void run_options(CLI::App& c, RunOptions& o) {
  c.add_flag("--check-generated,--check", o.check_generated,
             "fail when a generated test differs from its recipe");
  add_words(c, o.words, "tasks or solvers (default: all)", "TASK|SOLVER");
}

void generate_options(CLI::App& c, GenerateOptions& o) {
  c.add_flag("--check,--check-generated", o.check,
             "only name the stale tests; exit 1 when there is one");
  add_words(c, o.words, "tasks (default: all)", "TASK");
}

void validate_options(CLI::App& c, ValidateOptions& o) {
  add_words(c, o.words, "tasks (default: all)", "TASK");
}

void stress_options(CLI::App& c, StressOptions& o) {
  c.add_option("solver", o.solver, "the solver to stress")->required()->type_name("SOLVER");
  c.add_option("--seconds", o.seconds, "how long to search")
      ->check(positive_number)
      ->capture_default_str();
  c.add_option("--out", o.out, "the folder for SOLVER-failure.in (default: the current folder)")
      ->check(folder_name);
}

void bundle_options(CLI::App& c, BundleOptions& o) {
  c.add_option("solver", o.solver, "the solver")->required()->type_name("SOLVER");
  c.add_flag("--stdio", o.stdio, "the form that reads standard input and writes standard output");
}

void export_options(CLI::App& c, ExportOptions& o) {
  add_words(c, o.words, "tasks (default: all)", "TASK");
  c.add_option("--out", o.out, "the folder (default: BUILD/export)")->check(folder_name);
  c.add_flag("--check", o.check, "check each problem from its exported files");
  c.add_option("--for", o.form,
               "domjudge: as DOMjudge imports it (files at the zip's root, problem.pdf, "
               "validator_flags, NAME.desc); kattis: the legacy form Kattis installs")
      ->check(CLI::IsMember({"domjudge", "kattis"}));
}

void draw_options(CLI::App& c, DrawOptions& o) {
  c.add_flag("--painter", o.painter, "the test painter's BMP pictures instead");
  add_words(c, o.words, "tasks (default: all)", "TASK");
}

void limits_options(CLI::App& c, LimitsOptions& o) {
  add_words(c, o.words, "tasks (default: all)", "TASK");
  c.add_flag("--check", o.check, "exit 1 when an end of a bound is reached by no test");
}

int limits_job(const Context& ctx, const LimitsOptions& o) {
  return limits_command(ctx, o, std::cout);
}

void mutate_options(CLI::App& c, MutateCommandOptions& o) {
  add_words(c, o.words, "tasks or solvers (default: every task's reference)", "TASK|SOLVER");
  c.add_flag("--exported", o.mutate.exported_only, "only the tests the export ships");
  c.add_option("--hunt", o.mutate.hunt_seconds,
               "stress each survivor this many seconds for a test that kills it")
      ->check(positive_number);
  c.add_flag("--check", o.mutate.check, "exit 1 when a survivor is not listed as equivalent");
  c.add_option("--slow-factor", o.mutate.slow_factor,
               "a mutant this many times the solver's CPU time on a test is slow")
      ->check(positive_number)
      ->capture_default_str();
  c.add_option("--slow-floor", o.mutate.slow_floor,
               "seconds of CPU time below which no mutant is slow")
      ->check(positive_number)
      ->capture_default_str();
}

int mutate_job(const Context& ctx, const MutateCommandOptions& o) {
  MutateOptions options = o.mutate;
  options.jobs = ctx.jobs;
  return mutate_command(ctx, o.words, options, std::cout);
}

void new_task_options(CLI::App& c, NewOptions& o) {
  c.add_option("name", o.name, "the task's name: a lowercase letter, then letters, digits")
      ->required()
      ->type_name("NAME");
  auto* stdio = c.add_flag("--stdio", o.stdio,
                           "the solvers read standard input and write standard output "
                           "(the default)");
  auto* files = c.add_option("--files", o.files, "the solvers read IN and write OUT")
                    ->expected(2)
                    ->type_name("IN OUT");
  stdio->excludes(files);
  c.add_option("--checker", o.checker,
               "the task's checker: tokens (the default), lines, yes-no, numbers TOL, or "
               "custom (a checker of its own)")
      ->expected(1, 2)
      ->type_name("C [TOL]");
}

int new_task_job(const Context& ctx, const NewOptions& o) {
  return new_task_command(ctx, o.name, o.files, o.checker, std::cout, std::cerr);
}

const Command commands[] = {
    command<RunOptions>("run", "judge every solver on every test and compare with the expectations",
                        run_options, run_command),
    command<GenerateOptions>("generate",
                             "rebuild the generated tests that differ from their recipe",
                             generate_options, generate_command),
    command<ValidateOptions>(
        "validate", "run the validators over every test, the checkers over every checker test",
        validate_options, validate_command),
    command<StressOptions>("stress", "random tests against the reference until one fails",
                           stress_options, stress_command),
    command<BundleOptions>("bundle", "the solver as one source file on standard output",
                           bundle_options, bundle_command),
    command<ExportOptions>(
        "export", "each task's contest problems in the problem package format, folders and zips",
        export_options, export_job),
    command<DrawOptions>("draw",
                         "draw every test and the page that shows them all into BUILD/pictures",
                         draw_options, draw_command),
    command<LimitsOptions>(
        "limits", "the bounds each exported problem's validator checks, and which tests reach them",
        limits_options, limits_job),
    command<MutateCommandOptions>("mutate", "mutants of the reference judged on the tests",
                                  mutate_options, mutate_job),
    command<NewOptions>(
        "new", "a new task, tasks/NAME/, made whole from the skeleton: a small working example",
        new_task_options, new_task_job),
};

}  // namespace

int main(int argc, char** argv) {
  interrupt::install();
  process::catch_orphans();
  Places places;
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
  app.add_option("--jobs", places.jobs, "programs run at a time")
      ->check(job_count)
      ->capture_default_str();
  app.add_option("--time-scale", places.time_scale, "multiplies every time limit")
      ->check(positive_number);
  app.add_flag("--fresh", places.fresh,
               "measure every run again, taking none from the cache of judged runs");
  std::vector<std::pair<CLI::App*, std::function<int(const Context&)>>> parsers;
  for (const auto& command : commands) {
    CLI::App* parser = app.add_subcommand(command.name, command.about);
    parsers.emplace_back(parser, command.attach(*parser));
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "package_run: " << e.what() << " (see package_run --help)\n";
    return exit_usage;
  }

  try {
    const Context ctx = context_of(places, argv[0]);
    for (const auto& [parser, job] : parsers)
      if (parser->parsed()) return job(ctx);
    return exit_usage;
  } catch (const UsageError& e) {
    std::cerr << "package_run: " << e.what() << "\n";
    return exit_usage;
  } catch (const std::bad_alloc&) {
    std::cerr << "package_run: failed: out of memory\n";
    return exit_failure;
  } catch (const std::exception& e) {  // ToolFailure, and whatever else the tool did not foresee
    std::cerr << "package_run: failed: " << e.what() << "\n";
    return exit_failure;
  } catch (...) {
    std::cerr << "package_run: failed: an exception of no known kind\n";
    return exit_failure;
  }
}
