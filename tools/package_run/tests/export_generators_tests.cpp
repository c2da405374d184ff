// The README of an exported problem's generators/: its example is a line of the problem's own
// generators_example, shown as the shell command that makes the test; a problem without one gets
// the general rule. A line or file it cannot read is a fault of the package (UsageError).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "driver/failure.hpp"
#include "driver/files.hpp"
#include "tools/package_run/export/problem.hpp"

namespace fs = std::filesystem;

namespace {

TEST(GeneratorsExample, ALineOfCommandsAsTheShellCommandThatMakesTheTest) {
  const struct {
    std::string line, shell;
  } cases[] = {
      {"data/secret/16.in: pawns_gen clearable four 16 5 5 40 | pawns_convert four three",
       "./pawns_gen clearable four 16 5 5 40 | ./pawns_convert four three > 16.in"},
      {"data/sample/01.in: gen 1", "./gen 1 > 01.in"},
      {"data/secret/07.in: manual/07.in | convert four three",
       "./convert four three < manual/07.in > 07.in"},
      {"data/secret/07.in: manual/07.in | convert a b | post",
       "./convert a b < manual/07.in | ./post > 07.in"},
  };
  for (const auto& c : cases) EXPECT_EQ(example_shell_command(c.line), c.shell) << c.line;
  for (const std::string bad : {"gen 1", ": gen 1", "data/secret/1.in: ",
                                "data/secret/1.in: manual/1.in", "data/secret/1.in: gen |  | b"})
    EXPECT_THROW(example_shell_command(bad), UsageError) << bad;
}

TEST(GeneratorsReadme, ShowsTheProblemsExampleOrTheGeneralRule) {
  const std::string example =
      "data/secret/16.in: pawns_gen clearable four 16 5 5 40 | pawns_convert four three";
  const std::string with = generators_readme({"pawns_convert", "pawns_gen"}, example);
  // The bytes every export wrote while the example was part of the tool.
  EXPECT_TRUE(with.ends_with(
      "Build the programs, each one C++ source:\n\n"
      "    c++ -std=c++20 -O2 -o pawns_convert pawns_convert.cpp\n"
      "    c++ -std=c++20 -O2 -o pawns_gen pawns_gen.cpp\n"
      "\nthen, for example, for \"data/secret/16.in: pawns_gen clearable four 16 5 5 40 | "
      "pawns_convert four three\":\n\n"
      "    ./pawns_gen clearable four 16 5 5 40 | ./pawns_convert four three > 16.in\n"))
      << with;
  const std::string without = generators_readme({"gen"}, "");
  EXPECT_EQ(without.find("for example"), std::string::npos) << without;
  EXPECT_NE(without.find("    c++ -std=c++20 -O2 -o gen gen.cpp\n\nthen run the COMMAND"),
            std::string::npos)
      << without;
  EXPECT_EQ(with.substr(0, with.find("Build")), without.substr(0, without.find("Build")));
}

TEST(GeneratorsExample, ReadFromTheProblemsFile) {
  std::string pattern = (fs::temp_directory_path() / "export_generators_tests.XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path file = fs::path(pattern) / "generators_example";
  EXPECT_EQ(read_generators_example(file), "");  // none: the README's general rule
  files::write_whole(file, "# which line\r\n\n  \ndata/secret/03.in: gen 3\r\n# after\n");
  EXPECT_EQ(read_generators_example(file), "data/secret/03.in: gen 3");
  for (const std::string bad :
       {"# only a comment\n", "data/secret/03.in: gen 3\n03.in: gen 4\n", "gen 3\n"}) {
    files::write_whole(file, bad);
    EXPECT_THROW(read_generators_example(file), UsageError) << bad;
  }
  fs::create_directory(file.string() + ".d");
  EXPECT_THROW(read_generators_example(file.string() + ".d"), UsageError);
  fs::remove_all(pattern);
}

}  // namespace
