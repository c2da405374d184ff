#include "driver/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "driver/files.hpp"
#include "driver/interrupt.hpp"

namespace fs = std::filesystem;

namespace process {
namespace {

void write_file(const fs::path& path, const std::string& bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  f << bytes;
  if (!f) throw std::runtime_error("process: cannot write " + path.string());
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void exec_child(const std::string& work, const std::string& in_path,
                             const std::string& out_path, const std::string& err_path, Stdout mode,
                             const rlimit* cpu_limit, const rlimit* size_limit,
                             std::vector<char*>& argv) {
  interrupt::unblock_in_child();
  setpgid(0, 0);
  if (cpu_limit && setrlimit(RLIMIT_CPU, cpu_limit) != 0) _exit(126);
  if (size_limit && setrlimit(RLIMIT_FSIZE, size_limit) != 0) _exit(126);
  if (chdir(work.c_str()) != 0) _exit(126);
  int in = open(in_path.c_str(), O_RDONLY);
  int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || err < 0) _exit(126);
  dup2(in, 0);
  dup2(err, 2);
  if (mode == Stdout::closed) {
    close(1);
  } else {
    int out = mode == Stdout::full_device
                  ? open("/dev/full", O_WRONLY)
                  : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(126);
    dup2(out, 1);
    if (out != 1) close(out);
  }
  if (in != 0) close(in);
  if (err != 2) close(err);
  execv(argv[0], argv.data());
  _exit(127);
}

// A file descriptor closed on every way out of its scope.
struct Descriptor {
  int fd;
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string bin_path(const std::string& name, const std::string& bin_dir) {
  if (!bin_dir.empty()) return bin_dir + "/" + name;
#ifdef PACKAGE_BIN_DIR
  return std::string(PACKAGE_BIN_DIR) + "/" + name;
#else
  return name;
#endif
}

Result run(const Run& request) {
  // The run's folder, removed (with all it holds) on every way out of run().
  const files::ScratchFolder folder("package_run");
  const fs::path& base = folder.path();
  const fs::path work = base / "work";
  fs::create_directory(work);
  for (const auto& [name, bytes] : request.files) write_file(work / name, bytes);
  write_file(base / "stdin", request.stdin_data.value_or(""));
  const std::string in_path = request.stdin_data ? (base / "stdin").string() : "/dev/null";
  const std::string out_path = (base / "stdout").string();
  const std::string err_path = (base / "stderr").string();
  const std::string work_dir = work.string();

  std::string program = fs::absolute(request.program).string();
  std::vector<std::string> words{program};
  words.insert(words.end(), request.args.begin(), request.args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // Everything the child needs is computed before fork: the child may only make
  // async-signal-safe calls. An allocation there can wait forever on a lock that another thread
  // of this process held at the moment of the fork.
  rlimit cpu_limit{};
  if (request.cpu_limit_seconds > 0) {
    const double whole = std::ceil(request.cpu_limit_seconds);
    const auto soft = static_cast<rlim_t>(whole < 1e6 ? whole : 1e6);
    cpu_limit = {soft, soft + 1};
  }
  const rlimit* limit = request.cpu_limit_seconds > 0 ? &cpu_limit : nullptr;
  const rlimit size_limit{static_cast<rlim_t>(request.file_size_limit_bytes),
                          static_cast<rlim_t>(request.file_size_limit_bytes)};
  const rlimit* sizes = request.file_size_limit_bytes > 0 ? &size_limit : nullptr;

  Result result;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = interrupt::fork_child();
  if (pid < 0) throw std::runtime_error("process: fork failed");
  if (pid == 0)
    exec_child(work_dir, in_path, out_path, err_path, request.stdout_mode, limit, sizes, argv);

  // A descriptor that turns readable when the child ends, so the wait wakes at once; where the
  // kernel has none (before Linux 5.3) the loop sleeps between looks, at most 2 ms.
  const Descriptor ended_fd{static_cast<int>(syscall(SYS_pidfd_open, pid, 0))};
  int status = 0;
  rusage usage{};
  auto pause = std::chrono::microseconds(50);
  for (;;) {
    // Seen ended but not yet reaped, so its pid is not reused while it is still registered.
    siginfo_t ended{};
    const int seen = waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT);
    if (seen == 0 && ended.si_pid == pid) {
      interrupt::forget_child(pid);
      while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
      }
      break;
    }
    if (seen < 0 && errno != EINTR) throw std::runtime_error("process: wait failed");
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!result.timed_out && elapsed.count() > request.timeout_seconds) {
      result.timed_out = true;
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
    }
    if (ended_fd.fd >= 0) {
      const double left = request.timeout_seconds - elapsed.count();
      pollfd wake{.fd = ended_fd.fd, .events = POLLIN, .revents = 0};
      poll(&wake, 1, result.timed_out ? 10 : static_cast<int>(std::clamp(left * 1000, 1.0, 100.0)));
      continue;
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(2)) pause *= 2;
  }
  result.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.cpu_seconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                       usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);

  result.out = read_file(out_path).value_or("");
  result.err = read_file(err_path).value_or("");
  // A test may have taken write permission away from the folder; give it back to clean up.
  for (const auto& entry : fs::recursive_directory_iterator(work)) {
    if (entry.is_directory())
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    if (entry.is_regular_file())
      result.files[fs::relative(entry.path(), work).string()] =
          read_file(entry.path()).value_or("");
  }
  return result;
}

}  // namespace process
