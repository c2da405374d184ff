// The format check that ./package test runs first (clang-format --dry-run --Werror with the
// project's .clang-format over every C++ file of the package), run by the commands an author
// runs as a warning, so that a file that would fail the test suite is named before it does.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// clang-format on the system's path, or empty when it is not installed.
std::string clang_format_program();

// The C++ files (*.cpp, *.hpp) of the package's source folders that clang-format would change,
// relative to `root`, sorted; empty when clang-format is not installed or every file keeps the
// format. With a BUILD folder, the files it already found formatted are not asked again: it keeps
// in BUILD/format-checked the digest of each such file (its path and bytes, the clang-format
// program and the style file), so a command run again with nothing changed runs no clang-format.
std::vector<std::string> unformatted_files(const std::filesystem::path& root,
                                           const std::filesystem::path& build = {});

// One warning line naming the files, or empty for none.
std::string format_warning(const std::vector<std::string>& files);
