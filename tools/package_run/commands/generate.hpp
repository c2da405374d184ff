// ./package generate [--check] [TASK ...]: the generated tests rebuilt from their recipes, byte
// for byte. Run does the same first.
#pragma once

#include <vector>

#include "tools/package_run/engine/context.hpp"
#include "tools/package_run/engine/selection.hpp"

// Rebuilds (check_only: only names) the generated tests whose bytes differ from what their
// recipe makes; each is written whole, in place of the old one. Returns how many differ.
int generate_stale(const Context& ctx, const std::vector<Selected>& selected, bool check_only);

struct GenerateOptions {
  bool check = false;              // only name the stale tests
  std::vector<std::string> words;  // tasks
};

// 1 when --check is given and a test is stale, else 0.
int generate_command(const Context& ctx, const GenerateOptions& options);
