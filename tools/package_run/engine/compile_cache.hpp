// Binaries of compiled sources kept on disk between runs, so that the checks of several exports
// (the three judge forms, say, checked side by side) compile each program once. An entry is the
// binary and its whole key beside it: the compiler (its path, size and time), the arguments, and
// every source's name and bytes. A lookup compares the key whole, so two programs never share an
// entry; a lock file per entry makes a second process wait for the first's compile instead of
// repeating it. Entries are written whole (a temporary name, then a rename).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "driver/process.hpp"

// The file "program" that REQUEST (a compiler run) makes, from the cache in FOLDER when an entry
// holds it, else compiled and kept there. nullopt, and the compiler's message in ERROR, when it
// fails; a failure is not kept.
std::optional<std::string> cached_compile(const std::filesystem::path& folder,
                                          const process::Run& request, std::string& error);
