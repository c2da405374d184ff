/*
 * Stores a test under the lowest free number and reports failures as values with a readable
 * reason. save_test drives the rest: it picks the number, writes the text, then the picture. The
 * text file alone marks a number as taken.
 */
#include "tasks/triangle/test_painter/core/saving.hpp"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <system_error>

#include "tasks/triangle/test_painter/core/bmp.hpp"
#include "tasks/triangle/test_painter/core/text_buffer.hpp"

namespace painter {

bool file_exists(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code form reports a failed lookup through the status instead of throwing.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::optional<std::int32_t> first_free_number(const std::filesystem::path& folder) {
  // With 1.in and 3.in present this returns 2.
  for (std::int32_t n = 1;; ++n) {
    if (!file_exists(folder / (std::to_string(n) + ".in"))) return n;
    // Tested before the increment, which would overflow at the largest value.
    if (n == std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
}

std::optional<std::string> write_file(const std::filesystem::path& path, std::string_view bytes) {
  const auto failure = [&](int error) {
    return "cannot write " + path.filename().string() + ": " +
           std::generic_category().message(error);
  };
  // Reset so that a short write that sets no errno is reported as EIO, not as an older error.
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return failure(errno);
  const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
  // Kept now because fclose may change errno.
  const int write_error = errno;
  // Closing flushes buffered bytes, so a full disk may show up only here.
  const bool closed = std::fclose(file) == 0;
  if (written != bytes.size()) return failure(write_error != 0 ? write_error : EIO);
  if (!closed) return failure(errno != 0 ? errno : EIO);
  return std::nullopt;
}

SaveResult save_test(const std::filesystem::path& folder, std::string_view field_text,
                     const Canvas* picture) {
  const std::optional<std::int32_t> n = first_free_number(folder);
  if (!n) return {0, "no free test number is left in this folder"};
  const std::string stem = std::to_string(*n);
  if (auto error = write_file(folder / (stem + ".in"), test_file_bytes(text_buffer(field_text)))) {
    return {*n, std::move(error)};
  }
  if (picture != nullptr) {
    if (auto error = write_file(folder / (stem + ".png"), bmp_bytes(*picture))) {
      // N.in stays, so the next save moves on to N + 1.
      return {*n, *error + " (" + stem + ".in was saved)"};
    }
  }
  return {*n, std::nullopt};
}

std::string saved_caption(std::int32_t number) {
  return std::to_string(number) + " SAVED";
}

}  // namespace painter
