/*
 * Looks up a compiled program by its compiler, arguments and sources, and runs the compiler only
 * when no entry matches. Lookup, compile and write all happen under the entry's file lock, so a
 * process that waited for the lock finds what the first one stored.
 */
#include "tools/package_run/engine/compile_cache.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "driver/failure.hpp"
#include "driver/files.hpp"

namespace fs = std::filesystem;

namespace {

// The compiler's identity as the key holds it: a new compiler (another size or time) misses.
std::string compiler_identity(const std::string& program) {
  struct stat s {};
  if (::stat(program.c_str(), &s) != 0) return program;
  return program + '\0' + std::to_string(s.st_size) + '\0' + std::to_string(s.st_mtim.tv_sec) +
         '.' + std::to_string(s.st_mtim.tv_nsec);
}

std::string key_of(const process::Run& request) {
  std::string key = compiler_identity(request.program);
  for (const auto& a : request.args) key += '\0' + a;
  // The byte count ahead of the contents marks where they end, since a source may itself hold NUL
  // bytes.
  for (const auto& [name, bytes] : request.files)
    key += '\0' + name + '\0' + std::to_string(bytes.size()) + '\0' + bytes;
  return key;
}

// An exclusive lock on a file, held while it lives.
class Lock {
 public:
  // O_CLOEXEC keeps programs started under the lock from inheriting the descriptor; an inherited
  // copy would hold the flock past the destructor's close.
  explicit Lock(const fs::path& path)
      : fd_(::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
    if (fd_ < 0) throw ToolFailure("cannot open the lock " + path.string());
    while (::flock(fd_, LOCK_EX) != 0)
      if (errno != EINTR) throw ToolFailure("cannot lock " + path.string());
  }
  ~Lock() { ::close(fd_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> cached_compile(const fs::path& folder, const process::Run& request,
                                          std::string& error) {
  const std::string key = key_of(request);
  char name[17];
  // The hash only names the entry, as 16 hex digits plus the terminating NUL; the stored key
  // decides whether it matches.
  std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>{}(key));
  fs::create_directories(folder);
  const fs::path entry = folder / name;
  const Lock lock(fs::path(entry).concat(".lock"));
  if (process::read_file(fs::path(entry).concat(".key").string()) == key)
    if (auto binary = process::read_file(fs::path(entry).concat(".bin").string())) return binary;
  const auto r = process::run(request);
  const auto binary = r.files.find("program");
  if (!r.exited(0) || binary == r.files.end()) {
    error = r.err.substr(0, 2000);
    return std::nullopt;
  }
  // The binary first: a key on disk always has its binary beside it.
  files::write_whole(fs::path(entry).concat(".bin"), binary->second);
  files::write_whole(fs::path(entry).concat(".key"), key);
  return binary->second;
}
