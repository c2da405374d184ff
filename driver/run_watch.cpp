#include "driver/run_watch.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "driver/contained_run.hpp"
#include "driver/failure.hpp"
#include "driver/interrupt.hpp"

namespace process {
namespace {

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

// Reaps the ended process. Whatever it left running in its process group ends with it; the
// zombie still holds the group's number, so no other group can have it.
void reap(pid_t pid, Ending& ending) {
  kill(-pid, SIGKILL);
  interrupt::forget_child(pid);
  while (wait4(pid, &ending.status, 0, &ending.usage) < 0 && errno == EINTR) {
  }
  interrupt::reaped(pid);
}

void stop_all(const Watched& run) {
  if (run.group) run.group->kill_all();
  kill(-run.pid, SIGKILL);
  kill(run.pid, SIGKILL);
}

}  // namespace

Ending watch(const Watched& run) {
  Ending ending;
  const bool cpu_watched = run.group && run.cpu_limit_seconds > 0;
  // A descriptor that turns readable when the process ends, so the wait wakes at once; where the
  // kernel has none (before Linux 5.3) the loop sleeps between looks, at most 2 ms.
  const Descriptor ended_fd{static_cast<int>(syscall(SYS_pidfd_open, run.pid, 0))};
  auto pause = std::chrono::microseconds(50);
  auto next_folder_look = run.start;
  for (;;) {
    // Seen ended but not yet reaped, so its pid is not reused while it is still registered.
    siginfo_t ended{};
    const int seen = waitid(P_PID, static_cast<id_t>(run.pid), &ended, WEXITED | WNOHANG | WNOWAIT);
    if (seen == 0 && ended.si_pid == run.pid) {
      reap(run.pid, ending);
      return ending;
    }
    if (seen < 0 && errno != EINTR) throw ToolFailure("process: wait failed");
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<double> elapsed = now - run.start;
    if (!ending.timed_out && elapsed.count() > run.backstop_seconds) {
      ending.timed_out = true;
      stop_all(run);
    }
    // The CPU time of all the run's processes together, held to the limit as it goes.
    if (cpu_watched && run.group->cpu_seconds() > run.cpu_limit_seconds) stop_all(run);
    if (!run.bounded_folder.empty() && now >= next_folder_look) {
      next_folder_look = now + std::chrono::milliseconds(100);
      if (!ending.folder_over && folder_over_bounds(run.bounded_folder)) {
        ending.folder_over = true;
        stop_all(run);
      }
    }
    if (ended_fd.fd >= 0) {
      const double left = run.backstop_seconds - elapsed.count();
      const double wait_ms = cpu_watched ? 20 : 100;
      pollfd wake{.fd = ended_fd.fd, .events = POLLIN, .revents = 0};
      poll(&wake, 1,
           ending.timed_out ? 10 : static_cast<int>(std::clamp(left * 1000, 1.0, wait_ms)));
      continue;
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(2)) pause *= 2;
  }
}

}  // namespace process
