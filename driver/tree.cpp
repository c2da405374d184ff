#include "driver/tree.hpp"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace tree {
namespace {

// nftw takes a plain function: the walk's state lives here, one walk per thread at a time.
thread_local Collected* collecting = nullptr;
thread_local std::uint64_t budget_left = 0;
thread_local std::size_t root_length = 0;

thread_local bool saw_unreadable = false;

int add_rights(const char* path, const struct stat* st, int type, struct FTW*) {
  // FTW_PHYS: the entry's own type; a link is never a folder here.
  if (type == FTW_D || type == FTW_DNR) chmod(path, (st->st_mode & 07777) | S_IRWXU);
  if (type == FTW_DNR) saw_unreadable = true;  // its content is reached on the next pass
  return 0;
}

// Reads at most `cap` bytes of an open regular file; nullopt when it holds more.
std::optional<std::string> read_at_most(int fd, std::uint64_t cap, std::string& why) {
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode)    ? "a folder, not a file"
          : S_ISFIFO(st.st_mode) ? "a FIFO, not a regular file"
                                 : "not a regular file";
    return std::nullopt;
  }
  if (static_cast<std::uint64_t>(st.st_size) > cap) {
    why = std::to_string(st.st_size) + " bytes, more than the " + std::to_string(cap) +
          " a file may hold";
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      return std::nullopt;
    }
    if (got == 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(got) > cap) {  // it grew while being read
      why = "more than " + std::to_string(cap) + " bytes";
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

int collect_entry(const char* path, const struct stat* st, int type, struct FTW*) {
  if (type != FTW_F || !S_ISREG(st->st_mode)) return 0;  // links, FIFOs, devices, sockets
  Collected& c = *collecting;
  const std::uint64_t size = static_cast<std::uint64_t>(st->st_size);
  if (size > budget_left) {
    c.over_budget = true;
    return 1;  // stops the walk
  }
  const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  std::string why;
  std::optional<std::string> bytes;
  if (fd >= 0) {
    bytes = read_at_most(fd, budget_left, why);
    close(fd);
  }
  if (!bytes) {
    if (why.find("more than") != std::string::npos) c.over_budget = true;
    return c.over_budget ? 1 : 0;
  }
  budget_left -= bytes->size();
  c.files[std::string(path + root_length)] = std::move(*bytes);
  return 0;
}

}  // namespace

void make_removable(const fs::path& root) {
  struct stat st {};
  if (lstat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  // A folder whose rights were taken away is opened only on the pass after it got them back.
  for (int pass = 0; pass < 256; ++pass) {
    saw_unreadable = false;
    if (nftw(root.c_str(), add_rights, 16, FTW_PHYS) != 0 || !saw_unreadable) return;
  }
}

void remove(const fs::path& root) {
  make_removable(root);
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

Collected collect(const fs::path& root, std::uint64_t budget) {
  Collected c;
  struct stat st {};
  if (lstat(root.c_str(), &st) != 0) {
    c.error = "its working folder is gone";
    return c;
  }
  if (!S_ISDIR(st.st_mode)) {
    c.error = "its working folder was replaced by something else";
    return c;
  }
  make_removable(root);
  collecting = &c;
  budget_left = budget;
  root_length = root.string().size() + 1;
  const int walked = nftw(root.c_str(), collect_entry, 16, FTW_PHYS);
  collecting = nullptr;
  if (walked < 0)
    c.error = std::string("its working folder cannot be read: ") + std::strerror(errno);
  return c;
}

std::optional<std::string> read_regular(const fs::path& path, std::uint64_t cap, std::string& why) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; the file's type is checked on the
  // open descriptor, so what is read is what was checked.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  auto bytes = read_at_most(fd, cap, why);
  close(fd);
  return bytes;
}

}  // namespace tree
