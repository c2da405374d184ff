// Building a program's mutants: one mutant schema for all the mutants it can hold, the others
// one binary each. A build is skipped when its binary was built from the same sources and
// compiler words before (a stamp of them lies beside the binary).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/mutant_points/mutant_list.hpp"
#include "tools/package_run/engine/engine.hpp"

namespace mutation {

// The mutants of a program of the package, as the mutant_points program lists them. Throws
// ToolFailure when it fails or names no compile command.
Program read_mutant_list(const Context& ctx, const std::string& program);

struct Build {
  const Context& ctx;
  const Program& list;
  std::filesystem::path folder;  // BUILD/mutants/<program>

  // The header of schema_header(), which every mutant build includes.
  std::filesystem::path header() const { return folder.parent_path() / "package_mutant.hpp"; }

  // The schema of the chosen mutants (numbers into list.mutants), in folder/schema. The mutants
  // whose sites the compiler rejects in the schema's form are moved to `alone`; returns the
  // binary, or nothing when no schema builds.
  std::optional<std::filesystem::path> schema(std::vector<std::size_t> chosen,
                                              std::set<std::size_t>& alone) const;

  // One mutant built alone in folder/alone/N; nothing when it does not build.
  std::optional<std::filesystem::path> alone(std::size_t n) const;

 private:
  // Compiles the program with the files of OVERLAY in place of the package's; empty when it
  // builds, else the compiler's messages.
  std::string compile(const std::filesystem::path& overlay,
                      const std::filesystem::path& binary) const;
};

}  // namespace mutation
