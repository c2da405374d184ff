// A click on the picture: find the first N from 1 whose N.in is not a file in the folder, write
// the test as N.in and the picture as N.png. The search costs one file lookup per taken number.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tasks/triangle/test_painter/core/canvas.hpp"

namespace painter {

// True for an existing entry that is not a folder (a folder named 1.in does not take N = 1).
bool file_exists(const std::filesystem::path& path);

// The first N >= 1 for which stem + ".in" is not a file; empty when every 32-bit N is taken.
std::optional<std::int32_t> first_free_number(const std::filesystem::path& folder);

// Creates or truncates the file and writes all bytes. On failure, a one-line reason
// ("cannot write 1.in: Is a directory").
std::optional<std::string> write_file(const std::filesystem::path& path, std::string_view bytes);

struct SaveResult {
  std::int32_t number = 0;           // N, or 0 when no number was free
  std::optional<std::string> error;  // set when the save must not be reported as done
  bool caption_changes() const { return number > 0 && !error; }
};

// Writes N.in from the field's text, then N.png from the picture. A missing picture (nothing
// drawn yet) writes no N.png and is no error. When N.in fails, N.png is not attempted.
SaveResult save_test(const std::filesystem::path& folder, std::string_view field_text,
                     const Canvas* picture);

// "N SAVED".
std::string saved_caption(std::int32_t number);

}  // namespace painter
