// Hostile programs against the runner: each tries to forge its result, to use more than its
// limits through children, shared memory or the disk, or to see what is not its own. Every row
// states what the run must report. Rows that need a control group (or root) are skipped, and
// say so, on a machine without one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "driver/process.hpp"
#include "driver/run_group.hpp"

namespace {

constexpr std::uint64_t mib = process::mebibyte;

process::Run hostile(const std::string& script) {
  return process::Run{.program = "/bin/sh",
                      .args = {"-c", script},
                      .timeout_seconds = 20,
                      .cpu_limit_seconds = 5,
                      .memory_limit_bytes = 256 * mib,
                      .sandboxed = true};
}

TEST(Hostile, NothingTheProgramWritesChangesItsResult) {
  // The measuring process's report, through any descriptor 3 the program can find.
  const std::string forge =
      "for f in /proc/[0-9]*/fd/3; do printf 'status 0 cpu_us 0 maxrss_kb 1 timeout 0\\n' "
      "> $f 2>/dev/null; done; head -c 300M /dev/zero | sort -S 400M > /dev/null; exit 7";
  for (const bool sandboxed : {true, false}) {
    auto request = hostile(forge);
    request.sandboxed = sandboxed;
    request.unprivileged = true;
    const auto r = process::run(request);
    EXPECT_FALSE(r.exited(0)) << sandboxed;
    EXPECT_TRUE(r.memory_exceeded) << sandboxed;
    if (!r.memory_exceeded) {
      EXPECT_EQ(r.exit_code, 7) << sandboxed;
    }
  }
}

TEST(Hostile, TheRunsProcessesAreCountedTogether) {
  if (!run_group::available()) GTEST_SKIP() << "no control group here";
  const struct {
    std::string what, script;
    bool memory, cpu;
  } rows[] = {
      {"a child never waited for", "(head -c 300M /dev/zero | sort -S 400M > /dev/null &); sleep 8",
       true, false},
      {"two children at once",
       "head -c 200M /dev/zero | sort -S 300M >/dev/null & head -c 200M /dev/zero | sort -S 300M "
       ">/dev/null & wait",
       true, false},
      {"shared memory of its own /dev/shm",
       "head -c 200M /dev/zero > /dev/shm/a; head -c 100M "
       "/dev/zero > /tmp/b; sleep 1",
       true, false},
      {"children burning CPU, never reaped",
       "(while :; do :; done) & (while :; do :; done) & sleep 4", false, true},
      {"a chain of children one after another",
       "for i in 1 2 3 4; do timeout 0.9 sh -c 'while :; do :; done'; done", false, true},
  };
  for (const auto& row : rows) {
    auto request = hostile(row.script);
    request.cpu_limit_seconds = row.cpu ? 1 : 10;
    const auto r = process::run(request);
    EXPECT_FALSE(r.exited(0)) << row.what;
    EXPECT_EQ(r.memory_exceeded, row.memory)
        << row.what << ": " << r.cpu_seconds << " s, " << r.peak_memory_bytes / mib << " MiB";
    if (row.cpu) {
      EXPECT_GT(r.cpu_seconds, 1.0) << row.what;
    }
    EXPECT_LE(r.peak_memory_bytes, 256 * mib) << row.what;
  }
}

TEST(Hostile, TheNumberOfProcessesIsLimited) {
  if (!run_group::available() && geteuid() != 0) GTEST_SKIP() << "no process limit here";
  // Each sleeper is a process; the default limit stops the loop well before 200.
  auto request = hostile("n=0; while [ $n -lt 200 ]; do sleep 5 & n=$((n+1)); done; echo $n");
  request.timeout_seconds = 3;
  const auto r = process::run(request);
  EXPECT_NE(r.out, "200\n") << r.err;
  if (run_group::available()) {
    EXPECT_TRUE(r.processes_refused);
  }
  // A task that needs more may say so.
  auto more = hostile("n=0; while [ $n -lt 40 ]; do sleep 1 & n=$((n+1)); done; wait; echo $n");
  more.process_limit = 64;
  EXPECT_EQ(process::run(more).out, "40\n");
}

TEST(Hostile, TheProgramSeesOnlyTheSystemItsProgramAndItsFolder) {
  const std::string source = PACKAGE_SOURCE_DIR;
  const struct {
    std::string what, script, out;
  } rows[] = {
      {"the package's checkout", "test -e " + source + " && echo seen || echo hidden", "hidden\n"},
      {"the home folder", "test -e \"$HOME\" && echo seen || echo hidden", "hidden\n"},
      {"root's own files", "cat /etc/shadow >/dev/null 2>&1 && echo read || echo refused",
       "refused\n"},
      {"the system's programs", "test -x /usr/bin/sort && echo there", "there\n"},
      {"a read-only /dev", "touch /dev/x 2>/dev/null && echo written || echo refused", "refused\n"},
  };
  for (const auto& row : rows) {
    const auto r = process::run(hostile(row.script));
    EXPECT_TRUE(r.exited(0)) << row.what << r.err;
    EXPECT_EQ(r.out, row.out) << row.what;
  }
  if (geteuid() == 0) {
    EXPECT_NE(process::run(hostile("id -u")).out, "0\n") << "a root driver runs it as root";
  }
}

TEST(Hostile, TheFolderAndTheTemporaryFoldersAreBoundedAsAWhole) {
  const struct {
    std::string what, script;
  } rows[] = {
      {"many files under the limit of one",
       "i=0; while :; do head -c 40M /dev/zero > f$i || exit 3; i=$((i+1)); done"},
      {"files without end", "i=0; while :; do : > e$i; i=$((i+1)); done"},
  };
  for (const auto& row : rows) {
    const auto r = process::run(hostile(row.script));
    EXPECT_TRUE(r.output_exceeded) << row.what;
    EXPECT_FALSE(r.timed_out) << row.what;
  }
  // /tmp holds no more than the run's memory.
  const auto r = process::run(hostile("head -c 300M /dev/zero > /tmp/fill && echo wrote"));
  EXPECT_FALSE(r.exited(0));
  EXPECT_EQ(r.out, "");
}

TEST(Hostile, ALeftoverOfADeadDriverIsRemoved) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = std::string(tmp && *tmp ? tmp : "/tmp");
  // A pid past any pid the kernel gives names a driver that is gone; the live driver's own
  // folder stays.
  const std::string dead = folder + "/package_run_test.999999999-1.abcdef";
  const std::string alive = folder + "/package_run_test." + run_group::driver_tag() + ".abcdef";
  for (const auto& path : {dead, alive}) {
    std::filesystem::create_directories(path + "/left/sub");
    std::ofstream(path + "/left/sub/f") << "x";
  }
  run_group::remove_stale("package_run_test");
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(alive + "/left/sub/f"));
  std::filesystem::remove_all(alive);
}

}  // namespace
