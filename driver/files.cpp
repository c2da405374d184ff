#include "driver/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/interrupt.hpp"
#include "driver/tree.hpp"

namespace fs = std::filesystem;

namespace files {
namespace {

// A name no one else uses: the process, a random start and a counter.
std::string unique_suffix() {
  static const unsigned long start = std::random_device{}();
  static std::atomic<unsigned long> counter{0};
  return std::to_string(getpid()) + "-" + std::to_string(start) + "-" + std::to_string(counter++);
}

// The target's name is cut short where the temporary name would pass the 255 bytes a name may
// hold, so that every name that can be written has a temporary name of its own.
fs::path temporary_name(const fs::path& target) {
  constexpr std::size_t name_max = 255;
  const std::string suffix = ".tmp-" + unique_suffix();
  const std::string name = target.filename().string();
  return target.parent_path() / ("." + name.substr(0, name_max - 1 - suffix.size()) + suffix);
}

std::string reason(int error) {
  return std::strerror(error);
}

// Writes all of bytes to fd; false with errno set when a write fails.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string try_write_whole(const fs::path& path, std::string_view bytes) {
  if (path.filename().empty()) return "it names no file";
  int fd = -1;
  fs::path temporary;
  // O_EXCL: the temporary name is made here, never an existing file or a symlink's target.
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    int error = 0;
    temporary = interrupt::make_temporary([&] {
      const fs::path name = temporary_name(path);
      fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      error = errno;
      return name;
    });
    if (fd >= 0) break;
    interrupt::forget_temporary(temporary);
    if (error != EEXIST) return reason(error);
  }
  if (fd < 0) return "no free temporary name beside it";
  const auto abandon = [&](int error) {
    unlink(temporary.c_str());
    interrupt::forget_temporary(temporary);
    return reason(error);
  };
  if (!write_all(fd, bytes)) {
    const int error = errno;
    close(fd);
    return abandon(error);
  }
  if (close(fd) != 0) return abandon(errno);
  // rename replaces whatever has the name, a symlink included, and never follows it; it fails
  // on a folder.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    const std::string why = abandon(error);
    return error == EISDIR || error == ENOTEMPTY || error == EEXIST ? "a folder has that name"
                                                                    : why;
  }
  interrupt::forget_temporary(temporary);
  return "";
}

void write_whole(const fs::path& path, std::string_view bytes) {
  const std::string why = try_write_whole(path, bytes);
  if (!why.empty()) throw ToolFailure("cannot write " + path.string() + ": " + why);
}

void write_whole_in_folder(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  write_whole(path, bytes);
}

NewFolder::NewFolder(const fs::path& target) : target_(target) {
  if (target.filename().empty())
    throw ToolFailure("cannot draw a folder in place of " + target.string());
  std::error_code error;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  for (int attempt = 0; path_.empty() && attempt < 100; ++attempt) {
    int made = -1, why = 0;
    const fs::path name = interrupt::make_temporary([&] {
      const fs::path candidate = temporary_name(target);
      made = mkdir(candidate.c_str(), 0755);
      why = errno;
      return candidate;
    });
    if (made == 0) {
      path_ = name;
      break;
    }
    interrupt::forget_temporary(name);
    if (why != EEXIST)
      throw ToolFailure("cannot make a folder beside " + target.string() + ": " + reason(why));
  }
  if (path_.empty()) throw ToolFailure("no free temporary name beside " + target.string());
}

NewFolder::~NewFolder() {
  if (done_) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
  interrupt::forget_temporary(path_);
}

void NewFolder::move_in() {
  if (renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
    const int why = errno;
    throw ToolFailure(why == EEXIST ? target_.string() + " already exists"
                                    : "cannot make " + target_.string() + ": " + reason(why));
  }
  done_ = true;
  interrupt::forget_temporary(path_);
}

void NewFolder::swap_in() {
  // One exchange of names: the target is the old folder or the new one at every moment.
  if (renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
    done_ = true;
    std::error_code ignored;
    fs::remove_all(path_, ignored);  // now the old folder (a symlink is removed, not followed)
    interrupt::forget_temporary(path_);
    return;
  }
  const int exchange_error = errno;
  if (exchange_error == ENOENT && std::rename(path_.c_str(), target_.c_str()) == 0) {
    done_ = true;  // there was nothing to replace
    interrupt::forget_temporary(path_);
    return;
  }
  if (exchange_error != EINVAL && exchange_error != ENOSYS && exchange_error != ENOTSUP)
    throw ToolFailure("cannot swap in " + target_.string() + ": " + reason(exchange_error));
  // No exchange on this filesystem: the old one aside under a temporary name, the new one in.
  const fs::path old = interrupt::make_temporary([&] { return temporary_name(target_); });
  if (std::rename(target_.c_str(), old.c_str()) != 0) {
    const int error = errno;
    interrupt::forget_temporary(old);
    throw ToolFailure("cannot swap in " + target_.string() + ": " + reason(error));
  }
  if (std::rename(path_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    std::rename(old.c_str(), target_.c_str());
    interrupt::forget_temporary(old);
    throw ToolFailure("cannot swap in " + target_.string() + ": " + reason(error));
  }
  done_ = true;
  interrupt::forget_temporary(path_);
  std::error_code ignored;
  fs::remove_all(old, ignored);
  interrupt::forget_temporary(old);
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/" + std::string(prefix) + ".XXXXXX";
  bool made = false;
  path_ = interrupt::make_temporary([&] {
    made = mkdtemp(pattern.data()) != nullptr;
    return fs::path(pattern);
  });
  if (!made) {
    interrupt::forget_temporary(path_);
    throw ToolFailure("cannot make a scratch folder " + pattern + ": " + std::strerror(errno));
  }
}

ScratchFolder::~ScratchFolder() {
  // A program may have taken write permission away from a folder, or left links to anything:
  // its rights come back and it goes, links removed and never followed.
  tree::remove(path_);
  interrupt::forget_temporary(path_);
}

}  // namespace files
