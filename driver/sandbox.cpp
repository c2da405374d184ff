/*
 * Builds the bubblewrap command line around a program and decides, once per process, whether
 * bubblewrap can be used. The PATH is searched for bwrap, and the one found must pass a trial run
 * through process::run before its path is kept; an empty path stands for no sandbox. The word list
 * is order-sensitive, as bubblewrap carries out its mounts in the order given.
 */
#include "driver/sandbox.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <mutex>

#include "driver/process.hpp"

namespace fs = std::filesystem;

namespace sandbox {
namespace {

std::string find_bwrap() {
  const char* path = std::getenv("PATH");
  std::string folders = path && *path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = folders.find(':', start);
    // On the last folder colon is npos, and the oversized count makes substr take the rest.
    const std::string folder = folders.substr(start, colon - start);
    if (!folder.empty()) {
      const std::string candidate = folder + "/bwrap";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string::npos) return "";
    start = colon + 1;
  }
}

}  // namespace

std::vector<std::string> words(const std::string& bwrap, const View& view,
                               const std::vector<std::string>& command) {
  std::vector<std::string> w{bwrap, "--unshare-user", "--disable-userns"};
  // The system's folders, read-only; those that are links (a merged /usr) stay links.
  for (const char* folder :
       {"/usr", "/etc", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
    std::error_code error;
    // symlink_status does not follow links: where /bin points to usr/bin, the words are --symlink
    // usr/bin /bin. Folders this system lacks are left out, since bwrap fails on a missing source.
    const auto status = fs::symlink_status(folder, error);
    if (error || !fs::exists(status)) continue;
    if (fs::is_symlink(status))
      w.insert(w.end(), {"--symlink", fs::read_symlink(folder, error).string(), folder});
    else if (fs::is_directory(status))
      w.insert(w.end(), {"--ro-bind", folder, folder});
  }
  // A tmpfs of size 0 would have no limit, so 0 becomes 1 byte. The option holds for the next
  // --tmpfs alone, so it is given twice, and /dev/shm and /tmp may each fill up to it.
  const std::string size = std::to_string(view.tmp_bytes > 0 ? view.tmp_bytes : 1);
  // Later mounts go on top of earlier ones: the working folder and the program are mounted into
  // the fresh /tmp when they lie under it.
  w.insert(w.end(), {"--proc",
                     "/proc",
                     "--dev",
                     "/dev",
                     "--size",
                     size,
                     "--tmpfs",
                     "/dev/shm",
                     "--remount-ro",
                     "/dev",
                     "--size",
                     size,
                     "--tmpfs",
                     "/tmp",
                     "--ro-bind",
                     view.program_copy,
                     view.program,
                     "--bind",
                     view.work.string(),
                     view.work.string(),
                     "--chdir",
                     view.work.string(),
                     "--setenv",
                     "TMPDIR",
                     "/tmp",
                     "--unshare-pid",
                     "--unshare-net",
                     "--unshare-ipc",
                     "--unshare-uts",
                     "--die-with-parent",
                     "--new-session",
                     "--cap-drop",
                     "ALL",
                     "--"});
  // After "--", words of the command that start with a dash are not read as bwrap's options.
  w.insert(w.end(), command.begin(), command.end());
  return w;
}

User unprivileged_user() {
  static const User user = [] {
    const passwd* nobody = getpwnam("nobody");
    return nobody ? User{nobody->pw_uid, nobody->pw_gid} : User{65534, 65534};
  }();
  return user;
}

const std::string& bwrap() {
  static std::string path;
  static std::once_flag checked;
  std::call_once(checked, [] {
    std::string why = "no bwrap program on the PATH (Debian package bubblewrap)";
    if (const std::string found = find_bwrap(); !found.empty()) {
      // Under a root driver the trial runs as the unprivileged user, as solvers do, since
      // namespaces open to root may be refused to others. It is not sandboxed itself: that needs
      // the answer still being worked out here.
      const auto r =
          process::run({.program = found,
                        .args = {"--unshare-user", "--disable-userns", "--ro-bind", "/", "/",
                                 "--unshare-pid", "--unshare-net", "--", "/bin/true"},
                        .timeout_seconds = 20,
                        .unprivileged = true});
      if (r.exited(0))
        path = found;
      else
        why = "bwrap fails here: " + r.err.substr(0, r.err.find('\n'));
    }
    if (path.empty())
      std::cerr << "package_run: solvers run without a sandbox (" << why
                << "), each only in a process group of its own\n";
  });
  return path;
}

}  // namespace sandbox
