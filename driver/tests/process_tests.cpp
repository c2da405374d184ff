// The runner itself, driven through /bin/sh so it needs no program of the package: what it
// collects, and the limits and containment of every run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "driver/process.hpp"
#include "driver/run_group.hpp"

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
  busy.cpu_limit_seconds = 0.5;
  busy.timeout_seconds = 30;
  const auto r = process::run(busy);
  EXPECT_FALSE(r.timed_out);
  EXPECT_FALSE(r.exited(0));
  if (run_group::available()) {
    // The run's group is held to the limit itself, as it goes.
    EXPECT_EQ(r.signal, SIGKILL);
    EXPECT_GT(r.cpu_seconds, 0.5);
    EXPECT_LT(r.cpu_seconds, 0.9);
  } else {
    // The kernel's per-process limit, rounded up to a second. Not 1 s itself: the CPU time the
    // kernel reports for a stopped program can fall a tenth short of the limit it stopped it at.
    EXPECT_EQ(r.signal, SIGXCPU);
    EXPECT_GE(r.cpu_seconds, 0.75);
  }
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

TEST(BlackBox, AProgramThatCannotRunSaysWhy) {
  // A scratch folder of the test's own, so that two test runs at once never share it.
  std::string folder = (std::filesystem::temp_directory_path() / "process_tests.XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::ofstream(folder + "/plain") << "echo hi\n";  // no permission to run
  std::ofstream(folder + "/text") << "not a program\n";
  std::filesystem::permissions(folder + "/text", std::filesystem::perms::owner_all);
  const struct {
    std::string program, why;
  } rows[] = {
      {"/nonexistent/program", "No such file or directory"},
      {folder, "a folder, not a program"},
      {folder + "/plain", "Permission denied"},
      {folder + "/text", "Exec format error"},  // neither a binary nor a script
  };
  for (const auto& row : rows) {
    for (const bool sandboxed : {false, true}) {
      const auto r = process::run({.program = row.program, .sandboxed = sandboxed});
      EXPECT_FALSE(r.exited(0)) << row.program;
      EXPECT_EQ(r.failure, "cannot run " + row.program + ": " + row.why) << sandboxed;
    }
  }
  std::filesystem::remove_all(folder);
}

// The process whose command line is `sleep SECONDS`, or 0.
pid_t sleeping(const std::string& seconds) {
  const std::string wanted = std::string("sleep\0", 6) + seconds + '\0';
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (process::read_file(entry.path().string() + "/cmdline").value_or("") == wanted)
      return std::stoi(name);
  }
  return 0;
}

TEST(Contained, NoChildOutlivesItsRun) {
  process::catch_orphans();
  const struct {
    std::string what, script;
    bool sandboxed;
  } rows[] = {
      {"in its group", "sleep 4247.1 & echo started", false},
      {"in its own session", "setsid sleep 4247.2 & echo started", false},
      {"in the sandbox", "sleep 4247.3 & echo started", true},
      {"in its own session in the sandbox", "setsid sleep 4247.4 & echo started", true},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    auto request = shell(rows[i].script + "; sleep 0.2");
    request.sandboxed = rows[i].sandboxed;
    EXPECT_EQ(process::run(request).out, "started\n") << rows[i].what;
    const std::string seconds = "4247." + std::to_string(i + 1);
    pid_t left = 0;
    for (int wait = 0; wait < 20 && (left = sleeping(seconds)) != 0; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(left, 0) << rows[i].what;
    if (left != 0) kill(left, SIGKILL);
  }
}

TEST(Contained, PeakMemoryIsMeasuredAndHeldToTheLimit) {
  // sort holds its one line of 320 MiB in memory.
  const std::string hog = "head -c 335544320 /dev/zero | sort -S 400M > /dev/null";
  const struct {
    std::string script;
    std::uint64_t limit_mib;
    bool exceeded;
  } rows[] = {{hog, 256, true}, {hog, 512, false}, {"true", 256, false}};
  for (const bool sandboxed : {false, true}) {
    for (const auto& row : rows) {
      auto request = shell(row.script);
      request.memory_limit_bytes = row.limit_mib * process::mebibyte;
      request.sandboxed = sandboxed;
      const auto r = process::run(request);
      EXPECT_EQ(r.memory_exceeded, row.exceeded) << row.script << " " << row.limit_mib;
      EXPECT_EQ(r.exited(0), !row.exceeded) << row.script << r.err;
      // Stopped at the limit by the run's group, or measured past it without one.
      if (row.script == hog) {
        EXPECT_GE(r.peak_memory_bytes, row.exceeded && run_group::available()
                                           ? row.limit_mib * process::mebibyte
                                           : 320 * process::mebibyte);
      }
      // The measured peak is the program's own, not the driver's: a small program is small.
      if (row.script == "true") {
        EXPECT_LT(r.peak_memory_bytes, 16 * process::mebibyte);
      }
    }
  }
}

TEST(Contained, TheSandboxShowsTheMachineReadOnlyAndNothingElse) {
  const std::string outside = ::testing::TempDir() + "process_tests_outside";
  std::filesystem::create_directories(outside);
  const struct {
    std::string script, out;
  } rows[] = {
      {"touch " + outside + "/x 2>/dev/null || echo refused", "refused\n"},
      {"touch made && ls", "made\n"},
      {"echo x > /tmp/process_tests_private && echo written", "written\n"},  // its own /tmp
      {"tail -n +3 /proc/net/dev | cut -d: -f1 | tr -d ' '", "lo\n"},        // no network
      {"test -e /proc/" + std::to_string(getpid()) + " && echo seen || echo hidden", "hidden\n"},
  };
  for (const auto& row : rows) {
    auto request = shell(row.script);
    request.sandboxed = true;
    const auto r = process::run(request);
    EXPECT_TRUE(r.exited(0)) << row.script << r.err;
    EXPECT_EQ(r.out, row.out) << row.script;
  }
  EXPECT_FALSE(std::filesystem::exists(outside + "/x"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/process_tests_private"));
  std::filesystem::remove_all(outside);
}

TEST(Contained, OutputAndWhatIsReadBackAreBounded) {
  const struct {
    std::string what, script;
  } rows[] = {
      // Each file under the limit of one file, together more than the driver reads back.
      {"two large files", "truncate -s 200M a; truncate -s 200M b"},
      {"a file past the limit", "head -c 300M /dev/zero > big"},
      {"standard output without end", "yes"},
  };
  for (const auto& row : rows) {
    const auto r = process::run(shell(row.script));
    EXPECT_TRUE(r.output_exceeded) << row.what;
    EXPECT_FALSE(r.exited(0)) << row.what;
    std::uint64_t read = r.out.size() + r.err.size();
    for (const auto& [name, bytes] : r.files) read += bytes.size();
    EXPECT_LE(read, process::max_output_bytes) << row.what;
  }
}

TEST(Contained, TheFolderIsReadAndRemovedWithoutFollowingLinks) {
  const std::string outside = ::testing::TempDir() + "process_tests_kept";
  std::filesystem::create_directories(outside + "/inner");
  std::ofstream(outside + "/inner/secret") << "kept";
  const auto read_only = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec;
  std::filesystem::permissions(outside + "/inner", read_only);
  const auto r = process::run(shell("ln -s " + outside + "/inner dir; ln -s " + outside +
                                    "/inner/secret file; mkdir locked; chmod 000 locked"));
  EXPECT_TRUE(r.exited(0)) << r.err << r.failure;
  EXPECT_EQ(r.files.count("dir/secret") + r.files.count("file"), 0u) << "links are not read";
  EXPECT_EQ(
      std::filesystem::status(outside + "/inner").permissions() & std::filesystem::perms::owner_all,
      read_only);
  EXPECT_EQ(process::read_file(outside + "/inner/secret"), "kept");
  std::filesystem::permissions(outside + "/inner", std::filesystem::perms::owner_all);
  std::filesystem::remove_all(outside);

  // A program that removes its own folder has crashed; the runner goes on.
  const auto gone = process::run(shell("rm -rf \"$PWD\""));
  EXPECT_EQ(gone.failure, "its working folder is gone");
  EXPECT_FALSE(gone.exited(0));
}

TEST(Contained, InputNamesStayInTheFolderAndTestsAreRegularFiles) {
  for (const std::string name : {"../x", "/tmp/x", "a/../../x", ""})
    EXPECT_THROW(process::run({.program = "/bin/true", .files = {{name, "x"}}}), std::runtime_error)
        << name;
  const std::string folder = ::testing::TempDir() + "process_tests_tests";
  std::filesystem::create_directories(folder + "/dir.in");
  ASSERT_EQ(mkfifo((folder + "/fifo.in").c_str(), 0644), 0);
  std::filesystem::create_symlink(folder + "/fifo.in", folder + "/link.in");
  const struct {
    std::string path, why;
  } rows[] = {
      {folder + "/dir.in", "a folder, not a file"},
      {folder + "/fifo.in", "a FIFO, not a regular file"},
      {folder + "/link.in", "a FIFO, not a regular file"},
      {"/dev/zero", "not a regular file"},
      {folder + "/huge.in", "268435457 bytes, more than the 268435456 a file may hold"},
  };
  std::ofstream(folder + "/huge.in");
  std::filesystem::resize_file(folder + "/huge.in", process::max_test_bytes + 1);
  for (const auto& row : rows) {
    std::string why;
    EXPECT_EQ(process::read_test(row.path, why), std::nullopt) << row.path;
    EXPECT_EQ(why, row.why) << row.path;
  }
  std::filesystem::remove_all(folder);
}

TEST(BlackBox, BinPathDefaultsToThisBuildsPrograms) {
  EXPECT_EQ(process::bin_path("tri_sol_a"), std::string(PACKAGE_BIN_DIR) + "/tri_sol_a");
  EXPECT_EQ(process::bin_path("x", "/elsewhere"), "/elsewhere/x");
}

}  // namespace
