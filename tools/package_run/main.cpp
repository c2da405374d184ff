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
//   export [TASK ...] [--out DIR] [--check]  each task's contest problems in the problem package
//        format, as folders and zips in DIR (default BUILD/export); --check: check each after
//   draw [--painter] [TASK ...]    the picture of every test, drawn by its task's drawing program
//        with the reference's answer, into BUILD/pictures/<task>/NN.svg, and the page that shows
//        them all, BUILD/pictures/index.html (--painter: the test painter's picture of every
//        test of the tasks with painter pictures, BUILD/pictures/<task>/NN.bmp)
//   limits [TASK ...] [--check]    per exported problem, each bound its validator checks, its
//        range and the smallest and largest value the exported tests reach (--check: exit 1
//        when a bound's end is reached by no test)
//   mutate [TASK|SOLVER ...] [--exported] [--hunt SECONDS] [--check]  mutants of the reference
//        (or the solver) judged on the tests: counts, score and survivors per task, also in
//        BUILD/mutants/<task>.tsv (--exported: the exported tests only; --hunt: random tests
//        against each survivor; --check: exit 1 when a survivor is not listed as equivalent)
//
// Every command takes --root DIR (the package, default "."), --bin DIR (the built programs,
// default the folder of package_run), --build DIR (default the parent of --bin), --jobs N and
// --time-scale X. A usage error exits 2 with one line on standard error.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/package_run/bundle.hpp"
#include "tools/package_run/commands.hpp"
#include "tools/package_run/export.hpp"
#include "tools/package_run/limits.hpp"
#include "tools/package_run/mutate.hpp"
#include "tools/package_run/pictures.hpp"
#include "tools/package_run/selection.hpp"
#include "tools/package_run/stress.hpp"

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

struct Options {
  fs::path root = ".", bin, build;
  int jobs = 2;
  double time_scale = 1;
  std::vector<std::string> words;
  std::string solver;
  bool check = false;
  bool painter = false;    // draw: the painter's BMP pictures
  bool stdio = false;      // bundle: the standard-I/O form
  std::string export_out;  // export: the folder (default BUILD/export)
  double seconds = 10;
  fs::path out = ".";
  bool exported = false;    // mutate: the exported tests only
  double hunt_seconds = 0;  // mutate: stress each survivor this long
};

Context context_of(const Options& o, const char* argv0) {
  Context ctx{
      .root = fs::absolute(o.root), .bin = o.bin, .build = o.build, .time_scale = o.time_scale};
  if (ctx.bin.empty()) ctx.bin = fs::absolute(argv0).parent_path();
  ctx.bin = fs::absolute(ctx.bin);
  ctx.build = ctx.build.empty() ? ctx.bin.parent_path() : fs::absolute(ctx.build);
  return ctx;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"The main job of the problem package: runs, judges and checks every task's solvers.",
               "package_run"};
  app.fallthrough();  // the common options may follow a command's own
  app.require_subcommand(1);
  app.add_option("--root", o.root, "the package's folder (default: the current folder)");
  app.add_option("--bin", o.bin, "where the built programs are (default: package_run's folder)");
  app.add_option("--build", o.build, "the build folder (default: the parent of --bin)");
  app.add_option("--jobs", o.jobs, "programs run at a time")
      ->check(job_count)
      ->capture_default_str();
  app.add_option("--time-scale", o.time_scale, "multiplies every time limit")
      ->check(positive_number);

  auto* run = app.add_subcommand(
      "run", "judge every solver on every test and compare with the expectations");
  run->add_flag("--check-generated,--check", o.check,
                "fail when a generated test differs from its recipe");
  run->add_option("words", o.words, "tasks or solvers (default: all)")->type_name("TASK|SOLVER");
  auto* generate =
      app.add_subcommand("generate", "rebuild the generated tests that differ from their recipe");
  generate->add_flag("--check,--check-generated", o.check,
                     "only name the stale tests; exit 1 when there is one");
  generate->add_option("words", o.words, "tasks (default: all)")->type_name("TASK");
  auto* validate = app.add_subcommand("validate", "run the validators over every test");
  validate->add_option("words", o.words, "tasks (default: all)")->type_name("TASK");
  auto* stress = app.add_subcommand("stress", "random tests against the reference until one fails");
  stress->add_option("solver", o.solver, "the solver to stress")->required()->type_name("SOLVER");
  stress->add_option("--seconds", o.seconds, "how long to search")
      ->check(positive_number)
      ->capture_default_str();
  stress->add_option("--out", o.out,
                     "the folder for SOLVER-failure.in (default: the current folder)");
  auto* bundle = app.add_subcommand("bundle", "the solver as one source file on standard output");
  bundle->add_option("solver", o.solver, "the solver")->required()->type_name("SOLVER");
  bundle->add_flag("--stdio", o.stdio,
                   "the form that reads standard input and writes standard output");
  auto* export_problems = app.add_subcommand(
      "export", "each task's contest problems in the problem package format, folders and zips");
  export_problems->add_option("words", o.words, "tasks (default: all)")->type_name("TASK");
  export_problems->add_option("--out", o.export_out, "the folder (default: BUILD/export)");
  export_problems->add_flag("--check", o.check, "check each problem from its exported files");
  auto* draw = app.add_subcommand(
      "draw", "draw every test and the page that shows them all into BUILD/pictures");
  draw->add_flag("--painter", o.painter, "the test painter's BMP pictures instead");
  draw->add_option("words", o.words, "tasks (default: all)")->type_name("TASK");

  auto* limits = app.add_subcommand(
      "limits", "the bounds each exported problem's validator checks, and which tests reach them");
  limits->add_option("words", o.words, "tasks (default: all)")->type_name("TASK");
  limits->add_flag("--check", o.check, "exit 1 when an end of a bound is reached by no test");
  auto* mutate = app.add_subcommand("mutate", "mutants of the reference judged on the tests");
  mutate->add_option("words", o.words, "tasks or solvers (default: every task's reference)")
      ->type_name("TASK|SOLVER");
  mutate->add_flag("--exported", o.exported, "only the tests the export ships");
  mutate
      ->add_option("--hunt", o.hunt_seconds,
                   "stress each survivor this many seconds for a test that kills it")
      ->check(positive_number);
  mutate->add_flag("--check", o.check, "exit 1 when a survivor is not listed as equivalent");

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
    const Context ctx = context_of(o, argv[0]);
    if (run->parsed()) return command_run(ctx, o.jobs, o.words, o.check);
    if (generate->parsed()) return command_generate(ctx, o.jobs, o.words, o.check);
    if (validate->parsed()) return command_validate(ctx, o.jobs, o.words);
    if (draw->parsed()) {
      std::vector<TaskFile> tasks;
      for (auto& s : select(read_package(ctx.root), o.words)) tasks.push_back(std::move(s.task));
      return draw_pictures(ctx, tasks, o.painter, o.jobs);
    }
    if (limits->parsed()) return limits_command(ctx, o.words, o.check, o.jobs, std::cout);
    if (mutate->parsed())
      return mutate_command(ctx, o.words,
                            {.exported_only = o.exported,
                             .hunt_seconds = o.hunt_seconds,
                             .check = o.check,
                             .jobs = o.jobs},
                            std::cout);
    if (export_problems->parsed())
      return export_command(ctx, o.words,
                            o.export_out.empty() ? ctx.build / "export"
                                                 : fs::absolute(o.export_out).lexically_normal(),
                            o.check, o.jobs, std::cout);
    const auto tasks = read_package(ctx.root);
    const TaskFile& task = task_of_solver(tasks, o.solver);
    if (bundle->parsed()) {
      std::cout << bundle_source(ctx, o.stdio ? stdio_program(ctx, task, o.solver) : o.solver);
      return 0;
    }
    return ::stress(ctx, task, o.solver, o.seconds, fs::absolute(o.out).lexically_normal());
  } catch (const std::exception& e) {
    std::cerr << "package_run: " << e.what() << "\n";
    return 2;
  }
}
