// The rules of a problem's names, and a task file held to them: each table has the rows that
// tell the rule from the looser ones it replaced.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "driver/package_names.hpp"
#include "driver/task_file.hpp"

namespace fs = std::filesystem;

namespace {

TEST(PackageNames, ProblemNameIsLowercaseLettersAndDigitsUpTo255Bytes) {
  const struct {
    std::string name;
    bool allowed;
  } cases[] = {
      {"pawnsthree", true},
      {"2025triangle", true},
      {std::string(255, 'a'), true},
      {std::string(256, 'a'), false},  // past the format's longest name
      {"", false},
      {"Pawns", false},
      {"pawns_three", false},
      {"pawns-three", false},
      {"pawns.three", false},
      {"d\xc3\xa9", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(package_names::is_problem_name(c.name), c.allowed) << c.name.substr(0, 20);
}

TEST(PackageNames, UuidIsItsTextFormInEitherCase) {
  const struct {
    const char* text;
    bool uuid;
  } cases[] = {
      {"0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60", true},
      {"0B0E4C16-4A8E-4A3D-9E0F-1C2B3D4E5F60", true},  // read regardless of case
      {"0b0E4c16-4a8e-4A3d-9e0f-1c2b3d4e5F60", true},
      {"0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f6g", false},
      {"0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f6", false},
      {"0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f600", false},
      {"0b0e4c164-a8e-4a3d-9e0f-1c2b3d4e5f60", false},   // a dash out of place
      {"0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60 ", false},  // one byte too many
      {"0b0e4c16_4a8e_4a3d_9e0f_1c2b3d4e5f60", false},
      {"{0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f6}", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(package_names::is_uuid(c.text), c.uuid) << c.text;
}

class TaskFileRules : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "package_names_tests.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The task file of one solver and the line; what read_task_file threw, or "".
  std::string read(const std::string& line, TaskFile& task) {
    std::ofstream(dir_ / "t.task") << "solver a\n" << line << "\n";
    try {
      task = read_task_file(dir_ / "t.task");
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }

  fs::path dir_;
};

// A UUID in capitals is one, kept in lower case, the form an export writes.
TEST_F(TaskFileRules, KeepsAProblemsUuidInLowerCase) {
  TaskFile task;
  ASSERT_EQ(read("export tri 0B0E4C16-4A8E-4A3D-9E0F-1C2B3D4E5F60", task), "");
  ASSERT_EQ(task.exports.size(), 1u);
  EXPECT_EQ(task.exports[0].uuid, "0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60");
  EXPECT_NE(read("export " + std::string(256, 'a') + " 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60", task)
                .find("is not lowercase letters and digits"),
            std::string::npos);
}

// The memory limit is a whole number of MiB from 1 to 65536, digits only.
TEST_F(TaskFileRules, ReadsTheMemoryLimitAsDigitsInRange) {
  const struct {
    const char* value;
    int mib;  // 0: refused
  } cases[] = {
      {"1", 1},    {"65536", 65536}, {"0256", 256}, {"65537", 0}, {"0", 0},
      {"+64", 0},  {"-64", 0},       {"64k", 0},    {"6.4", 0},   {"99999999999999999999", 0},
      {"0x40", 0},
  };
  for (const auto& c : cases) {
    TaskFile task;
    const std::string fault = read(std::string("memory-limit ") + c.value, task);
    if (c.mib == 0) {
      EXPECT_NE(fault.find("t.task:2: memory-limit must be a whole number of MiB from 1 to 65536"),
                std::string::npos)
          << c.value << ": " << fault;
    } else {
      EXPECT_EQ(fault, "") << c.value;
      EXPECT_EQ(task.memory_limit, c.mib) << c.value;
    }
  }
}

// The process limit of a solver's run is a whole number from 1 to 4096; without it, the runner's
// default.
TEST_F(TaskFileRules, ReadsTheProcessLimitAsDigitsInRange) {
  const struct {
    const char* value;
    int count;  // 0: refused
  } cases[] = {{"1", 1}, {"4096", 4096}, {"64", 64}, {"4097", 0}, {"0", 0}, {"-1", 0}, {"8x", 0}};
  for (const auto& c : cases) {
    TaskFile task;
    const std::string fault = read(std::string("process-limit ") + c.value, task);
    if (c.count == 0) {
      EXPECT_NE(fault.find("t.task:2: process-limit must be a whole number from 1 to 4096"),
                std::string::npos)
          << c.value << ": " << fault;
    } else {
      EXPECT_EQ(fault, "") << c.value;
      EXPECT_EQ(task.process_limit, c.count) << c.value;
    }
  }
  TaskFile task;
  ASSERT_EQ(read("", task), "");
  EXPECT_EQ(task.process_limit, 0);
}

}  // namespace
