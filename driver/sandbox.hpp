// The sandbox of a solver's run: bubblewrap, set up so that the program sees the machine
// read-only, writes only in its working folder, has a /tmp of its own, no network, no other
// process (its own process namespace, so nothing it starts outlives it) and dies with the driver.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sandbox {

// The path of bwrap when it can run here; empty when it cannot (no such program, or the kernel
// refuses it the namespaces it needs), which is said once on standard error.
const std::string& bwrap();

// The words that run `command` in the sandbox with `work` as its writable working folder;
// `visible` are files outside the machine's read-only view that the command needs (the program
// itself when it lies under /tmp, which the sandbox replaces).
std::vector<std::string> words(const std::string& bwrap, const std::filesystem::path& work,
                               const std::vector<std::string>& visible,
                               const std::vector<std::string>& command);

}  // namespace sandbox
