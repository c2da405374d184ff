// package_run on a small package of shell scripts: every option value is checked, and each
// command that writes files writes only its own, whole, never through a symlink, keeps what a
// partial command did not redo, says at each test what went wrong, and leaves nothing behind
// when it is interrupted. The scripts make stress deterministic: the solver "bad" fails on every
// seed divisible by 5, so the search fails first at seed 5 (size 2) and shrinking finds seed 10
// at size 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <sstream>
#include <thread>

#include "driver/failure.hpp"
#include "driver/process.hpp"
#include "tools/package_run/engine/judged_cache.hpp"
#include "tools/package_run/export/export.hpp"
#include "tools/package_run/page/draw.hpp"

namespace fs = std::filesystem;

namespace {

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "package_run_cli.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // The runs' folders lie under it (TMPDIR): the unprivileged user a root driver runs
    // solvers as must pass through it.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    write("tasks/t/t.task",
          "time-limit 5\nstress gen SEED SIZE\nvalidator val\nreference ref\nsolver ref "
          "accepted\nsolver bad wrong-answer\nsolver also accepted\n");
    write("tasks/t/data/01.in", "1 1\n");
    write("tasks/t/data/02.in", "5 1\n");
    script("gen", "echo \"$1 $2\"");
    script("ref", "cat");
    script("bad",
           "read seed size; if [ $((seed % 5)) -eq 0 ]; then echo wrong; else echo \"$seed "
           "$size\"; fi");
    // A test that starts with "slow" keeps "also" and the drawing program waiting; each says
    // its pid in the file $MARK first.
    script("also",
           "read x; case \"$x\" in slow*) echo $$ > \"$MARK\"; exec sleep 30;; esac; "
           "echo \"$x\"");
    script("val",
           "input=$(cat); [ \"$1\" = --lax ] && exit 0; case \"$input\" in *bad*) echo \"has a "
           "bad word\"; exit 1;; esac; exit 0");
    script("drawer",
           "case \"$(cat \"$1\")\" in *crash*) echo 'cannot draw this' >&2; exit 3;; slow*) echo "
           "$$ > \"$MARK\"; exec sleep 30;; esac; echo \"<svg>$(cat \"$1\")</svg>\"");
    fs::create_directories(root_ / "out");
    fs::create_directories(root_ / "clash/bad-failure.in");
    write("a_file", "");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  void write(const std::string& name, const std::string& bytes) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  void script(const std::string& name, const std::string& body) {
    write("bin/" + name, "#!/bin/sh\n" + body + "\n");
    fs::permissions(root_ / "bin" / name, fs::perms::owner_all);
  }
  // The common options first, as ./package gives them, then the command's words: the package
  // in root_, unless the words name another root.
  std::vector<std::string> command(const std::vector<std::string>& words) {
    std::vector<std::string> args{"--bin", (root_ / "bin").string(), "--build", root_.string()};
    if (std::find(words.begin(), words.end(), "--root") == words.end())
      args.insert(args.end(), {"--root", root_.string()});
    args.insert(args.end(), words.begin(), words.end());
    return args;
  }
  process::Result package_run(const std::vector<std::string>& words) {
    return process::run({.program = process::bin_path("package_run"),
                         .args = command(words),
                         .timeout_seconds = 120});
  }
  std::string read(const std::string& name) {
    return process::read_file((root_ / name).string()).value_or("(none)");
  }

  fs::path root_;
};

TEST_F(CommandLine, BadValuesAndPlacesAreUsageErrorsThatNameThem) {
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string err;  // a part of the one line on standard error
  } rows[] = {
      {{"stress", "bad", "--seconds", "0"}, 2, "--seconds: must be a positive number, not '0'"},
      {{"stress", "bad", "--seconds", "-1"}, 2, "--seconds: must be a positive number, not '-1'"},
      {{"stress", "bad", "--seconds", "nan"}, 2, "--seconds: must be a positive number, not 'nan'"},
      {{"stress", "bad", "--seconds", "abc"}, 2, "--seconds: must be a positive number, not 'abc'"},
      {{"stress", "bad", "--seconds", "inf"}, 2, "--seconds: must be a positive number, not 'inf'"},
      {{"run", "--jobs", "x"}, 2, "--jobs: must be a whole number from 1 to 64, not 'x'"},
      {{"run", "--jobs", "0"}, 2, "--jobs: must be a whole number from 1 to 64, not '0'"},
      {{"run", "--jobs", "2.5"}, 2, "--jobs: must be a whole number from 1 to 64, not '2.5'"},
      {{"run", "--time-scale", "fast"}, 2, "--time-scale: must be a positive number, not 'fast'"},
      {{"stress"}, 2, "solver is required"},
      {{"stress", "bad", "extra"}, 2, "extra"},
      {{"run", "--unknown"}, 2, "--unknown"},
      {{}, 2, "A subcommand is required"},
      {{"run", "--root", "/"}, 2, "/ is not the package folder (it has no tasks/ folder)"},
      // An option left without its value at the end is named, whatever the caller adds before.
      {{"stress", "bad", "--seconds"}, 2, "--seconds"},
      {{"export", "t", "--out"}, 2, "--out"},
      {{"run", "--jobs"}, 2, "--jobs"},
      {{"export", "t", "--out", "--check"}, 2, "--out: needs a folder, not the option '--check'"},
      {{"stress", "bad", "--out", "--seconds", "1"}, 2, "--out: needs a folder, not the option"},
  };
  for (const auto& row : rows) {
    const auto r = package_run(row.args);
    std::string line;
    for (const auto& a : row.args) line += a + " ";
    EXPECT_TRUE(r.exited(row.exit_code)) << line << "exit " << r.exit_code << ": " << r.err;
    EXPECT_NE(r.err.find(row.err), std::string::npos) << line << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << line << r.err;
    EXPECT_EQ(r.out, "") << line;
  }
}

// A task file is read whole before any work: a name that is a path, a key given twice, two
// solvers or problems of one name, and a malformed list of equivalent mutants are each one
// error naming the file and line, and nothing is run or written.
TEST_F(CommandLine, TaskFilesAreCheckedWholeBeforeAnyWork) {
  const std::string uuid = "0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60";
  const struct {
    std::string lines;    // after "reference ref\nsolver ref accepted\n"
    std::string recipe;   // tests.recipe; empty: none
    std::string other;    // a second task file, tasks/t/u.task; empty: none
    std::string command;  // run, export or mutate
    std::string err;      // after "<file>:<line>: "
  } rows[] = {
      {"input ../x.in\n", "", "", "run", "t.task:3: 'input' names '../x.in', which holds a '/'"},
      {"output /tmp/x\n", "", "", "run", "t.task:3: 'output' names '/tmp/x', which holds a '/'"},
      {"input ..\n", "", "", "run", "t.task:3: 'input' names '..', which is not a file name"},
      {"output .\n", "", "", "run", "t.task:3: 'output' names '.', which is not a file name"},
      {"checker ../../bin/sh\n", "", "", "run", "t.task:3: 'checker' names '../../bin/sh'"},
      {"validator a/val\n", "", "", "run", "t.task:3: 'validator' names 'a/val'"},
      {"lax-validator ../val --lax\n", "", "", "run", "t.task:3: 'lax-validator' names '../val'"},
      {"stress ../gen SEED SIZE\n", "", "", "run", "t.task:3: 'stress' names '../gen'"},
      {"draw /bin/drawer\n", "", "", "run", "t.task:3: 'draw' names '/bin/drawer'"},
      {"convert ..\n", "", "", "run", "t.task:3: 'convert' names '..'"},
      {"solver ../ref\n", "", "", "run", "t.task:3: 'solver' names '../ref'"},
      {"solvers also x/y\n", "", "", "run", "t.task:3: 'solver' names 'x/y'"},
      {"recipe tests.recipe\n", "01 manual\n../02 manual\n", "", "run",
       "tests.recipe:2: test name '../02' is not a file name"},
      {"recipe tests.recipe\n", ".. manual\n", "", "run",
       "tests.recipe:1: test name '..' is not a file name"},
      {"recipe tests.recipe\n", "01 ../bin/gen 1 1\n", "", "run",
       "tests.recipe:1: test 01: generator '../bin/gen' is not a program's file name"},
      {"validator val\ncolour blue\n", "", "", "run", "t.task:4: unknown key 'colour'"},
      {"validator val\nvalidator other\n", "", "", "run",
       "t.task:4: 'validator' is given twice (first on line 3)"},
      {"solver also\nsolver ref\n", "", "", "run", "t.task:4: solver ref is listed twice"},
      {"export p " + uuid + "\nexport p " + uuid + "\n", "", "", "export",
       "t.task:4: problem p is exported twice (first on line 3)"},
      {"export p " + uuid + "\n", "", "solver ref\nexport p " + uuid + "\n", "export",
       "u.task:2: problem p is exported twice (first at " + (root_ / "tasks/t/t.task").string() +
           ":3)"},
  };
  for (const auto& row : rows) {
    fs::remove_all(root_ / "tasks");
    write("tasks/t/t.task", "reference ref\nsolver ref accepted\n" + row.lines);
    write("tasks/t/data/01.in", "1 1\n");
    if (!row.recipe.empty()) write("tasks/t/tests.recipe", row.recipe);
    if (!row.other.empty()) write("tasks/t/u.task", row.other);
    std::vector<std::string> words{row.command};
    if (row.command == "export")
      words.insert(words.end(), {"--out", (root_ / "exported").string()});
    const auto r = package_run(words);
    EXPECT_TRUE(r.exited(2)) << row.lines << "exit " << r.exit_code << r.out << r.err;
    EXPECT_NE(r.err.find(root_.string() + "/tasks/t/" + row.err), std::string::npos)
        << row.lines << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << row.lines << r.err;
    EXPECT_FALSE(fs::exists(root_ / "results")) << row.lines << "a run was recorded";
    EXPECT_FALSE(fs::exists(root_ / "exported")) << row.lines << "an export folder was made";
  }
}

// mutate reads the task's list of equivalent mutants ("ID reason" lines) before it builds or
// runs anything: a line with no reason, blank or not, or an id listed twice is refused there.
TEST_F(CommandLine, MutateRefusesAMalformedEquivalentListBeforeAnyWork) {
  const std::string id = "bin/ref.cpp:main:a{+}b:+->-";
  const struct {
    std::string list, err;
  } rows[] = {
      {"# comment\n" + id + " \n", ":2: mutant " + id + " is listed without a reason"},
      {id + "\t\r\n", ":1: mutant " + id + " is listed without a reason"},
      {id + "\n", ":1: mutant " + id + " is listed without a reason"},
      {"\n  " + id + " why\n" + id + " again\n", ":3: mutant " + id + " is listed twice"},
  };
  for (const auto& row : rows) {
    write("tasks/t/mutants.equivalent", row.list);
    const auto r = package_run({"mutate", "t"});
    EXPECT_TRUE(r.exited(2)) << row.list << "exit " << r.exit_code << r.out << r.err;
    EXPECT_EQ(r.err,
              "package_run: " + (root_ / "tasks/t/mutants.equivalent").string() + row.err + "\n")
        << row.list;
    EXPECT_FALSE(fs::exists(root_ / "mutants")) << row.list << "mutate started its work";
  }
}

// The export's guard compares folders, not the text of paths; a failed export leaves no folder.
TEST_F(CommandLine, ExportRefusesThePackagesFoldersByWhatTheyAreAndLeavesNothingOnFailure) {
  write("tasks/t/t.task",
        read("tasks/t/t.task") + "export t 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60\n");  // no sources
  // A second path to the package, where the system lets this user make one.
  std::string pattern = (fs::temp_directory_path() / "package_run_mount.XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path mount = pattern;
  const auto unshare =
      process::run({.program = "/usr/bin/unshare",
                    .args = {"--mount", "--map-root-user", "sh", "-c", "mount --bind \"$0\" \"$1\"",
                             root_.string(), mount.string()}});
  const bool can_mount = unshare.exited(0);
  const struct {
    std::string what;
    std::string stray_file;  // a manifest that strayed there, or a file in DIR's place; empty: none
    bool through_mount;      // the package reached through a bind mount
    fs::path out;            // under root_, or under the mount
    std::string err;
  } rows[] = {
      {"a stray manifest in tasks/", "tasks/.export-manifest", false, "tasks/x",
       "tasks is one of the package's own folders"},
      {"a stray manifest that lists the folder", "tasks/t/.export-manifest", false, "tasks/t/x",
       "tasks is one of the package's own folders"},
      {"tasks/ through a bind mount", "", true, "tasks/x",
       "tasks is one of the package's own folders"},
      {"the package through a bind mount", "", true, "", "it holds the package's sources"},
      {"a fresh folder, and the export fails", "", false, "fresh/deeper",
       "cannot read " + (root_ / "tasks/t/export/t/programs").string()},
      {"a file in the build folder", "build/plain", false, "build/plain",
       "build/plain: it is not a folder"},
  };
  for (const auto& row : rows) {
    if (row.through_mount && !can_mount) {
      std::cerr << "skipped (no bind mount: " << unshare.err << "): " << row.what << "\n";
      continue;
    }
    if (!row.stray_file.empty()) write(row.stray_file, "x\n");
    const fs::path out = (row.through_mount ? mount : root_) / row.out;
    // The mount is made only in a mount namespace of the run's own, gone when it ends.
    std::vector<std::string> args = {"--mount",
                                     "--map-root-user",
                                     "sh",
                                     "-c",
                                     "mount --bind \"$0\" \"$1\" && shift && exec \"$@\"",
                                     root_.string(),
                                     mount.string(),
                                     process::bin_path("package_run")};
    if (!row.through_mount) args = {};
    // A build folder of its own, so that the package's folders are not the build's.
    auto words = command({"export", "t", "--out", out.string()});
    *(std::find(words.begin(), words.end(), "--build") + 1) = (root_ / "build").string();
    args.insert(args.end(), words.begin(), words.end());
    const auto r = process::run(
        {.program = row.through_mount ? "/usr/bin/unshare" : process::bin_path("package_run"),
         .args = args,
         .timeout_seconds = 120});
    EXPECT_TRUE(r.exited(2)) << row.what << ": exit " << r.exit_code << r.out << r.err;
    EXPECT_NE(r.err.find(row.err), std::string::npos) << row.what << ": " << r.err;
    EXPECT_FALSE(fs::exists(root_ / "tasks/x")) << row.what;
    EXPECT_FALSE(fs::exists(root_ / "tasks/t/x")) << row.what;
    EXPECT_FALSE(fs::exists(root_ / "fresh")) << row.what << ": an empty folder is left";
    if (!row.stray_file.empty()) fs::remove(root_ / row.stray_file);
  }
  fs::remove(mount);  // an empty folder: the mounts were the runs' own
}

// The exit code tells a fault in what was asked (2) from a failure of the tool or of a program
// it needs (3), and what standard error says tells them apart too: "package_run: failed: ..."
// for the tool's failure only. One row per kind of fault, each set up on the fixture package.
TEST_F(CommandLine, UsageErrorsExitTwoAndFailuresOfTheToolThree) {
  const std::string task = read("tasks/t/t.task");
  // The solver "bad" reads a second layout, which the task's converter makes.
  const auto two_layouts = [&](const std::string& converter) {
    write("tasks/t/t.task", "layouts a b\nconvert conv\n" +
                                std::regex_replace(task, std::regex("solver bad wrong-answer"),
                                                   "solver bad wrong-answer b"));
    script("conv", converter);
  };
  const struct {
    std::string what;
    std::vector<std::string> words;
    std::function<void()> setup;  // on the fixture as SetUp left it
    int exit_code;
    std::string err, err_end;  // standard error starts with err, ends with err_end
    long lines = 1;            // of standard error
  } rows[] = {
      {"a word that names nothing",
       {"run", "nothing"},
       [] {},
       2,
       "package_run: no task or solver named 'nothing'",
       ""},
      {"a solver is no task to export",
       {"export", "bad", "--out", "x"},
       [] {},
       2,
       "package_run: no task named 'bad'",
       ""},
      {"the recipe the task file names is missing",
       {"run"},
       [&] { write("tasks/t/t.task", task + "recipe missing.recipe\n"); },
       2,
       "package_run: cannot read the recipe " + (root_ / "tasks/t/missing.recipe").string(),
       ""},
      {"the generator is not built",
       {"stress", "bad", "--seconds", "5"},
       [&] { fs::remove(root_ / "bin/gen"); },
       3,
       "package_run: failed: program gen is not built (no " + (root_ / "bin/gen").string() + ")",
       ""},
      {"the generator breaks",
       {"stress", "bad", "--seconds", "5"},
       [&] { script("gen", "echo why >&2; exit 9"); },
       3,
       // Stress tries several seeds at once; whichever fails first is named.
       "package_run: failed: generator 'gen ",
       " 1' failed (exit 9): why"},
      {"the converter breaks",
       {"stress", "bad", "--seconds", "5"},
       [&] { two_layouts("echo broken >&2; exit 5"); },
       3,
       "package_run: failed: conv a b failed (exit 5): broken",
       ""},
      {"the reference breaks on a random test, which is shown",
       {"stress", "bad", "--seconds", "5"},
       [&] { script("ref", "exit 4"); },
       3,
       "package_run: failed: the reference ref fails (RE) on:\n",
       " 1",
       2},
      {"a folder stands where the results file goes",
       {"run"},
       [&] { fs::create_directories(root_ / "results/t.tsv"); },
       3,
       "package_run: failed: cannot write " + (root_ / "results/t.tsv").string() + ": ",
       ""},
      // An exception neither kind names: the tool's own fault all the same.
      {"a file stands where the results folder goes",
       {"run"},
       [&] { write("results", "x\n"); },
       3,
       "package_run: failed: filesystem error: ",
       (root_ / "results").string() + "]"},
  };
  for (const auto& row : rows) {
    write("tasks/t/t.task", task);
    script("gen", "echo \"$1 $2\"");
    script("ref", "cat");
    fs::remove_all(root_ / "results");
    row.setup();
    const auto r = package_run(row.words);
    EXPECT_TRUE(r.exited(row.exit_code)) << row.what << ": exit " << r.exit_code << r.err;
    EXPECT_TRUE(r.err.starts_with(row.err)) << row.what << ": " << r.err;
    EXPECT_TRUE(r.err.ends_with(row.err_end + "\n")) << row.what << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), row.lines) << row.what << ": " << r.err;
  }
}

// A program the tool needs that breaks is the tool's failure, whichever command needs it: the
// reference that writes an exported problem's answers, the finder of mutation points.
TEST_F(CommandLine, AProgramTheCommandNeedsThatBreaksExitsThree) {
  write("tasks/t/t.task",
        read("tasks/t/t.task") + "export t 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60\n");
  write("tasks/t/export/t/programs", "input_validator ival\n");
  script("ival", "exit 42");
  const struct {
    std::string what, program, body;
    std::vector<std::string> words;
    std::string err;
  } rows[] = {
      {"the exported problem's reference fails",
       "ref",
       "echo broken >&2; exit 4",
       {"export", "t", "--out", (root_ / "fresh").string()},
       "package_run: failed: the reference ref fails on test 0"},
      {"the finder of mutation points fails",
       "mutant_points",
       "echo 'cannot parse ref' >&2; exit 1",
       {"mutate", "t"},
       "package_run: failed: mutant_points ref failed: cannot parse ref\n"},
  };
  for (const auto& row : rows) {
    script(row.program, row.body);
    auto words = command(row.words);
    // A build folder of its own, so that the package's folders are not the build's.
    *(std::find(words.begin(), words.end(), "--build") + 1) = (root_ / "build").string();
    const auto r = process::run(
        {.program = process::bin_path("package_run"), .args = words, .timeout_seconds = 120});
    EXPECT_TRUE(r.exited(3)) << row.what << ": exit " << r.exit_code << r.out << r.err;
    EXPECT_TRUE(r.err.starts_with(row.err)) << row.what << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << row.what << ": " << r.err;
  }
  EXPECT_FALSE(fs::exists(root_ / "fresh")) << "an export that failed leaves no folder";
}

// A zip that unzip cannot unpack stops the export's check as the tool's failure (exit 3 from
// main), not as a finding of the problem's.
TEST_F(CommandLine, AFailingUnzipStopsTheCheckAsTheToolsFailure) {
  write("problem/problem.yaml", "name: x\n");
  write("problem.zip", "not a zip\n");
  std::ostringstream report;
  try {
    check_exported_problem(root_ / "problem", ExportCheckOptions{}, report);
    ADD_FAILURE() << "the check went on: " << report.str();
  } catch (const ToolFailure& e) {
    EXPECT_TRUE(
        std::string(e.what()).starts_with("unzip failed on " + (root_ / "problem.zip").string()))
        << e.what();
  }
}

TEST(PackageScript, FuzzSecondsMustBePositive) {
  // Checked before anything is installed or built.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"--seconds", "0"}, "package: --seconds must be a positive number, not '0'\n"},
      {{"--seconds", "-5"}, "package: --seconds must be a positive number, not '-5'\n"},
      {{"--seconds", "nan"}, "package: --seconds must be a positive number, not 'nan'\n"},
      {{"fuzz_pawns", "--seconds", "abc"},
       "package: --seconds must be a positive number, not 'abc'\n"},
      {{"--seconds"}, "package: --seconds needs a value\n"},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args{PACKAGE_SOURCE_DIR "/package", "fuzz"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const auto r = process::run({.program = "/bin/bash", .args = args, .timeout_seconds = 60});
    EXPECT_TRUE(r.exited(2)) << row.err << "exit " << r.exit_code << r.err;
    EXPECT_EQ(r.err, row.err);
  }
}

TEST_F(CommandLine, StressShrinksSavesAndNeverClaimsAFileItDidNotWrite) {
  const std::string found =
      "stress: bad fails after 8 random tests (first found by 'gen 5 2', then shrunk to "
      "'gen 10 1'): WA line 1: expected '10 1', found 'wrong'\n10 1\n";
  // A symlink where the file goes is replaced; the file it points to stays as it was.
  write("outside", "keep\n");
  fs::create_symlink(root_ / "outside", root_ / "out/bad-failure.in");
  const auto saved = package_run({"stress", "bad", "--out", (root_ / "out").string()});
  EXPECT_TRUE(saved.exited(1)) << saved.out << saved.err;
  EXPECT_EQ(saved.out, found + "saved as " + (root_ / "out/bad-failure.in").string() + "\n");
  EXPECT_EQ(read("out/bad-failure.in"), "10 1\n");
  EXPECT_FALSE(fs::is_symlink(root_ / "out/bad-failure.in"));
  EXPECT_EQ(read("outside"), "keep\n");

  const struct {
    std::string what, out;
  } unwritable[] = {
      {"a folder stands where the file goes", "clash"},
      {"the folder does not exist", "missing"},
      {"a file stands where the folder goes", "a_file"},
  };
  for (const auto& row : unwritable) {
    const auto r = package_run({"stress", "bad", "--out", (root_ / row.out).string()});
    EXPECT_TRUE(r.exited(3)) << row.what << ": exit " << r.exit_code << r.err;
    EXPECT_TRUE(r.out.starts_with(found)) << row.what << ": the test is printed: " << r.out;
    EXPECT_EQ(r.out.find("saved as"), std::string::npos) << row.what << ": " << r.out;
    EXPECT_NE(r.out.find("the failing test is not saved: cannot write " +
                         (root_ / row.out / "bad-failure.in").string()),
              std::string::npos)
        << row.what << ": " << r.out;
  }
  if (geteuid() != 0) {  // permissions do not stop the superuser
    fs::permissions(root_ / "out", fs::perms::owner_read | fs::perms::owner_exec);
    fs::remove(root_ / "out/bad-failure.in");
    const auto r = package_run({"stress", "bad", "--out", (root_ / "out").string()});
    EXPECT_TRUE(r.exited(3)) << "a folder without write permission: " << r.out;
    EXPECT_EQ(r.out.find("saved as"), std::string::npos) << r.out;
    fs::permissions(root_ / "out", fs::perms::owner_all);
  }
}

TEST_F(CommandLine, RunRecordsItsVerdictsAndAPartialRunKeepsTheOthers) {
  const auto r = package_run({"run"});
  EXPECT_TRUE(r.exited(0)) << r.out << r.err;
  EXPECT_NE(r.out.find("  bad   as expected (wrong-answer): wrong-answer on 02\n"),
            std::string::npos)
      << r.out;
  // Each cell holds the verdict, the run's CPU seconds and its peak memory.
  const std::string first = read("results/t.tsv");
  const std::string cell = "[0-9]+\\.[0-9]{2} [0-9]+M";
  EXPECT_TRUE(std::regex_match(
      first, std::regex("test\tref\tbad\talso\n01\tOK " + cell + "\tOK " + cell + "\tOK " + cell +
                        "\n02\tOK " + cell + "\tWA " + cell + "\tOK " + cell + "\n")))
      << first;

  // The record through a symlink, with verdicts of another time and a solver the task dropped.
  write("outside", "test\tref\tbad\talso\tgone\n01\tOK\tRE\tTL\tOK\n");
  fs::remove(root_ / "results/t.tsv");
  fs::create_symlink(root_ / "outside", root_ / "results/t.tsv");
  write("tasks/t/data/03.in", "3 1\n");
  const struct {
    std::vector<std::string> words;
    std::string table;
  } rows[] = {
      // bad (and the reference) run again; also's column is kept, "--" where it has none.
      {{"run", "bad"}, "test\tref\tbad\talso\n01\tOK\tOK\tTL\n02\tOK\tWA\t--\n03\tOK\tOK\t--\n"},
      {{"run", "also"}, "test\tref\tbad\talso\n01\tOK\tOK\tOK\n02\tOK\tWA\tOK\n03\tOK\tOK\tOK\n"},
  };
  for (const auto& row : rows) {
    const auto partial = package_run(row.words);
    EXPECT_TRUE(partial.exited(0)) << row.words.back() << partial.out << partial.err;
    // A cell read from the older file keeps its verdict alone.
    EXPECT_EQ(std::regex_replace(read("results/t.tsv"), std::regex("( [0-9.]+)? [0-9]+M"), ""),
              row.table)
        << row.words.back();
  }
  EXPECT_FALSE(fs::is_symlink(root_ / "results/t.tsv"));
  EXPECT_EQ(read("outside"), "test\tref\tbad\talso\tgone\n01\tOK\tRE\tTL\tOK\n");
}

// The outcomes of judged runs are kept in BUILD/judged: a run with nothing changed measures
// nothing and prints the same, a changed solver alone runs again, an entry cut short is measured
// again and written whole, and --fresh measures every run again.
TEST_F(CommandLine, RunTakesWhatNothingChangedFromTheCacheOfJudgedRuns) {
  const auto counts = [](const process::Result& r) {
    std::smatch m;
    const std::regex line(
        "package_run: ([0-9]+) outcomes taken from the cache of judged runs "
        "\\(.*judged\\), ([0-9]+) measured \\(--fresh measures them all again\\)\n");
    EXPECT_TRUE(r.exited(0)) << r.out << r.err;
    if (!std::regex_search(r.err, m, line)) {
      ADD_FAILURE() << r.err;
      return std::pair<long, long>(-1, -1);
    }
    return std::pair(std::stol(m[1]), std::stol(m[2]));
  };
  const auto untimed = [](const std::string& text) {
    return std::regex_replace(text, std::regex("[0-9]+\\.[0-9]{2}"), "T");
  };
  const auto first = package_run({"run"});
  const std::string results = read("results/t.tsv");
  const auto [taken, measured] = counts(first);
  const long all = taken + measured;
  EXPECT_GE(measured, 8) << "two tests: validated, the reference, three solvers";
  const auto again = package_run({"run"});
  EXPECT_EQ(counts(again), std::pair(all, 0L));
  EXPECT_EQ(untimed(again.out), untimed(first.out));
  EXPECT_EQ(read("results/t.tsv"), results) << "the kept CPU times and memory, as measured";

  // An entry cut short is not trusted: its run is measured again and the entry written whole.
  std::vector<fs::path> entries;
  for (const auto& e : fs::recursive_directory_iterator(root_ / "judged"))
    if (e.is_regular_file()) entries.push_back(e.path());
  ASSERT_FALSE(entries.empty());
  fs::resize_file(entries.front(), fs::file_size(entries.front()) / 2);
  EXPECT_EQ(counts(package_run({"run"})), std::pair(all - 1, 1L));
  for (const auto& entry : entries) {
    const std::string digest = entry.parent_path().filename().string() + entry.filename().string();
    EXPECT_TRUE(judged::parse_entry(read(fs::relative(entry, root_).string()), digest)) << entry;
  }

  // Another program of the same behaviour: its two runs, and only they, are measured.
  std::ofstream(root_ / "bin/bad", std::ios::app) << "# changed\n";
  EXPECT_EQ(counts(package_run({"run"})), std::pair(all - 2, 2L));

  const auto fresh = package_run({"run", "--fresh"});
  EXPECT_EQ(counts(fresh), std::pair(0L, all));
  EXPECT_EQ(untimed(fresh.out), untimed(first.out));
}

// Every solver's run is contained and limited, and judged by what it went past: memory (ML),
// output (RE); a child that left its session, links left in the folder and a program that
// cannot run harm nothing; a test that is a FIFO is an invalid test, never waited on. The memory
// limit is twice the output limit: the page cache of a flood's 256 MiB of output is charged to
// its group, and on a busy disk it may not be written back before that would reach the limit.
TEST_F(CommandLine, RunAndStressJudgeEveryLimitAndHarmNothing) {
  fs::create_directories(root_ / "readonly");
  fs::permissions(root_ / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
  write("tasks/c/c.task",
        "time-limit 5\nmemory-limit 512\nstress gen SEED SIZE\nreference ref\nsolver ref "
        "accepted\nsolver hog memory-limit\nsolver flood crashed\nsolver forker accepted\n"
        "solver linker accepted\nsolver noexec crashed\n");
  write("tasks/c/data/01.in", "1 1\n");
  ASSERT_EQ(mkfifo((root_ / "tasks/c/data/02.in").c_str(), 0644), 0);
  script("hog", "head -c 671088640 /dev/zero | sort -S 800M > /dev/null; cat");
  script("flood", "yes");
  script("forker", "setsid sleep 4247.9 & cat");
  script("linker", "ln -s " + (root_ / "readonly").string() + " link; cat");
  write("bin/noexec", "#!/bin/sh\ncat\n");  // without the right to run it

  const auto r = package_run({"run", "c"});
  EXPECT_TRUE(r.exited(1)) << "the FIFO is an invalid test: " << r.out << r.err;
  const struct {
    std::string shown;
  } rows[] = {
      {"invalid test tasks/c/data/02.in: cannot read the test: a FIFO, not a regular file\n"},
      {"  hog     as expected (memory-limit): memory-limit on 01\n"},
      {"  flood   as expected (crashed): crashed on 01\n"},
      {"  forker  as expected (accepted): accepted on all 1 tests\n"},
      {"  linker  as expected (accepted): accepted on all 1 tests\n"},
      {"  noexec  as expected (crashed): crashed on 01\n"},
  };
  for (const auto& row : rows) EXPECT_NE(r.out.find(row.shown), std::string::npos) << row.shown;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("01 +OK [0-9.]+ [0-9]+M +ML [0-9.]+ [0-9]+M")))
      << r.out;
  EXPECT_EQ(fs::status(root_ / "readonly").permissions() & fs::perms::owner_all,
            fs::perms::owner_read | fs::perms::owner_exec);
  for (const auto& entry : fs::directory_iterator("/proc"))
    EXPECT_NE(process::read_file(entry.path().string() + "/cmdline").value_or(""),
              std::string("sleep\0004247.9\0", 13))
        << "a child that left its session outlives the run";

  const struct {
    std::string solver, said;
  } stressed[] = {
      {"hog", "): ML "},
      {"flood", "RE output past "},
      {"noexec", "RE cannot run " + (root_ / "bin/noexec").string() + ": Permission denied"},
  };
  for (const auto& row : stressed) {
    const auto found = package_run({"stress", row.solver, "--seconds", "30"});
    EXPECT_TRUE(found.exited(1)) << row.solver << found.out << found.err;
    EXPECT_NE(found.out.find(row.said), std::string::npos) << row.solver << found.out;
  }
  fs::permissions(root_ / "readonly", fs::perms::owner_all);
}

// Two tasks in one folder, d and one whose name is a script link, with tests whose names need
// encoding, an invalid test, a test only the lax validator accepts, one the drawing program
// cannot draw, one whose picture's name is too long and one whose file is missing.
TEST_F(CommandLine, DrawShowsEveryTestOrWhyNotAndWritesOnlyItsOwn) {
  const std::string task = "draw drawer\nvalidator val\nreference ref\nsolver ref accepted\n";
  write("tasks/d/d.task", task + "lax-validator val --lax\nrecipe tests.recipe\n");
  write("tasks/d/tests.recipe", "03 manual\nu unexported manual\n");
  const std::string long_name(252, 'n');
  for (const std::string name : {"01", "a#b", "c?d", "e%41f", "\xff", "crash", long_name.c_str()})
    write("tasks/d/data/" + name + ".in", name == "crash" ? "crash\n" : "1 1\n");
  write("tasks/d/data/bad.in", "bad\n");
  write("tasks/d/data/u.in", "bad but pinned\n");
  write("tasks/d/javascript:x(1).task", task + "tests other\n");
  write("tasks/d/other/01.in", "2 2\n");
  // What an earlier draw left, and a page that is a symlink to a file of someone else's.
  write("pictures/d/stale.svg", "<svg/>");
  write("outside", "keep\n");
  fs::create_symlink(root_ / "outside", root_ / "pictures/index.html");

  const auto r = package_run({"draw"});
  EXPECT_TRUE(r.exited(1)) << r.out << r.err;
  const std::string page = read("pictures/index.html");
  EXPECT_FALSE(fs::is_symlink(root_ / "pictures/index.html"));
  EXPECT_EQ(read("outside"), "keep\n");
  EXPECT_FALSE(fs::exists(root_ / "pictures/d/stale.svg")) << "the task's folder is replaced whole";
  const struct {
    std::string test, id, shown;  // shown: the picture's link, or what is said instead
  } rows[] = {
      {"01", "d-01", "href=\"d/01.svg\""},
      {"a#b", "d-a_23b", "href=\"d/a%23b.svg\""},
      {"c?d", "d-c_3Fd", "href=\"d/c%3Fd.svg\""},
      {"e%41f", "d-e_2541f", "href=\"d/e%2541f.svg\""},
      {"\xff", "d-_FF", "href=\"d/%FF.svg\""},
      {"u", "d-u", "href=\"d/u.svg\""},
      {"bad", "d-bad", ">invalid: has a bad word<"},
      {"crash", "d-crash", ">not drawn: drawer failed (exit code 3): cannot draw this<"},
      {"03", "d-03", ">not drawn: cannot read "},
      {long_name, "d-" + long_name, "File name too long"},
  };
  for (const auto& row : rows) {
    const auto start = page.find("<figure class=\"test\" id=\"" + row.id + "\">");
    ASSERT_NE(start, std::string::npos) << row.id << "\n" << page;
    const std::string figure = page.substr(start, page.find("</figure>", start) - start);
    EXPECT_NE(figure.find(row.shown), std::string::npos) << row.id << "\n" << figure;
    const bool drawn = row.shown.starts_with("href");
    std::string test = read("tasks/d/data/" + row.test + ".in");
    while (test.ends_with('\n')) test.pop_back();
    EXPECT_EQ(read("pictures/d/" + row.test + ".svg"),
              drawn ? "<svg>" + test + "</svg>\n" : "(none)")
        << row.id;
  }
  EXPECT_NE(r.out.find("tasks/d/data/bad.in: invalid: has a bad word\n"), std::string::npos)
      << r.out;
  // The second task of the folder has pictures of its own, under its name, and links that stay
  // relative whatever the name says.
  EXPECT_EQ(read("pictures/javascript:x(1)/01.svg"), "<svg>2 2</svg>\n");
  EXPECT_NE(page.find("<section class=\"task\" id=\"task-javascript_3Ax_281_29\">"),
            std::string::npos);
  EXPECT_NE(page.find("href=\"javascript%3Ax%281%29/01.svg\""), std::string::npos) << page;
  EXPECT_EQ(page.find("href=\"javascript:"), std::string::npos);
  for (const auto& entry : fs::recursive_directory_iterator(root_ / "pictures"))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

  // Drawing one task again keeps the other on the page.
  const auto partial = package_run({"draw", "d"});
  EXPECT_TRUE(partial.exited(1)) << partial.out << partial.err;
  const std::string again = read("pictures/index.html");
  EXPECT_NE(again.find("href=\"javascript%3Ax%281%29/01.svg\""), std::string::npos) << again;
  EXPECT_NE(again.find("href=\"d/a%23b.svg\""), std::string::npos);
}

TEST_F(CommandLine, AnUnexportedTestFacesTheLaxValidatorWhenTheTaskNamesOne) {
  write("tasks/v/data/01.in", "bad\n");
  write("tasks/v/data/02.in", "bad but pinned\n");
  write("tasks/v/data/03.in", "fine\n");
  write("tasks/v/tests.recipe", "01 manual\n02 unexported manual\n03 manual\n");
  const std::string task = "validator val\nrecipe tests.recipe\nreference ref\nsolver ref\n";
  const struct {
    std::string lax_line, out;
  } rows[] = {
      {"lax-validator val --lax\n", "tasks/v/data/01.in: has a bad word\n2 of 3 tests valid\n"},
      {"",
       "tasks/v/data/01.in: has a bad word\ntasks/v/data/02.in: has a bad word\n1 of 3 tests "
       "valid\n"},
  };
  for (const auto& row : rows) {
    write("tasks/v/v.task", task + row.lax_line);
    const auto r = package_run({"validate", "v"});
    EXPECT_TRUE(r.exited(1)) << row.lax_line << r.err;
    EXPECT_EQ(r.out, row.out) << row.lax_line;
  }
}

TEST(PageNames, EncodingAndIdsKeepEveryByteApart) {
  const struct {
    std::string name, link, id;
  } rows[] = {
      {"Az09-._~", "Az09-._~", "Az09-_2E_5F_7E"},
      {"a b/c", "a%20b%2Fc", "a_20b_2Fc"},
      {"x_2E", "x_2E", "x_5F2E"},  // never the id of "x."
      {"\"<'&>", "%22%3C%27%26%3E", "_22_3C_27_26_3E"},
      {std::string("\0\x80", 2), "%00%80", "_00_80"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(percent_encoded(row.name), row.link) << row.name;
    EXPECT_EQ(safe_id(row.name), row.id) << row.name;
  }
}

// Starts package_run with extra environment and standard output and error to a file; the pid.
pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            const fs::path& log) {
  std::vector<std::string> words{process::bin_path("package_run")};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> env(environment);
  for (char** e = environ; *e; ++e) env.push_back(*e);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

bool alive(pid_t pid) {
  if (kill(pid, 0) != 0) return false;
  const auto stat = process::read_file("/proc/" + std::to_string(pid) + "/stat").value_or("");
  const auto close = stat.rfind(')');
  return close != std::string::npos && stat.size() > close + 2 && stat[close + 2] != 'Z';
}

// The `sleep` process that has MARK=mark in its environment, or 0.
pid_t marked_sleeper(const fs::path& mark) {
  const std::string wanted = "MARK=" + mark.string();
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string environ_text =
        process::read_file(entry.path().string() + "/environ").value_or("");
    const std::string command = process::read_file(entry.path().string() + "/cmdline").value_or("");
    if (command.starts_with(std::string("sleep\0", 6)) &&
        environ_text.find(wanted + '\0') != std::string::npos)
      return std::stoi(name);
  }
  return 0;
}

TEST_F(CommandLine, AnInterruptStopsEveryChildRemovesTemporariesAndKeepsTheOldResult) {
  write("tasks/t/t.task", read("tasks/t/t.task") + "draw drawer\n");
  ASSERT_TRUE(package_run({"draw"}).exited(0));
  ASSERT_TRUE(package_run({"run"}).exited(0));
  write("tasks/t/data/03.in", "slow 1\n");
  const std::string page = read("pictures/index.html"), table = read("results/t.tsv");
  const struct {
    std::string command;
    int signal;
  } rows[] = {{"draw", SIGINT}, {"draw", SIGTERM}, {"run", SIGINT}, {"run", SIGTERM}};
  for (const auto& row : rows) {
    const std::string what = row.command + " " + strsignal(row.signal);
    const fs::path tmp = root_ / "tmp", mark = root_ / "mark";
    fs::create_directories(tmp);
    fs::remove(mark);
    const pid_t pid = start(command({row.command}),
                            {"TMPDIR=" + tmp.string(), "MARK=" + mark.string()}, root_ / "log");
    // Wait until the slow child runs, then interrupt. A sandboxed solver cannot write the mark,
    // so the child is found by the mark in its environment.
    pid_t child = 0;
    for (int i = 0; i < 600 && child == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      child = marked_sleeper(mark);
    }
    ASSERT_GT(child, 0) << what << ": the slow child never started: " << read("log");
    kill(pid, row.signal);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 200 && ended == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ended = waitpid(pid, &status, WNOHANG);
    }
    if (ended == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << what << ": package_run did not stop";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal) << what << read("log");
    for (int i = 0; i < 40 && alive(child); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(alive(child)) << what << ": the child still runs";
    if (alive(child)) kill(child, SIGKILL);
    EXPECT_TRUE(fs::is_empty(tmp)) << what << ": temporary folders are left";
    EXPECT_EQ(read("pictures/index.html"), page) << what;
    EXPECT_EQ(read("results/t.tsv"), table) << what;
    EXPECT_EQ(read("pictures/t/01.svg"), "<svg>1 1</svg>\n") << what;
    for (const auto& entry : fs::recursive_directory_iterator(root_))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
          << what << ": " << entry.path();
  }
}

}  // namespace
