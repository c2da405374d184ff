// package_run's command line and stress on a small package of shell scripts: every option value
// is checked, and stress never claims a file it did not write. The scripts make stress
// deterministic: the solver "bad" fails on every seed divisible by 5, so the search fails first
// at seed 5 (size 2) and shrinking finds seed 10 at size 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "judging/process.hpp"

namespace fs = std::filesystem;

namespace {

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "package_run_cli.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    write("tasks/t/t.task",
          "time-limit 5\nstress gen SEED SIZE\nreference ref\nsolver ref accepted\nsolver bad "
          "wrong-answer\n");
    write("tasks/t/data/01.in", "1 1\n");
    write("tasks/t/data/02.in", "5 1\n");
    script("gen", "echo \"$1 $2\"");
    script("ref", "cat");
    script("bad",
           "read seed size; if [ $((seed % 5)) -eq 0 ]; then echo wrong; else echo \"$seed "
           "$size\"; fi");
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
  // The package in root_, unless the arguments name another root.
  process::Result package_run(std::vector<std::string> args) {
    if (std::find(args.begin(), args.end(), "--root") == args.end())
      args.insert(args.end(), {"--root", root_.string()});
    args.insert(args.end(), {"--bin", (root_ / "bin").string(), "--build", root_.string()});
    return process::run(
        {.program = process::bin_path("package_run"), .args = args, .timeout_seconds = 120});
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
  const auto saved = package_run({"stress", "bad", "--out", (root_ / "out").string()});
  EXPECT_TRUE(saved.exited(1)) << saved.out << saved.err;
  EXPECT_EQ(saved.out, found + "saved as " + (root_ / "out/bad-failure.in").string() + "\n");
  EXPECT_EQ(process::read_file((root_ / "out/bad-failure.in").string()), "10 1\n");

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

TEST_F(CommandLine, RunWritesTheTableOfVerdictsForThePicturesPage) {
  const auto r = package_run({"run"});
  EXPECT_TRUE(r.exited(0)) << r.out << r.err;
  EXPECT_NE(r.out.find("  bad  as expected (wrong-answer): wrong-answer on 02\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(process::read_file((root_ / "results/t.tsv").string()),
            "test\tref\tbad\n01\tOK\tOK\n02\tOK\tWA\n");
}

}  // namespace
