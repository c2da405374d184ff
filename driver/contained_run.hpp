// What a contained run (a solver's) needs around the process runner: its program's bytes and
// its folder handed to the unprivileged user, the bound on what its folder may hold, and its
// end read back from the sandbox.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "driver/process.hpp"
#include "driver/sandbox.hpp"

namespace process {

// The whole working folder a run may fill, and the entries it may make in it; a run past either
// is stopped and its output is not whole.
inline constexpr std::uint64_t max_folder_bytes = max_output_bytes;
inline constexpr std::uint64_t max_folder_entries = 4096;

// Whether the folder holds more than a run may leave: counted without following links, and
// stopped as soon as either bound is passed.
bool folder_over_bounds(const std::filesystem::path& root);

// The program's bytes in the run's folder, for a run as another user or in the sandbox.
std::string copy_program(const std::string& program, const std::filesystem::path& base);

// Hands the working folder and all it holds to the user the program runs as.
void give_folder(const std::filesystem::path& work, const sandbox::User& user);

// How a sandboxed program ended, from the sandbox's exit status (see contained_run.cpp).
void read_sandbox_end(Result& result, const std::string& program, double cpu_limit,
                      bool output_full);

}  // namespace process
