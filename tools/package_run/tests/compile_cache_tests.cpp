// The compile cache of the export check: one compile per program across runs, a changed source
// compiled again, a failure never kept, and an entry used only when its whole key matches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "driver/process.hpp"
#include "tools/package_run/engine/compile_cache.hpp"

namespace fs = std::filesystem;

namespace {

class CompileCache : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "compile_cache.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // A "compiler" that counts its runs and copies its source to "program"; a source that says
    // "bad" does not compile.
    compiler_ = root_ / "cc";
    std::ofstream(compiler_) << "#!/bin/sh\necho run >> \"$1\"\n"
                                "grep -q bad \"$2\" && { echo 'bad source' >&2; exit 1; }\n"
                                "cp \"$2\" program\n";
    fs::permissions(compiler_, fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(root_); }

  process::Run request(const std::string& source) {
    return {.program = compiler_.string(),
            .args = {(root_ / "count").string(), "main.cpp"},
            .files = {{"main.cpp", source}},
            .timeout_seconds = 60};
  }
  // How many times the compiler ran.
  long compiles() {
    const auto text = process::read_file((root_ / "count").string()).value_or("");
    return std::count(text.begin(), text.end(), '\n');
  }

  fs::path root_, compiler_;
};

TEST_F(CompileCache, CompilesEachProgramOnceAndAgainWhenItsSourceChanges) {
  const fs::path cache = root_ / "cache";
  std::string error;
  EXPECT_EQ(cached_compile(cache, request("int main() {}\n"), error), "int main() {}\n");
  EXPECT_EQ(cached_compile(cache, request("int main() {}\n"), error), "int main() {}\n");
  EXPECT_EQ(compiles(), 1) << "the second run takes the kept binary";
  EXPECT_EQ(cached_compile(cache, request("int main() { return 1; }\n"), error),
            "int main() { return 1; }\n");
  EXPECT_EQ(compiles(), 2) << "another source is another program";

  EXPECT_EQ(cached_compile(cache, request("bad\n"), error), std::nullopt);
  EXPECT_EQ(error, "bad source\n");
  EXPECT_EQ(cached_compile(cache, request("bad\n"), error), std::nullopt);
  EXPECT_EQ(compiles(), 4) << "a failed compile is not kept";
}

TEST_F(CompileCache, AnEntryServesOnlyTheKeyItHolds) {
  const fs::path cache = root_ / "cache";
  std::string error;
  ASSERT_TRUE(cached_compile(cache, request("int main() {}\n"), error));
  // Another key in the entry, as two programs of one hash would leave it: compiled again.
  for (const auto& file : fs::directory_iterator(cache))
    if (file.path().extension() == ".key") std::ofstream(file.path()) << "another program";
  EXPECT_EQ(cached_compile(cache, request("int main() {}\n"), error), "int main() {}\n");
  EXPECT_EQ(compiles(), 2);
  // A changed compiler (another size) misses too.
  std::ofstream(compiler_, std::ios::app) << "# a newer compiler\n";
  EXPECT_EQ(cached_compile(cache, request("int main() {}\n"), error), "int main() {}\n");
  EXPECT_EQ(compiles(), 3);
}

}  // namespace
