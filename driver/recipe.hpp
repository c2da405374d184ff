// The recipe of a task's tests (tasks/<task>/tests.recipe): one line per test,
//
//   NN [LAYOUT] [MARK] manual           a hand-written test, kept as it is
//   NN [LAYOUT] [MARK] PROGRAM ARGS...  a generated test: the standard output of bin/PROGRAM ARGS
//
// where NN names data/NN.in, LAYOUT (only in tasks with layouts) is the layout the test is
// stored in, and MARK says what ./package export does with it: "sample" (a worked example
// shown to contestants) or "unexported" (a test that stays in the package, such as one that
// pins a program's quirks beyond what a contest statement allows); without it the test is a
// secret test of the exported problem. Generators are deterministic, so the recipe rebuilds every
// generated test byte for byte. Blank lines and text from '#' to the end of a line are ignored;
// such a comment on a test's line describes the test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "driver/task.hpp"

struct RecipeEntry {
  std::string test;                  // "05"
  std::string layout;                // empty when the task has one layout
  std::vector<std::string> command;  // {"manual"} or {program, args...}
  bool sample = false;               // shown to contestants by the exported problem
  bool exported = true;              // false: the test stays in the package
  std::string description;           // the line's comment, from '#' on; empty when none
  bool manual() const { return command.size() == 1 && command[0] == "manual"; }
};

// A task without a recipe has an empty one. Throws UsageError on a bad line or a
// recipe file that cannot be read.
std::vector<RecipeEntry> read_recipe(const TaskFile& task);

// Every test of the task: the recipe's entries, in order, then the NN.in files of the tests
// folder that the recipe does not name (taken as hand-written, in the task's first layout).
std::vector<RecipeEntry> all_tests(const TaskFile& task);

inline std::filesystem::path test_path(const TaskFile& task, const RecipeEntry& entry) {
  return task.tests / (entry.test + ".in");
}
