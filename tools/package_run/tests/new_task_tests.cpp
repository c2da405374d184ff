// ./package new in a scratch copy of the package: a new task for each choice of checker, all
// made in one copy and built together by the package's own CMake files (found by their folders),
// passes run, validate, limits --check, export --check (the three forms for the default checker
// and a custom one) and mutate --check as it stands; its checker tests are judged as their
// folders say by the package's checker and the judges' output validator; ill-formed and taken
// names and checkers that are no choice are refused with nothing written; a file off the
// project's format is named as a warning.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driver/files.hpp"
#include "driver/process.hpp"
#include "tools/package_run/commands/format_check.hpp"

namespace fs = std::filesystem;

namespace {

class NewTask : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "new-task-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    root = dir / "package";
    build = root / "build";
    fs::create_directories(root);
    // The package's sources, without its build folders.
    for (const auto& entry : fs::directory_iterator(PACKAGE_SOURCE_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("build") || name == ".git") continue;
      fs::copy(entry.path(), root / name, fs::copy_options::recursive);
    }
  }
  void TearDown() override { fs::remove_all(dir); }

  // With `bin` the programs of that folder (the package's own build) rather than the scratch
  // copy's.
  process::Result package_run(std::vector<std::string> words, fs::path bin = {}) const {
    if (bin.empty()) bin = build / "bin";
    words.insert(words.begin(),
                 {"--root", root.string(), "--bin", bin.string(), "--build", build.string()});
    return process::run(
        {.program = process::bin_path("package_run"), .args = words, .timeout_seconds = 600});
  }

  std::vector<std::string> task_folders() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root / "tasks")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Configures the scratch copy once and builds, in one call, the programs of the tasks; the
  // tasks in `custom`: their own checkers too.
  void build_tasks(const std::vector<std::string>& tasks,
                   const std::vector<std::string>& custom) const {
    const auto configured = process::run(
        {.program = "/usr/bin/cmake",
         .args = {"-S", root.string(), "-B", build.string(), "-G", "Ninja", "-DPACKAGE_WERROR=ON"},
         .timeout_seconds = 600});
    ASSERT_TRUE(configured.exited(0)) << configured.out << configured.err;
    std::vector<std::string> args = {"--build", build.string(), "-j2", "--target"};
    for (const auto& task : tasks) {
      for (const char* program : {"_sol", "_wrong", "_slow", "_validate", "_input_validator",
                                  "_gen", "_draw", "_w_last_left_out"})
        args.push_back(task + program);
    }
    for (const auto& task : custom)
      for (const char* program : {"_check", "_output_validator"}) args.push_back(task + program);
    const auto built =
        process::run({.program = "/usr/bin/cmake", .args = args, .timeout_seconds = 1200});
    ASSERT_TRUE(built.exited(0)) << built.out << built.err;
    // The standard checker's two mains and mutant_points (libclang) are the package's own,
    // unchanged by a new task.
    for (const char* own : {"standard_check", "standard_output_validator", "mutant_points"})
      fs::create_symlink(process::bin_path(own), build / "bin" / own);
  }

  // The number of files named *.in in a task's folder `sub`.
  std::size_t inputs_in(const std::string& task, const std::string& sub) const {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(root / "tasks" / task / sub))
      n += entry.path().extension() == ".in";
    return n;
  }

  // The command ("run", "export --for kattis --check", ...) passes on all the tasks at once, in
  // one process, with the lines that say so for each task.
  void expect_command_passes(const std::string& command,
                             const std::vector<std::string>& tasks) const {
    std::vector<std::string> words;
    std::istringstream split(command);
    for (std::string word; split >> word;) words.push_back(word);
    words.insert(words.begin() + 1, tasks.begin(), tasks.end());
    const auto r = package_run(words);
    SCOPED_TRACE(command + ":\n" + r.out + r.err);
    EXPECT_TRUE(r.exited(0));
    const auto says = [&](const std::string& line) {
      EXPECT_NE(("\n" + r.out).find("\n" + line), std::string::npos) << line;
    };
    if (words[0] == "validate") {
      // The counts are the tasks' together: a task left out makes them smaller.
      std::size_t tests = 0, checker_tests = 0;
      for (const auto& task : tasks) {
        tests += inputs_in(task, "data");
        checker_tests += inputs_in(task, "valid_output") + inputs_in(task, "invalid_output");
      }
      says(std::to_string(tests) + " of " + std::to_string(tests) + " tests valid\n");
      says(std::to_string(checker_tests) + " of " + std::to_string(checker_tests) +
           " checker tests judged as their folders say by every judge\n");
      return;
    }
    if (words[0] != "mutate")
      says(words[0] == "run"      ? "package: every solver as expected\n"
           : words[0] == "limits" ? "limits: every end of every bound is reached\n"
                                  : "export: every problem passes its check\n");
    for (const auto& task : tasks) {
      if (words[0] == "run") {
        says(task + ": ");
        for (const char* solver : {"_sol", "_wrong", "_slow", "_w_last_left_out"}) {
          const auto at = ("\n" + r.out).find("\n  " + task + solver + " ");
          ASSERT_NE(at, std::string::npos) << task << solver;
          const auto line = r.out.substr(at, r.out.find('\n', at) - at);
          EXPECT_NE(line.find(" as expected ("), std::string::npos) << line;
        }
      } else if (words[0] == "limits") {
        says(task + " (" + task + "_validate --limits on the exported tests)\n");
      } else if (words[0] == "mutate") {
        const auto at = ("\n" + r.out).find("\n" + task + " (" + task + "_sol, ");
        ASSERT_NE(at, std::string::npos) << task;
        const auto line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(line.find(" 0 survived"), std::string::npos) << line;
      } else {
        says("check " + task + ": passed\n");
      }
    }
  }

  // The checker tests of a task: T.in, T.ans, T.out in valid_output/ (accepted) and
  // invalid_output/ (rejected), each of the two folders holding some.
  struct CheckerTest {
    fs::path in, ans, out;
    bool valid;
  };
  std::vector<CheckerTest> checker_tests(const std::string& task) const {
    std::vector<CheckerTest> found;
    for (const bool valid : {true, false}) {
      const fs::path folder = root / "tasks" / task / (valid ? "valid_output" : "invalid_output");
      std::size_t here = 0;
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".in") continue;
        const fs::path stem = fs::path(entry.path()).replace_extension();
        found.push_back(
            {entry.path(), fs::path(stem).concat(".ans"), fs::path(stem).concat(".out"), valid});
        EXPECT_TRUE(fs::exists(found.back().ans)) << found.back().ans;
        EXPECT_TRUE(fs::exists(found.back().out)) << found.back().out;
        ++here;
      }
      EXPECT_GT(here, 0u) << folder;
    }
    return found;
  }

  // Every checker test judged as its folder says: by the package's checker (`checker`, its
  // words, then the three files: exit 0 or 1) and, where the problem has one, the judges' output
  // validator (`validator`, the three, its arguments: exit 42 or 43).
  void expect_checker_tests_judged(const std::string& task, const std::vector<std::string>& checker,
                                   const std::string& validator,
                                   const std::vector<std::string>& validator_args) const {
    for (const auto& t : checker_tests(task)) {
      const std::string why = t.out.string();
      std::vector<std::string> args(checker.begin() + 1, checker.end());
      args.insert(args.end(), {t.in.string(), t.out.string(), t.ans.string()});
      const auto checked = process::run({.program = checker[0], .args = args});
      EXPECT_TRUE(checked.exited(t.valid ? 0 : 1)) << why << ": " << checked.out << checked.err;
      if (validator.empty()) continue;
      std::vector<std::string> judge_args = {t.in.string(), t.ans.string(), "feedback/"};
      judge_args.insert(judge_args.end(), validator_args.begin(), validator_args.end());
      const auto judged = process::run({.program = validator,
                                        .args = judge_args,
                                        .files = {{"feedback/.keep", ""}},
                                        .stdin_data = *process::read_file(t.out.string())});
      EXPECT_TRUE(judged.exited(t.valid ? 42 : 43)) << why << ": " << judged.err;
    }
  }

  // Each checker test's answer is the reference's answer to its input, byte for byte.
  void expect_answers_are_the_references(const std::string& task) const {
    for (const auto& t : checker_tests(task)) {
      const auto r = process::run({.program = (build / "bin" / (task + "_sol")).string(),
                                   .stdin_data = *process::read_file(t.in.string())});
      EXPECT_TRUE(r.exited(0)) << t.in;
      EXPECT_EQ(r.out, *process::read_file(t.ans.string())) << t.ans;
    }
  }

  fs::path dir, root, build;
};

TEST_F(NewTask, RefusesIllFormedAndTakenNamesWritingNothing) {
  const auto before = task_folders();
  const struct {
    std::vector<std::string> words;
    const char* why;
  } cases[] = {
      {{"new", "Sum"}, "is not a lowercase letter"},
      {{"new", "1sum"}, "is not a lowercase letter"},
      {{"new", "../sum"}, "is not a lowercase letter"},
      {{"new", "su-m"}, "is not a lowercase letter"},
      {{"new", std::string(33, 's')}, "is not a lowercase letter"},
      {{"new", "pawns"}, "already exists"},
      {{"new", "pawnsfour"}, "already exports a problem pawnsfour"},
      {{"new", "star"}, "a program star_gen already exists"},
      {{"new", "sum", "--files", "sum.in", "../sum.out"}, "the file name '../sum.out'"},
      {{"new", "sum", "--files", "stdin", "sum.out"}, "the file name 'stdin'"},
      {{"new", "sum", "--files", "x", "x"}, "two names"},
      {{"new", "sum", "--checker", "exact"}, "unknown rule 'exact'"},
      {{"new", "sum", "--checker", "numbers"}, "numbers takes one tolerance"},
      {{"new", "sum", "--checker", "numbers", "1"}, "numbers takes one tolerance"},
      {{"new", "sum", "--checker", "lines", "2"}, "lines takes no value"},
      {{"new", "sum", "--checker", "custom", "2"}, "custom takes no value"},
  };
  for (const auto& c : cases) {
    const auto r = package_run(c.words);
    EXPECT_TRUE(r.exited(2)) << c.words[1] << ": " << r.out << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << c.words[1] << ": " << r.err;
  }
  EXPECT_EQ(task_folders(), before);
}

// The whole path an author takes, for each choice of checker: new, a build that finds the tasks
// by their folders, and every command of the main job on them. The tasks share one scratch copy,
// one configuration and one build, and each command runs once on all of them.
TEST_F(NewTask, MakesATaskForEachCheckerEveryCommandPasses) {
  // The default checker (tokens). The task is not named for the skeleton's problem (a sum), so
  // that a template naming a program "sum_..." rather than after the task fails the other tasks.
  const auto made = package_run({"new", "tally"});
  ASSERT_TRUE(made.exited(0)) << made.out << made.err;
  EXPECT_NE(made.out.find("./package export tally --check"), std::string::npos) << made.out;
  EXPECT_FALSE(fs::exists(root / "tasks/tally/tally_sol/stdio_main.cpp"));
  EXPECT_FALSE(fs::exists(root / "tasks/tally/check"));
  const auto again = package_run({"new", "tally"});
  EXPECT_TRUE(again.exited(2)) << again.out << again.err;
  // The big generated test is remade, not committed.
  EXPECT_FALSE(fs::exists(root / "tasks/tally/data/09.in"));
  const auto ignored =
      process::read_file((root / "tasks/tally/data/.gitignore").string()).value_or("");
  EXPECT_NE(ignored.find("\n09.in\n"), std::string::npos) << ignored;

  // A checker of the task's own: the core, both mains, the output validator named in
  // `programs`, and the checker tests that tell a checker too lax or too strict.
  const auto own = package_run({"new", "own", "--checker", "custom"});
  ASSERT_TRUE(own.exited(0)) << own.out << own.err;
  EXPECT_NE(own.out.find("checker own_check (check/)"), std::string::npos) << own.out;
  const auto own_task = process::read_file((root / "tasks/own/own.task").string()).value_or("");
  EXPECT_NE(own_task.find("\nchecker own_check\n"), std::string::npos) << own_task;
  const auto own_programs =
      process::read_file((root / "tasks/own/export/own/programs").string()).value_or("");
  EXPECT_NE(own_programs.find("\noutput_validator own_output_validator\n"), std::string::npos)
      << own_programs;

  // Each named checker: its task file line, and the judges' programs lines where their default
  // comparison does not suit.
  const struct {
    std::string task;
    std::vector<std::string> rule;
    std::string programs_lines;
  } named[] = {
      {"namedlines",
       {"lines"},
       "\noutput_validator standard_output_validator\noutput_validator_args lines\n"},
      {"namedyesno", {"yes-no"}, ""},
      {"namednumbers",
       {"numbers", "1e-6"},
       "\noutput_validator standard_output_validator\noutput_validator_args numbers 1e-6\n"},
  };
  for (const auto& n : named) {
    SCOPED_TRACE(n.task);
    std::vector<std::string> words = {"new", n.task, "--checker"};
    words.insert(words.end(), n.rule.begin(), n.rule.end());
    const auto r = package_run(words);
    ASSERT_TRUE(r.exited(0)) << r.out << r.err;
    std::string line = "checker";
    for (const auto& word : n.rule) line += " " + word;
    const auto task =
        process::read_file((root / "tasks" / n.task / (n.task + ".task")).string()).value_or("");
    EXPECT_NE(task.find("\n" + line + "\n"), std::string::npos) << task;
    const auto programs =
        process::read_file((root / "tasks" / n.task / "export" / n.task / "programs").string())
            .value_or("");
    EXPECT_NE(programs.find(n.programs_lines), std::string::npos) << programs;
    EXPECT_EQ(programs.find("output_validator") != std::string::npos,
              n.programs_lines.find("output_validator") != std::string::npos)
        << programs;
  }

  const std::vector<std::string> every = {"tally", "own", "namedlines", "namedyesno",
                                          "namednumbers"};
  ASSERT_NO_FATAL_FAILURE(build_tasks(every, {"own"}));
  for (const char* command :
       {"run", "validate", "limits --check", "mutate --exported --check", "export --check"})
    expect_command_passes(command, every);
  // The judges' own forms, for a task judged by the standard checker and one by its own.
  for (const char* command : {"export --for domjudge --check", "export --for kattis --check"})
    expect_command_passes(command, {"tally", "own"});

  for (const auto& task : every) {
    SCOPED_TRACE(task);
    EXPECT_TRUE(fs::exists(root / "tasks" / task / "data/09.in"));
    expect_answers_are_the_references(task);
  }
  expect_checker_tests_judged("tally", {(build / "bin/standard_check").string(), "tokens"}, "", {});
  expect_checker_tests_judged("own", {(build / "bin/own_check").string()},
                              (build / "bin/own_output_validator").string(), {});
  for (const auto& n : named) {
    SCOPED_TRACE(n.task);
    std::vector<std::string> checker = {(build / "bin/standard_check").string()};
    checker.insert(checker.end(), n.rule.begin(), n.rule.end());
    expect_checker_tests_judged(
        n.task, checker,
        n.programs_lines.empty() ? "" : (build / "bin/standard_output_validator").string(), n.rule);
  }
}

// The checker tests of every named checker, tolerances at the edges included, judged by the
// package's standard checker and its judges' main as their folders say, without a build of
// the task.
TEST_F(NewTask, WritesCheckerTestsEachNamedCheckerJudgesRight) {
  const std::vector<std::vector<std::string>> rules = {
      {"tokens"},       {"lines"},          {"yes-no"},           {"numbers", "1e-6"},
      {"numbers", "0"}, {"numbers", "0.5"}, {"numbers", "1e-300"}};
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const std::string name = "named" + std::to_string(i);
    std::vector<std::string> words = {"new", name, "--checker"};
    words.insert(words.end(), rules[i].begin(), rules[i].end());
    const auto made = package_run(words);
    ASSERT_TRUE(made.exited(0)) << made.out << made.err;
    std::vector<std::string> checker = {process::bin_path("standard_check")};
    checker.insert(checker.end(), rules[i].begin(), rules[i].end());
    expect_checker_tests_judged(name, checker, process::bin_path("standard_output_validator"),
                                rules[i]);
  }
}

// A C++ file off the project's format is named by new's closing message and by validate, as a
// warning: neither fails for it.
TEST_F(NewTask, NamesTheFilesThatFailTheFormatCheck) {
  if (clang_format_program().empty()) GTEST_SKIP() << "clang-format is not installed";
  const auto clean = package_run({"new", "tidy"});
  ASSERT_TRUE(clean.exited(0)) << clean.out << clean.err;
  EXPECT_EQ(clean.out.find("format check"), std::string::npos) << clean.out;

  files::write_whole(root / "tasks/triangle/untidy.hpp", "int   untidy ;\n");
  const auto made = package_run({"new", "sum"});
  ASSERT_TRUE(made.exited(0)) << made.out << made.err;
  const std::string warning =
      "warning: 1 C++ file fails the format check ./package test runs first";
  EXPECT_NE(made.out.find(warning), std::string::npos) << made.out;
  EXPECT_NE(made.out.find(" tasks/triangle/untidy.hpp\n"), std::string::npos) << made.out;
  const auto validated =
      package_run({"validate", "triangle"}, fs::path(process::bin_path("tri_sol_a")).parent_path());
  EXPECT_TRUE(validated.exited(0)) << validated.out << validated.err;
  EXPECT_NE(validated.err.find(warning), std::string::npos) << validated.err;
  EXPECT_NE(validated.err.find(" tasks/triangle/untidy.hpp\n"), std::string::npos) << validated.err;

  // The files found formatted are kept in the build folder and not asked again; a file named is
  // named again, and one changed since it was found formatted is asked again.
  EXPECT_TRUE(fs::is_regular_file(build / "format-checked"));
  files::write_whole(root / "tasks/triangle/untidy.hpp", "int tidy;\n");
  files::write_whole(root / "tasks/triangle/later.hpp", "int later;\n");
  const auto validate_names = [&](const std::string& what) {
    const auto r = package_run({"validate", "triangle"},
                               fs::path(process::bin_path("tri_sol_a")).parent_path());
    EXPECT_TRUE(r.exited(0)) << r.out << r.err;
    return what.empty()
               ? r.err.find("format check") == std::string::npos
               : r.err.find("warning: 1 C++ file fails the format check") != std::string::npos &&
                     r.err.find(" " + what + "\n") != std::string::npos;
  };
  EXPECT_TRUE(validate_names(""));
  files::write_whole(root / "tasks/triangle/later.hpp", "int   later ;\n");
  EXPECT_TRUE(validate_names("tasks/triangle/later.hpp"));
  EXPECT_TRUE(validate_names("tasks/triangle/later.hpp"));
}

}  // namespace
