// A program as one self-contained source file, the way a judge takes a solution: its sources
// (found in the build's compile database) with the package's own headers (#include "..." from
// the project root) inlined once each and "#pragma once" dropped. Standard headers stay
// includes. Linear in the size of the sources.
#pragma once

#include <string>

#include "tools/package_run/judging.hpp"

// Throws std::runtime_error when the program has no sources in the compile database or an
// included file cannot be found.
std::string bundle_source(const Context& ctx, const std::string& program);
