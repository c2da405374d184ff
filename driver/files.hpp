// Files the driver's commands write, written so that a reader never sees half of one and an
// interrupted command leaves the previous one whole:
//   - a file is written under a fresh temporary name in its own folder (created exclusively, so
//     an existing path, and a symlink in particular, is never opened for writing) and then
//     renamed over its name; a symlink at that name is replaced, never followed;
//   - a folder is drawn in whole beside the one it replaces and then swapped in with one
//     exchange of names where the filesystem allows it (else two renames), and the old one is
//     removed.
// Temporary names start with '.' and hold ".tmp-", so they never look like a result. While one
// exists it is registered with the interrupt module, which removes it on SIGINT and SIGTERM.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// Writes bytes as `path`, whole or not at all. Throws ToolFailure naming the path and the
// system's reason (the folder is missing, a folder has that name, no space left, ...).
void write_whole(const std::filesystem::path& path, std::string_view bytes);

// The same, its folder (and the folders above it) made first: for the tool's own tables.
void write_whole_in_folder(const std::filesystem::path& path, std::string_view bytes);

// The same without throwing: empty when written, else why not.
std::string try_write_whole(const std::filesystem::path& path, std::string_view bytes);

// A new empty folder beside `target` (in the same parent folder, which is created when
// missing), for drawing the folder's next content in; registered as temporary until it is
// swapped in or removed by a NewFolder. Throws ToolFailure when it cannot be made.
class NewFolder {
 public:
  explicit NewFolder(const std::filesystem::path& target);
  ~NewFolder();  // removes the new folder unless it was swapped in
  NewFolder(const NewFolder&) = delete;
  NewFolder& operator=(const NewFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& target() const { return target_; }

  // Puts the new folder in the target's place, whole, and removes the old one (a file or a
  // symlink of that name is replaced, its target left alone). Throws ToolFailure when
  // the swap fails; the target is then as it was.
  void swap_in();

  // Puts the new folder at the target's name only when nothing stands there (one rename that
  // never replaces). Throws ToolFailure, the target left alone, when something does or
  // the rename fails.
  void move_in();

 private:
  std::filesystem::path target_, path_;
  bool done_ = false;
};

// A fresh folder of this run's own under the system's temporary folder (TMPDIR), named
// PREFIX.XXXXXX; removed with all it holds when the object goes, and by the interrupt module
// when the driver is interrupted. Throws ToolFailure when it cannot be made.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace files
