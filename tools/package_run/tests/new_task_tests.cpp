// ./package new in a scratch copy of the package: the new task is built by the package's own
// CMake files (found by its folder) and passes run, validate, limits --check, export --check and
// mutate --check as it stands; ill-formed and taken names are refused with nothing written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/process.hpp"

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

  process::Result package_run(std::vector<std::string> words) const {
    words.insert(words.begin(), {"--root", root.string(), "--bin", (build / "bin").string(),
                                 "--build", build.string()});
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
  };
  for (const auto& c : cases) {
    const auto r = package_run(c.words);
    EXPECT_TRUE(r.exited(2)) << c.words[1] << ": " << r.out << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << c.words[1] << ": " << r.err;
  }
  EXPECT_EQ(task_folders(), before);
}

// The whole path an author takes: new, a build that finds the task by its folder, and every
// command of the main job on it.
TEST_F(NewTask, MakesATaskEveryCommandPasses) {
  const auto made = package_run({"new", "sum"});
  ASSERT_TRUE(made.exited(0)) << made.out << made.err;
  EXPECT_NE(made.out.find("./package export sum --check"), std::string::npos) << made.out;
  EXPECT_FALSE(fs::exists(root / "tasks/sum/sum_sol/stdio_main.cpp"));
  const auto again = package_run({"new", "sum"});
  EXPECT_TRUE(again.exited(2)) << again.out << again.err;

  const auto configured = process::run(
      {.program = "/usr/bin/cmake",
       .args = {"-S", root.string(), "-B", build.string(), "-G", "Ninja", "-DPACKAGE_WERROR=ON"},
       .timeout_seconds = 600});
  ASSERT_TRUE(configured.exited(0)) << configured.out << configured.err;
  const auto built = process::run(
      {.program = "/usr/bin/cmake",
       .args = {"--build", build.string(), "-j2", "--target", "sum_sol", "sum_wrong", "sum_slow",
                "sum_validate", "sum_input_validator", "sum_gen", "sum_draw", "standard_check"},
       .timeout_seconds = 600});
  ASSERT_TRUE(built.exited(0)) << built.out << built.err;
  // mutant_points (libclang) is the package's own, unchanged by a new task.
  fs::create_symlink(process::bin_path("mutant_points"), build / "bin/mutant_points");

  const struct {
    std::vector<std::string> words;
    const char* says;
  } commands[] = {
      {{"run", "sum"}, "package: every solver as expected"},
      {{"validate", "sum"}, ""},
      {{"limits", "sum", "--check"}, "every end of every bound is reached"},
      {{"export", "sum", "--check"}, ""},
      {{"mutate", "sum", "--exported", "--check"}, "0 survived"},
  };
  for (const auto& c : commands) {
    const auto r = package_run(c.words);
    EXPECT_TRUE(r.exited(0)) << c.words[0] << ":\n" << r.out << r.err;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.words[0] << ":\n" << r.out;
  }
}

}  // namespace
