#include "driver/sandbox.hpp"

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

std::vector<std::string> words(const std::string& bwrap, const fs::path& work,
                               const std::vector<std::string>& visible,
                               const std::vector<std::string>& command) {
  // Later mounts go on top of earlier ones: the working folder and the visible files are
  // mounted into the fresh /tmp when they lie under it.
  std::vector<std::string> w{bwrap,  "--ro-bind", "/",     "/",       "--dev",
                             "/dev", "--proc",    "/proc", "--tmpfs", "/tmp"};
  for (const auto& file : visible) w.insert(w.end(), {"--ro-bind", file, file});
  w.insert(w.end(),
           {"--bind", work.string(), work.string(), "--chdir", work.string(), "--setenv", "TMPDIR",
            "/tmp", "--unshare-pid", "--unshare-net", "--unshare-ipc", "--unshare-uts",
            "--die-with-parent", "--new-session", "--cap-drop", "ALL", "--"});
  w.insert(w.end(), command.begin(), command.end());
  return w;
}

const std::string& bwrap() {
  static std::string path;
  static std::once_flag checked;
  std::call_once(checked, [] {
    std::string why = "no bwrap program on the PATH (Debian package bubblewrap)";
    if (const std::string found = find_bwrap(); !found.empty()) {
      const auto r = process::run(
          {.program = found,
           .args = {"--ro-bind", "/", "/", "--unshare-pid", "--unshare-net", "--", "/bin/true"},
           .timeout_seconds = 20});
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
