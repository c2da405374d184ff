// The subcommands of the main job that work on whole tasks: run, generate and validate. Each
// returns the process's exit code and throws std::runtime_error on a fault that stops it.
#pragma once

#include <string>
#include <vector>

#include "tools/package_run/judging.hpp"

// Rebuilds the stale generated tests (check_generated: only names them, and a stale test
// fails the run), then for each selected task validates, runs, judges, prints its table and
// writes BUILD/results/<task>.tsv. 0 when every solver meets its expectation, else 1.
int command_run(const Context& ctx, int jobs, const std::vector<std::string>& words,
                bool check_generated);

// Rebuilds (check: only lists) the generated tests whose bytes differ from their recipe.
// 1 when check is set and a test is stale, else 0.
int command_generate(const Context& ctx, int jobs, const std::vector<std::string>& words,
                     bool check);

// Validates every test of the selected tasks; 1 when one is invalid.
int command_validate(const Context& ctx, int jobs, const std::vector<std::string>& words);
