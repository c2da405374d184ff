// The runner itself, driven through /bin/sh so it needs no program of the package.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "driver/process.hpp"

namespace {

process::Run shell(const std::string& script) {
  return process::Run{.program = "/bin/sh", .args = {"-c", script}};
}

TEST(BlackBox, CollectsStreamsExitCodeAndFiles) {
  auto request =
      shell("cat given.txt > copy.txt; mkdir sub; tr a b > sub/t; echo out; echo err >&2; exit 3");
  request.files = {{"given.txt", "bytes\r\n"}};
  request.stdin_data = "aaa";
  const auto r = process::run(request);
  EXPECT_TRUE(r.exited(3));
  EXPECT_EQ(r.out, "out\n");
  EXPECT_EQ(r.err, "err\n");
  const std::map<std::string, std::string> files{
      {"given.txt", "bytes\r\n"}, {"copy.txt", "bytes\r\n"}, {"sub/t", "bbb"}};
  EXPECT_EQ(r.files, files);
}

TEST(BlackBox, EachRunGetsAFreshEmptyFolder) {
  auto first = shell("touch left_behind; ls");
  EXPECT_EQ(process::run(first).out, "left_behind\n");
  EXPECT_EQ(process::run(shell("ls")).out, "");
}

TEST(BlackBox, NoStdinDataMeansEmptyInput) {
  EXPECT_EQ(process::run(shell("wc -c")).out, "0\n");
}

TEST(BlackBox, ReportsSignalAndTimeout) {
  EXPECT_EQ(process::run(shell("kill -SEGV $$")).signal, SIGSEGV);
  auto slow = shell("sleep 5");
  slow.timeout_seconds = 0.2;
  const auto r = process::run(slow);
  EXPECT_TRUE(r.timed_out);
  EXPECT_LT(r.wall_seconds, 4.0);
}

TEST(BlackBox, CpuLimitStopsABusyProgramButNotAWaitingOne) {
  auto busy = shell("while :; do :; done");
  busy.cpu_limit_seconds = 0.5;  // rounded up to one second
  busy.timeout_seconds = 30;
  const auto r = process::run(busy);
  EXPECT_EQ(r.signal, SIGXCPU);
  EXPECT_FALSE(r.timed_out);
  // Nearer 1 s than 0.5 s, so the limit was rounded up. Not 1 s itself: the CPU time the kernel
  // reports for a stopped program can fall a tenth short of the limit it stopped it at.
  EXPECT_GE(r.cpu_seconds, 0.75);
  // The limit counts CPU time, not wall time: a sleeping program finishes.
  auto sleeping = shell("sleep 1.5; exit 4");
  sleeping.cpu_limit_seconds = 1;
  EXPECT_TRUE(process::run(sleeping).exited(4));
}

TEST(BlackBox, FileSizeLimitStopsAnOutputWithoutEnd) {
  process::Run endless{.program = "/usr/bin/yes", .timeout_seconds = 30};
  endless.file_size_limit_bytes = 1 << 20;
  const auto r = process::run(endless);
  EXPECT_EQ(r.signal, SIGXFSZ);
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.out.size(), 1u << 20);
  // Files the program writes beside its output are held to the same size.
  auto file = shell("head -c 2000 /dev/zero > made; head -c 100 /dev/zero > small");
  file.file_size_limit_bytes = 1000;
  const auto f = process::run(file);
  EXPECT_EQ(f.files.at("made").size(), 1000u);
  EXPECT_EQ(f.files.at("small").size(), 100u);
}

// Allocates at the end of a chain of calls that `path` picks, so each new path is a call stack
// never seen before, which the address sanitizer records under a lock of its own.
[[gnu::noinline]] void allocate_along(std::uint32_t path, int depth) {
  if (depth == 0) {
    const auto bytes = std::make_unique<char[]>(16);
    asm volatile("" : : "r"(bytes.get()) : "memory");
    return;
  }
  if (path & 1)
    allocate_along(path >> 1, depth - 1);
  else
    [&] { allocate_along(path >> 1, depth - 1); }();
  asm volatile("");  // no tail call: every level keeps its frame
}

TEST(BlackBox, RunsWhileAnotherThreadAllocatesAllEnd) {
  // The commands run programs from several threads at once. A child that allocated memory
  // between fork and exec could wait forever on a lock another thread held at the fork.
  std::atomic<bool> stop = false;
  std::thread noise([&stop] {
    for (std::uint32_t path = 0; !stop; ++path) allocate_along(path, 24);
  });
  int failed = 0;
  for (int i = 0; i < 300; ++i)
    if (!process::run({.program = "/bin/true", .timeout_seconds = 5}).exited(0)) ++failed;
  stop = true;
  noise.join();
  EXPECT_EQ(failed, 0);
}

TEST(BlackBox, StdoutClosedOrFull) {
  auto closed = shell("echo x || exit 9");
  closed.stdout_mode = process::Stdout::closed;
  EXPECT_TRUE(process::run(closed).exited(9));
  auto full = shell("echo x || exit 8");
  full.stdout_mode = process::Stdout::full_device;
  EXPECT_TRUE(process::run(full).exited(8));
}

TEST(BlackBox, MissingProgramExits127) {
  EXPECT_TRUE(process::run({.program = "/nonexistent/program"}).exited(127));
}

TEST(BlackBox, BinPathDefaultsToThisBuildsPrograms) {
  EXPECT_EQ(process::bin_path("tri_sol_a"), std::string(PACKAGE_BIN_DIR) + "/tri_sol_a");
  EXPECT_EQ(process::bin_path("x", "/elsewhere"), "/elsewhere/x");
}

}  // namespace
