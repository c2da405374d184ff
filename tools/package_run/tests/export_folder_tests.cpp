// The output folder of exports: exports into one folder at the same time each keep what the
// others recorded in its manifest.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "driver/process.hpp"
#include "tools/package_run/export/files.hpp"

namespace fs = std::filesystem;

namespace {

TEST(ExportFolder, ExportsIntoOneFolderAtOnceLoseNoName) {
  std::string pattern = (fs::temp_directory_path() / "export_folder_tests.XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path out = fs::path(pattern) / "out";
  // Every export is under way (has looked at the folder) before any writes: then all write at
  // once.
  constexpr int exports = 8;
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < exports; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      close(go[1]);
      int code = 0;
      try {
        ExportFolder folder(out);
        folder.claim("p" + std::to_string(i));
        char c = 'r';
        if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 0) _exit(3);
        folder.write_file("p" + std::to_string(i), "problem " + std::to_string(i) + "\n");
      } catch (...) {
        code = 1;
      }
      _exit(code);
    }
    children.push_back(pid);
  }
  close(ready[1]);
  close(go[0]);
  for (int i = 0; i < exports; ++i) {
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
  }
  close(go[1]);  // all go
  close(ready[0]);
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::set<std::string> listed, expected;
  std::istringstream manifest(process::read_file((out / ".export-manifest").string()).value_or(""));
  for (std::string line; std::getline(manifest, line);) listed.insert(line);
  for (int i = 0; i < exports; ++i) {
    const std::string name = "p" + std::to_string(i);
    expected.insert(name);
    EXPECT_EQ(process::read_file((out / name).string()).value_or("(none)"),
              "problem " + std::to_string(i) + "\n");
    // The next export into the folder may replace each of them.
    EXPECT_NO_THROW(ExportFolder(out).claim(name)) << name;
  }
  EXPECT_EQ(listed, expected);
  fs::remove_all(pattern);
}

}  // namespace
