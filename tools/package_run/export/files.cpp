#include "tools/package_run/export/files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/files.hpp"
#include "driver/process.hpp"
#include "judging/text.hpp"

namespace fs = std::filesystem;

std::string as_lf_text(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size() + 1);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
      text.push_back(bytes[i]);
  if (!text.empty() && text.back() != '\n') text.push_back('\n');
  return text;
}

std::string text_file_problem(const std::string& bytes) {
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return "starts with a byte-order mark";
  if (bytes.find('\r') != std::string::npos) return "holds a carriage return";
  if (!bytes.empty() && bytes.back() != '\n') return "does not end with a line end";
  if (const auto at = judge::utf8_fault_at(bytes))
    return "is not UTF-8 at byte " + std::to_string(*at);
  return "";
}

bool allowed_file_name(const std::string& name) {
  if (name.empty() || name.size() > 255 || name[0] == '.' || name[0] == '-') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '.' || c == '-'))
      return false;
  return true;
}

std::map<std::string, std::string> read_tree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (auto e = fs::recursive_directory_iterator(folder); e != fs::recursive_directory_iterator();
       ++e) {
    const std::string name = e->path().filename().string();
    if (name[0] == '.' && !(name == ".timelimit" && e.depth() == 0)) {
      if (e->is_directory()) e.disable_recursion_pending();
      continue;
    }
    if (!e->is_regular_file()) continue;
    const auto bytes = process::read_file(e->path().string());
    if (!bytes) throw ToolFailure("cannot read " + e->path().string());
    files[fs::relative(e->path(), folder).generic_string()] = *bytes;
  }
  return files;
}

std::string find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate))
      return candidate.string();
  }
  throw ToolFailure("no program " + name + " on PATH (install the Debian package " + name + ")");
}

namespace {

const char* const manifest_name = ".export-manifest";
// Held (flock) by an export while it reads and rewrites the manifest; never removed, so that
// every export locks the same file.
const char* const lock_name = ".export-lock";

bool exists_at_all(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// A folder as the system knows it: two paths name one folder when these are equal, whatever
// their text (symlinks, bind mounts).
struct Identity {
  dev_t device;
  ino_t inode;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> identity(const fs::path& path) {
  struct stat s {};
  if (stat(path.c_str(), &s) != 0) return std::nullopt;
  return Identity{s.st_dev, s.st_ino};
}

// The names an export recorded in folder's manifest.
std::set<std::string> manifest_of(const fs::path& folder) {
  std::set<std::string> names;
  if (const auto text = process::read_file((folder / manifest_name).string())) {
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) names.insert(line);
  }
  return names;
}

// A folder exports made: it has a manifest, and everything in it is listed there, a folder
// exports made, or a name that starts with '.' (the manifest, the lock, temporaries). A
// manifest that strayed into a folder of the package's own does not make it one.
bool made_by_exports(const fs::path& folder) {
  if (!exists_at_all(folder / manifest_name)) return false;
  const auto listed = manifest_of(folder);
  std::error_code error;
  for (fs::directory_iterator e(folder, error), end; !error && e != end; e.increment(error)) {
    const std::string name = e->path().filename().string();
    if (name[0] == '.' || listed.count(name)) continue;
    if (!e->is_directory(error) || !exists_at_all(e->path() / manifest_name)) return false;
  }
  return !error;
}

// Holds the folder's lock while it lives (the lock file is made when missing, never through
// a symlink); throws std::runtime_error when it cannot be taken.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder) {
    const fs::path path = folder / lock_name;
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) throw ToolFailure("cannot lock " + folder.string() + ": " + std::strerror(errno));
    while (flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd_);
      throw ToolFailure("cannot lock " + folder.string() + ": " + std::strerror(error));
    }
  }
  ~FolderLock() { close(fd_); }  // closing the last descriptor releases the lock
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

void check_export_folder(const fs::path& root_path, const fs::path& build_path,
                         const fs::path& out_path) {
  const fs::path out = fs::weakly_canonical(out_path);
  const auto root = identity(root_path), build = identity(build_path);
  if (!root) throw UsageError("cannot find the package's folder " + root_path.string());
  // The folders are compared as the system knows them, so a second path to one (a bind mount,
  // a symlink) is the same folder.
  if (const auto target = identity(out))
    for (fs::path p = fs::weakly_canonical(root_path);; p = p.parent_path()) {
      if (identity(p) == target)
        throw ExportRefused("refusing to export into " + out.string() +
                            ": it holds the package's sources");
      if (p == p.parent_path()) break;
    }
  // The folder of the package that out lies in (through its own path), unless out lies in the
  // build folder first.
  fs::path top;
  for (fs::path p = out, below;; below = p, p = p.parent_path()) {
    const auto here = identity(p);
    if (here && here == build) return;
    if (here && here == root && top.empty()) top = below;
    if (p == p.parent_path()) break;
  }
  if (top.empty() || top.filename().string().rfind("build", 0) == 0 || !exists_at_all(top)) return;
  for (fs::path p = out;; p = p.parent_path()) {
    if (made_by_exports(p)) return;
    if (p == top) break;
  }
  throw ExportRefused("refusing to export into " + out.string() + ": " + top.string() +
                      " is one of the package's own folders");
}

ExportFolder::ExportFolder(fs::path out) : out_(std::move(out)) {
  // Said at once, not after the problems are made.
  std::error_code error;
  if (exists_at_all(out_) && !fs::is_directory(out_, error))
    throw ExportRefused("refusing to export into " + out_.string() + ": it is not a folder");
}

void ExportFolder::claim(const std::string& name) const {
  claim(name, manifest_of(out_));
}

void ExportFolder::claim(const std::string& name, const std::set<std::string>& owned) const {
  if (!owned.count(name) && exists_at_all(out_ / name))
    throw ExportRefused("refusing to replace " + (out_ / name).string() +
                        ": no export made it (remove it, or export into another folder)");
}

void ExportFolder::record(const std::string& name) {
  // The folder is made at the first write, so an export that fails before leaves none behind.
  fs::create_directories(out_);
  // Another export may record into the folder at the same time: the manifest is read again and
  // rewritten under the folder's lock, so that neither loses the other's names.
  const FolderLock lock(out_);
  auto owned = manifest_of(out_);
  claim(name, owned);
  if (!owned.insert(name).second) return;
  std::string text;
  for (const auto& n : owned) text += n + "\n";
  files::write_whole(out_ / manifest_name, text);
}

void ExportFolder::write_file(const std::string& name, const std::string& bytes) {
  record(name);
  files::write_whole(out_ / name, bytes);
}

void ExportFolder::write_folder(const std::string& name,
                                const std::map<std::string, std::string>& files) {
  record(name);
  files::NewFolder folder(out_ / name);
  for (const auto& [relative, bytes] : files) {
    const fs::path path = folder.path() / relative;
    fs::create_directories(path.parent_path());
    files::write_whole(path, bytes);
  }
  folder.swap_in();
}
