// A program as one self-contained source file, the way a judge takes a solution: its sources
// (found in the build's compile database) with the package's own headers (#include "..." from
// the project root) inlined once each and "#pragma once" dropped. Standard headers stay
// includes. Linear in the size of the sources.
#pragma once

#include <string>

#include "tools/package_run/engine/engine.hpp"

// Throws ToolFailure when the program has no sources in the compile database or an
// included file cannot be found.
std::string bundle_source(const Context& ctx, const std::string& program);

// Whether the build's compile database knows the program.
bool has_sources(const Context& ctx, const std::string& program);

// The program that is the solver's standard-I/O form, the form a judge runs: SOLVER_stdio, or the
// solver itself when its task reads standard input and writes standard output. Throws
// UsageError when it has none.
std::string stdio_program(const Context& ctx, const TaskFile& task, const std::string& solver);

struct BundleOptions {
  std::string solver;
  bool stdio = false;  // the form that reads standard input and writes standard output
};

// ./package bundle SOLVER [--stdio]: the solver's (or its standard-I/O form's) bundle on standard
// output; 0.
int bundle_command(const Context& ctx, const BundleOptions& options);
