// ./package validate [TASK ...]: every test of the selected tasks through its task's validator,
// and every checker test through the task's checker and its problems' output validators.
// Run validates the same way before it runs a solver.
#pragma once

#include <string>
#include <vector>

#include "driver/recipe.hpp"
#include "tools/package_run/engine/context.hpp"
#include "tools/package_run/engine/loaded_test.hpp"

// Every test of the task, read and validated (a test marked unexported by the lax validator
// when the task file names one). Throws when a test cannot be read.
std::vector<LoadedTest> load_and_validate(const Context& ctx, const TaskFile& task);

struct ValidateOptions {
  std::vector<std::string> words;  // tasks
};

// Names each invalid test and why, and each checker test some judge gets wrong
// (engine/checker_cases.hpp); 1 when there is one, else 0.
int validate_command(const Context& ctx, const ValidateOptions& options);
