// Whole-or-nothing writes: a file replaces what has its name (a symlink is replaced, its target
// untouched), a failure leaves nothing behind, and a folder is swapped in whole.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "driver/files.hpp"
#include "driver/process.hpp"

namespace fs = std::filesystem;

namespace {

// Gives each test a scratch folder of its own, made before the body runs and removed after it, so
// nothing from one test shows in another's listing. The helpers take names relative to that
// folder.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "files_tests.XXXXXX").string();
    // mkdtemp overwrites the X's in the buffer it is given, so the pattern must be a mutable
    // string and holds the real name only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void put(const fs::path& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string bytes(const fs::path& name) {
    // An absent file reads as "(missing)", which keeps it apart from an empty one, whose bytes are
    // "".
    return process::read_file((dir_ / name).string()).value_or("(missing)");
  }
  // The names in a folder, sorted, so a left-over temporary shows.
  std::string names(const fs::path& folder) {
    // Directory order is unspecified, so the set sorts it. Each name gets a trailing space: files
    // b and a give "a b ".
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) found.insert(e.path().filename());
    std::string all;
    for (const auto& n : found) all += n + " ";
    return all;
  }

  fs::path dir_;
};

TEST_F(Files, AFileReplacesWhatHasItsNameAndNeverWritesThroughASymlink) {
  put("outside", "keep");
  fs::create_symlink(dir_ / "outside", dir_ / "link");
  // Longer than its replacement: bytes written over it in place without truncating would leave a
  // tail after "short".
  put("old", "old bytes that are longer");
  files::write_whole(dir_ / "link", "new");
  files::write_whole(dir_ / "old", "short");
  files::write_whole(dir_ / "fresh", "");
  EXPECT_EQ(bytes("outside"), "keep");
  EXPECT_FALSE(fs::is_symlink(dir_ / "link"));
  EXPECT_EQ(bytes("link"), "new");
  EXPECT_EQ(bytes("old"), "short");
  EXPECT_EQ(bytes("fresh"), "");
  EXPECT_EQ(names(dir_), "fresh link old outside ");
}

// A test named with 225 to 252 bytes has a file name of up to 255, the most a name may hold:
// its temporary name must fit too.
TEST_F(Files, ANameOfUpTo255BytesIsWrittenAndSwappedIn) {
  for (const std::size_t length : {228, 254, 255}) {
    // With ".in" added the file name is exactly `length` bytes: at 255, 252 times 'f' plus 3.
    const std::string file(length - 3, 'f'), folder(length, 'd');
    EXPECT_EQ(files::try_write_whole(dir_ / (file + ".in"), "bytes"), "") << length;
    EXPECT_EQ(bytes(file + ".in"), "bytes") << length;
    files::NewFolder fresh(dir_ / folder);
    files::write_whole(fresh.path() / "01.svg", "new");
    fresh.swap_in();
    EXPECT_EQ(bytes(fs::path(folder) / "01.svg"), "new") << length;
    // Checked while `fresh` is still in scope, so the swap itself must leave no temporary name,
    // not the destructor.
    EXPECT_EQ(names(dir_), folder + " " + file + ".in ") << length;
    fs::remove_all(dir_ / folder);
    fs::remove(dir_ / (file + ".in"));
  }
}

TEST_F(Files, AFailedWriteSaysWhyAndLeavesNothing) {
  // The inner folder lets the last check show that a refused write left the existing folder's
  // contents alone.
  fs::create_directories(dir_ / "folder/inside");
  put("a_file", "");
  const struct {
    fs::path path;
    std::string why;
  } rows[] = {
      {dir_ / "folder", "a folder has that name"},
      {dir_ / "missing/x", "No such file or directory"},
      {dir_ / "a_file/x", "Not a directory"},
      {dir_ / std::string(300, 'n'), "File name too long"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(files::try_write_whole(row.path, "bytes"), row.why) << row.path;
    EXPECT_THROW(files::write_whole(row.path, "bytes"), std::runtime_error) << row.path;
  }
  EXPECT_EQ(names(dir_), "a_file folder ");
  EXPECT_EQ(names(dir_ / "folder"), "inside ");
}

TEST_F(Files, AFolderIsSwappedInWholeOrLeftAsItWas) {
  // A name the new folder lacks: merging the two instead of swapping would leave old_only in the
  // listing below.
  fs::create_directories(dir_ / "pictures/old_only");
  put("pictures/01.svg", "old");
  {
    files::NewFolder fresh(dir_ / "pictures");
    // The new folder is built beside its target, so both lie in the same parent and a rename
    // between them need not cross file systems.
    EXPECT_EQ(fresh.path().parent_path(), dir_);
    files::write_whole(fresh.path() / "01.svg", "new");
    EXPECT_EQ(bytes("pictures/01.svg"), "old") << "untouched until the swap";
    fresh.swap_in();
  }
  EXPECT_EQ(names(dir_ / "pictures"), "01.svg ");
  EXPECT_EQ(bytes("pictures/01.svg"), "new");
  {
    // Leaves its scope without swap_in, so the pictures already in place must survive unchanged.
    files::NewFolder abandoned(dir_ / "pictures");
    files::write_whole(abandoned.path() / "02.svg", "never shown");
  }
  EXPECT_EQ(names(dir_), "pictures ") << "an abandoned folder is removed";
  EXPECT_EQ(names(dir_ / "pictures"), "01.svg ");
  {
    // Neither "first" nor "first/time" exists yet: missing parents are made, and there is no old
    // folder to replace.
    files::NewFolder first(dir_ / "first/time");
    first.swap_in();
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "first/time"));
  // A symlink where the folder goes is replaced; what it points to stays.
  fs::create_directories(dir_ / "elsewhere");
  put("elsewhere/precious", "keep");
  fs::create_directory_symlink(dir_ / "elsewhere", dir_ / "linked");
  {
    files::NewFolder fresh(dir_ / "linked");
    fresh.swap_in();
  }
  EXPECT_FALSE(fs::is_symlink(dir_ / "linked"));
  EXPECT_EQ(bytes("elsewhere/precious"), "keep");
  EXPECT_EQ(names(dir_), "elsewhere first linked pictures ");
}

}  // namespace
