// The protocols of the package's drawing programs and of the judges' input validators, with small
// scripts in their place: what each program is given, and what every way it can end becomes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "driver/files.hpp"
#include "tools/package_run/engine/engine.hpp"

namespace fs = std::filesystem;

namespace {

fs::path scratch() {
  std::string pattern = (fs::temp_directory_path() / "programs_tests.XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  return pattern;
}

// A shell script of that body at folder/name, executable.
std::string script(const fs::path& folder, const std::string& name, const std::string& body) {
  const fs::path path = folder / name;
  files::write_whole(path, "#!/bin/sh\n" + body + "\n");
  fs::permissions(path, fs::perms::owner_all);
  return path.string();
}

TEST(DrawingProgram, GetsTheLayoutAndBothFilesAndGivesItsPictureOrWhyNot) {
  const fs::path bin = scratch();
  const Context ctx{.root = bin, .bin = bin, .build = bin};
  TaskFile task;
  task.draw = "fake_draw";
  const struct {
    std::string layout, body, svg, failure;
  } cases[] = {
      {"three", "echo \"<svg>$*</svg>\"; cat test answer",
       "<svg>--layout three test answer</svg>\nT 1\nA 2\n", ""},
      {"", "echo \"<svg>$*</svg>\"; cat test answer", "<svg>test answer</svg>\nT 1\nA 2\n", ""},
      {"", "echo '<svg/>'; printf 'bad test\\r\\nsecond\\n' >&2; exit 3", "",
       "fake_draw failed (exit code 3): bad test"},
      {"", "exit 0", "", "fake_draw failed (exit code 0)"},  // drew nothing
      {"", "echo '<svg>'; kill -9 $$", "", "fake_draw failed (signal 9)"},
  };
  for (const auto& c : cases) {
    script(bin, "fake_draw", c.body);
    const Picture p = draw_picture(ctx, task, c.layout, "T 1\n", "A 2\n");
    EXPECT_EQ(p.svg, c.svg) << c.body;
    EXPECT_EQ(p.failure, c.failure) << c.body;
  }
  task.draw = "not_built";
  EXPECT_THROW(draw_picture(ctx, task, "", "T\n", "A\n"), std::runtime_error);
  fs::remove_all(bin);
}

TEST(JudgeInputValidator, OnlyExit42AcceptsAndARejectionSaysWhy) {
  const fs::path bin = scratch();
  const struct {
    std::string body, input, rejection;
  } cases[] = {
      {"read line; [ \"$line\" = ok ] && exit 42; echo \"bad line: $line\"; echo more; exit 43",
       "ok\n", ""},
      {"read line; [ \"$line\" = ok ] && exit 42; echo \"bad line: $line\"; echo more; exit 43",
       "no\n", "bad line: no"},
      {"echo only on error >&2; exit 43", "", "only on error"},
      {"exit 0", "", "exit 0"},  // a judge's validator accepts with 42, not 0
      {"kill -9 $$", "", "signal 9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(judge_validator_rejection(script(bin, "validator", c.body), c.input), c.rejection)
        << c.body << " on " << c.input;
  fs::remove_all(bin);
}

}  // namespace
