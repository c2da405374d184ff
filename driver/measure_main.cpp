// package_measure [--user UID GID] SECONDS PROGRAM [ARGS...]: runs the program as its only
// child (as that user, when given), kills it after SECONDS of wall time, and writes on
// descriptor 3 how it ended and what it used: "exec ERRNO" when it could not be started, then
// "status S cpu_us U maxrss_kb K timeout T". The driver starts every program through this small
// process: a process forked from the driver starts with the driver's own memory counted as its
// peak, and one forked from here with almost none, so the peak is the program's own; and a
// program stopped for its time is still measured. It stays out of the program's reach: outside
// the sandbox (it starts bubblewrap), not dumpable, so no process of the same user can open its
// descriptors or trace it, and the program runs as another user when the driver is root.
// No allocation and async-signal-safe calls only, in the child and in the parent.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace {

constexpr int report_fd = 3;

void report(const char* text, int length) {
  if (length > 0) [[maybe_unused]]
    const auto written = write(report_fd, text, length);
}

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

// A user or group id given in decimal.
bool read_id(const char* text, unsigned long& id) {
  char* end = nullptr;
  errno = 0;
  id = strtoul(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && id < 0xFFFFFFFFUL;
}

int main(int argc, char** argv) {
  if (fcntl(report_fd, F_SETFD, FD_CLOEXEC) != 0) return 125;
  // It dies with the driver, and no process of its user may read or trace it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  prctl(PR_SET_DUMPABLE, 0);
  int first = 1;
  bool other_user = false;
  unsigned long uid = 0, gid = 0;
  if (argc > 3 && argv[1] == std::string_view("--user")) {
    if (!read_id(argv[2], uid) || !read_id(argv[3], gid)) return 125;
    other_user = true;
    first = 4;
  }
  if (argc < first + 2) return 125;
  char* end = nullptr;
  const double seconds = strtod(argv[first], &end);
  if (*end != '\0' || !(seconds > 0)) return 125;
  // SIGCHLD is waited for, not handled; the child gets the mask it had.
  sigset_t child_ended, before;
  sigemptyset(&child_ended);
  sigaddset(&child_ended, SIGCHLD);
  sigprocmask(SIG_BLOCK, &child_ended, &before);
  const pid_t pid = fork();
  if (pid < 0) return 125;
  if (pid == 0) {
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (other_user && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(gid)) != 0 ||
                       setuid(static_cast<uid_t>(uid)) != 0)) {
      char text[32];
      report(text, snprintf(text, sizeof text, "exec %d\n", errno));
      _exit(127);
    }
    execv(argv[first + 1], argv + first + 1);
    char text[32];
    report(text, snprintf(text, sizeof text, "exec %d\n", errno));
    _exit(127);
  }
  const double deadline = now() + seconds;
  int status = 0, timed_out = 0;
  rusage usage{};
  for (;;) {
    const pid_t got = wait4(pid, &status, WNOHANG, &usage);
    if (got == pid) break;
    if (got < 0 && errno != EINTR) return 125;
    const double left = deadline - now();
    if (left <= 0) {
      timed_out = 1;
      kill(pid, SIGKILL);
      while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) return 125;
      break;
    }
    const double wait = left < 1 ? left : 1;
    timespec pause{static_cast<time_t>(wait),
                   static_cast<long>((wait - static_cast<time_t>(wait)) * 1e9)};
    sigtimedwait(&child_ended, nullptr, &pause);
  }
  const long long cpu_us = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                           usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  char text[128];
  report(text, snprintf(text, sizeof text, "status %d cpu_us %lld maxrss_kb %ld timeout %d\n",
                        status, cpu_us, usage.ru_maxrss, timed_out));
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}
