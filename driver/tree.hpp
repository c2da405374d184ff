// Walks of a folder a program has had in its hands, never through a link: the program may have
// left links to anything, taken permissions away, or removed what it was given. Errors are
// returned, never thrown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tree {

// Gives the owner full rights on every folder under root (root included), so it can be read and
// removed; links are never followed, so nothing outside root changes.
void make_removable(const std::filesystem::path& root);

// Makes root removable, then removes it with all it holds (links removed, not followed).
void remove(const std::filesystem::path& root);

struct Collected {
  std::map<std::string, std::string> files;  // relative path -> bytes, every regular file
  bool over_budget = false;  // the files hold more than the budget; some are left out
  std::string error;         // nonempty: root is gone, not a folder, or cannot be read
};

// Every regular file under root (links are skipped, not followed), read until the bytes read
// reach `budget` in all.
Collected collect(const std::filesystem::path& root, std::uint64_t budget);

// The bytes of a regular file (or a link to one) of at most `cap` bytes; anything else (a
// FIFO, a device, a folder, a larger file) is refused before a byte is read: nullopt and why.
std::optional<std::string> read_regular(const std::filesystem::path& path, std::uint64_t cap,
                                        std::string& why);

}  // namespace tree
