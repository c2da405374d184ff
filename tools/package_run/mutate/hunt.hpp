// Hunting: random tests from the task's stress generator against each survivor, for a test
// that kills it, printed as the recipe line that would add it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "tools/mutant_points/mutant_list.hpp"
#include "tools/package_run/engine/engine.hpp"

namespace mutation {

// Hunts each of SURVIVORS (numbers into list.mutants, built as BINARIES; those in ALONE are
// built alone) for SECONDS and prints what it found.
void hunt_survivors(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                    const Program& list, const std::vector<std::size_t>& survivors,
                    const std::vector<std::optional<std::filesystem::path>>& binaries,
                    const std::set<std::size_t>& alone, double seconds, int jobs,
                    std::ostream& out);

}  // namespace mutation
