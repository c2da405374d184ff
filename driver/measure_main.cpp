// package_measure PROGRAM [ARGS...]: runs the program as its only child and writes on descriptor
// 3 how it ended and what it used: "exec ERRNO" when it could not be started, then
// "status S cpu_us U maxrss_kb K". The driver starts every program through this small process:
// a process forked from the driver starts with the driver's own memory counted as its peak, and
// one forked from here starts with almost none, so the peak is the program's own.
// Async-signal-safe calls only in the child; no allocation at all.
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int report_fd = 3;

void report(const char* text, int length) {
  if (length > 0) [[maybe_unused]]
    const auto written = write(report_fd, text, length);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || fcntl(report_fd, F_SETFD, FD_CLOEXEC) != 0) return 125;
  const pid_t pid = fork();
  if (pid < 0) return 125;
  if (pid == 0) {
    execv(argv[1], argv + 1);
    char text[32];
    report(text, snprintf(text, sizeof text, "exec %d\n", errno));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0)
    if (errno != EINTR) return 125;
  const long long cpu_us = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                           usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  char text[96];
  report(text, snprintf(text, sizeof text, "status %d cpu_us %lld maxrss_kb %ld\n", status, cpu_us,
                        usage.ru_maxrss));
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}
