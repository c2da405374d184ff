#include "driver/process.hpp"

#include <fcntl.h>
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
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "driver/contained_run.hpp"
#include "driver/failure.hpp"
#include "driver/files.hpp"
#include "driver/interrupt.hpp"
#include "driver/run_group.hpp"
#include "driver/run_watch.hpp"
#include "driver/sandbox.hpp"
#include "driver/tree.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define PROCESS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROCESS_ADDRESS_SANITIZER 1
#endif
#endif

namespace fs = std::filesystem;

namespace process {
namespace {

// The small program every run starts through; it reports the program's own peak memory.
constexpr const char* measure_program = "package_measure";

// An input file for the run, written whole into its fresh folder. The name stays inside it.
void write_input(const fs::path& work, const std::string& name, const std::string& bytes) {
  const fs::path relative = fs::path(name).lexically_normal();
  if (name.empty() || relative.is_absolute() || relative.empty() || *relative.begin() == "..")
    throw ToolFailure("process: the file name '" + name + "' leaves the run's folder");
  const fs::path path = work / relative;
  if (relative.has_parent_path()) fs::create_directories(path.parent_path());
  if (relative.filename().empty()) return;  // "sub/": only the folder
  files::write_whole(path, bytes);
}

struct Limits {
  rlimit cpu{}, size{}, address{}, core{}, processes{};
  bool cpu_set = false, address_set = false, processes_set = false;
  std::vector<int> groups;  // the control group's entry files, one per hierarchy
};

// Who runs the program and how it is contained, settled before anything is made.
struct Setting {
  std::string program;  // absolute
  std::string bwrap;    // empty: not in bubblewrap
  bool as_other_user = false;
  sandbox::User user{};
  int process_limit = 0;   // 0: none
  bool contained = false;  // a copy of the program runs, and the folder is bounded
};

// The run's folder: the program's working folder beside the files the driver alone reads.
struct RunPaths {
  fs::path work;
  std::string in, out, err, report;
  std::string copy;  // the program the run starts: its copy in the folder when contained
};

// Runs in the child between vfork and exec, in the driver's memory, with every signal blocked:
// only async-signal-safe calls, nothing allocated, nothing of the driver's changed.
[[noreturn]] void exec_child(const RunPaths& paths, Stdout mode, const Limits& limits,
                             std::vector<char*>& argv) {
  setpgid(0, 0);
  // Into the run's control group first, so that all it starts is counted from its first step.
  for (const int fd : limits.groups)
    if (write(fd, "0", 1) != 1) _exit(126);
  if (limits.processes_set && setrlimit(RLIMIT_NPROC, &limits.processes) != 0) _exit(126);
  if (limits.cpu_set && setrlimit(RLIMIT_CPU, &limits.cpu) != 0) _exit(126);
  if (setrlimit(RLIMIT_FSIZE, &limits.size) != 0) _exit(126);
  if (limits.address_set && setrlimit(RLIMIT_AS, &limits.address) != 0) _exit(126);
  setrlimit(RLIMIT_CORE, &limits.core);  // no core dump in the program's folder
  if (chdir(paths.work.c_str()) != 0) _exit(126);
  const int in = open(paths.in.c_str(), O_RDONLY);
  const int err = open(paths.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int report = open(paths.report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int out = -1;
  if (mode != Stdout::closed)
    out = mode == Stdout::full_device ? open("/dev/full", O_WRONLY)
                                      : open(paths.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || err < 0 || report < 0 || (mode != Stdout::closed && out < 0)) _exit(126);
  dup2(in, 0);
  dup2(err, 2);
  if (mode == Stdout::closed)
    close(1);
  else
    dup2(out, 1);
  dup2(report, 3);
  for (const int fd : {in, err, report, out})
    if (fd > 3) close(fd);
  // No other descriptor of the driver (another thread's open file) reaches the program.
  syscall(SYS_close_range, 4U, ~0U, 0U);
  interrupt::unblock_in_child();
  execv(argv[0], argv.data());
  _exit(127);
}

// Why `program` cannot be started, or empty.
std::string cannot_run(const std::string& program) {
  struct stat st {};
  if (stat(program.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "a folder, not a program";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if (access(program.c_str(), X_OK) != 0) return std::strerror(errno);
  // Neither a binary nor a script: the kernel refuses it, but bubblewrap would hand it to the
  // shell, so it is refused here for every run alike.
  char head[4] = {};
  const int fd = open(program.c_str(), O_RDONLY | O_CLOEXEC);
  const ssize_t got = fd >= 0 ? read(fd, head, sizeof head) : -1;
  if (fd >= 0) close(fd);
  const bool binary =
      got == 4 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
  const bool script = got >= 2 && head[0] == '#' && head[1] == '!';
  if (got >= 0 && !binary && !script) return std::strerror(ENOEXEC);
  return "";
}

// Who runs the program and how. A root driver never runs a contained program as root, with the
// sandbox or without it.
Setting settle(const Run& request, const std::string& program) {
  Setting setting{.program = program};
  setting.bwrap = request.sandboxed ? sandbox::bwrap() : std::string();
  setting.as_other_user = (request.sandboxed || request.unprivileged) && geteuid() == 0;
  if (setting.as_other_user) setting.user = sandbox::unprivileged_user();
  setting.process_limit = request.process_limit > 0
                              ? request.process_limit
                              : (request.sandboxed ? default_process_limit : 0);
  setting.contained = request.sandboxed && (setting.as_other_user || !setting.bwrap.empty());
  return setting;
}

// The run's files in its folder `base`: the working folder with the request's files, standard
// input, and the program's copy when contained. The user a program runs as passes through the
// run's folder to its working folder and program, and sees no other name in it (the report, the
// streams).
RunPaths lay_out(const Run& request, const Setting& setting, const fs::path& base) {
  RunPaths paths{.work = base / "work"};
  fs::create_directory(paths.work);
  for (const auto& [name, bytes] : request.files) write_input(paths.work, name, bytes);
  files::write_whole(base / "stdin", request.stdin_data.value_or(""));
  paths.in = request.stdin_data ? (base / "stdin").string() : "/dev/null";
  paths.out = (base / "stdout").string();
  paths.err = (base / "stderr").string();
  paths.report = (base / "report").string();
  paths.copy = setting.contained ? copy_program(setting.program, base) : setting.program;
  if (setting.as_other_user) {
    fs::permissions(base, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    give_folder(paths.work, setting.user);
  }
  return paths;
}

// The command the child executes: the measuring process, which stops the program at the
// wall-clock limit and still reports its use, then the program, in bubblewrap when the run has
// it.
std::vector<std::string> command_words(const Run& request, const Setting& setting,
                                       const RunPaths& paths) {
  std::ostringstream seconds;
  seconds << std::max(request.timeout_seconds, 0.001);
  std::vector<std::string> words{bin_path(measure_program)};
  if (setting.as_other_user)
    words.insert(words.end(),
                 {"--user", std::to_string(setting.user.uid), std::to_string(setting.user.gid)});
  words.push_back(seconds.str());
  std::vector<std::string> command{setting.bwrap.empty() ? paths.copy : setting.program};
  command.insert(command.end(), request.args.begin(), request.args.end());
  if (!setting.bwrap.empty()) {
    const std::uint64_t memory =
        request.memory_limit_bytes > 0 ? request.memory_limit_bytes : 4096 * mebibyte;
    command = sandbox::words(setting.bwrap,
                             {.work = paths.work,
                              .program_copy = paths.copy,
                              .program = setting.program,
                              .tmp_bytes = memory},
                             command);
  }
  words.insert(words.end(), command.begin(), command.end());
  return words;
}

// The kernel's limits the child sets on itself, computed before the fork: between fork and exec
// the child may only make async-signal-safe calls (an allocation there can wait forever on a
// lock that another thread of this process held at the moment of the fork).
Limits child_limits(const Run& request, const Setting& setting, const run_group::Group* group) {
  Limits limits;
  if (request.cpu_limit_seconds > 0) {
    // With a group the driver stops the run at the limit itself; the kernel's own limit, a
    // second later, only backs it up (its clock and the group's differ by a tenth or so).
    const double whole = std::ceil(request.cpu_limit_seconds) + (group ? 1 : 0);
    const auto soft = static_cast<rlim_t>(whole < 1e6 ? whole : 1e6);
    limits.cpu = {soft, soft + 1};
    limits.cpu_set = true;
  }
  const rlim_t size = request.file_size_limit_bytes > 0
                          ? static_cast<rlim_t>(request.file_size_limit_bytes)
                          : static_cast<rlim_t>(max_output_bytes);
  limits.size = {size, size};
#ifndef PROCESS_ADDRESS_SANITIZER
  if (request.sandboxed && request.memory_limit_bytes > 0 &&
      request.memory_limit_bytes < (1ULL << 40)) {
    const auto address = static_cast<rlim_t>(4 * request.memory_limit_bytes + 256 * mebibyte);
    limits.address = {address, address};
    limits.address_set = true;
  }
#endif
  // Without a group, the number of processes is held per user: only for the unprivileged user
  // a root driver runs programs as, whose processes are the runs' own.
  if (!group && setting.as_other_user && setting.process_limit > 0) {
    const auto count = static_cast<rlim_t>(setting.process_limit);
    limits.processes = {count, count};
    limits.processes_set = true;
  }
  if (group) limits.groups = group->entry_descriptors();
  return limits;
}

// Starts the child, which sets its limits and executes the command. vfork, not fork: the child
// borrows the driver's memory until it executes the command, so no page of the driver (large,
// and many times larger under the sanitizers) is copied or marked copy-on-write for every run.
pid_t start_child(std::vector<std::string>& words, const RunPaths& paths, Stdout mode,
                  const Limits& limits) {
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const interrupt::ChildStart starting;
  const pid_t pid = vfork();
  if (pid == 0) exec_child(paths, mode, limits, argv);
  if (pid < 0) throw ToolFailure("process: vfork failed");
  starting.started(pid);
  return pid;
}

// The measuring process's report is the program's own end and use; without one (it was killed
// first) the numbers of the whole run stand. Returns the program's wait status.
int read_report(Result& result, const std::string& path, const std::string& program, int status) {
  std::string why;
  const std::string report = tree::read_regular(path, 4096, why).value_or("");
  std::istringstream lines(report);
  std::string word;
  long long value = 0;
  bool reported = false;
  while (lines >> word >> value) {
    if (word == "exec") {
      result.failure = "cannot run " + program + ": " + std::strerror(static_cast<int>(value));
    } else if (word == "status") {
      status = static_cast<int>(value);
      reported = true;
    } else if (word == "cpu_us" && reported) {
      result.cpu_seconds = static_cast<double>(value) / 1e6;
    } else if (word == "maxrss_kb" && reported && value >= 0) {
      result.peak_memory_bytes = static_cast<std::uint64_t>(value) * 1024;
    } else if (word == "timeout" && reported && value == 1) {
      result.timed_out = true;
    }
  }
  return status;
}

// How the run ended and what it used: the measuring process's report, then the group's
// figures, which are the whole run's, read where no program of it can write.
void read_ending(Result& result, const Run& request, const RunPaths& paths,
                 const std::string& program, run_group::Group* group, const Ending& ending) {
  result.timed_out = ending.timed_out;
  result.cpu_seconds = ending.usage.ru_utime.tv_sec + ending.usage.ru_utime.tv_usec / 1e6 +
                       ending.usage.ru_stime.tv_sec + ending.usage.ru_stime.tv_usec / 1e6;
  result.peak_memory_bytes = static_cast<std::uint64_t>(ending.usage.ru_maxrss) * 1024;
  const int status = read_report(result, paths.report, program, ending.status);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  if (group) {
    group->kill_all();
    const run_group::Usage used = group->usage();
    result.cpu_seconds = used.cpu_seconds;
    result.peak_memory_bytes = used.peak_memory_bytes;
    result.memory_exceeded = used.out_of_memory;
    result.processes_refused = used.processes_refused;
  }
  result.memory_exceeded =
      result.memory_exceeded ||
      (request.memory_limit_bytes > 0 && result.peak_memory_bytes > request.memory_limit_bytes);
}

// The streams and every file the run left, of at most max_output_bytes in all; a file at the
// size limit `file_size` or past what is read back leaves the output not whole.
void read_outputs(Result& result, const Run& request, const RunPaths& paths,
                  std::uint64_t file_size, bool folder_over) {
  std::string why;
  std::uint64_t budget = max_output_bytes;
  for (auto [path, text] : {std::pair{&paths.out, &result.out}, {&paths.err, &result.err}}) {
    if (auto bytes = tree::read_regular(*path, budget, why)) {
      budget -= bytes->size();
      *text = std::move(*bytes);
    } else if (fs::exists(*path)) {
      result.output_exceeded = true;
    }
  }
  if (result.out.size() >= file_size && request.stdout_mode == Stdout::capture)
    result.output_exceeded = true;
  auto left = tree::collect(paths.work, budget);
  if (!left.error.empty() && result.failure.empty()) result.failure = left.error;
  if (left.over_budget || folder_over) result.output_exceeded = true;
  for (const auto& [name, bytes] : left.files)
    if (bytes.size() >= file_size) result.output_exceeded = true;
  result.files = std::move(left.files);
}

}  // namespace

std::optional<std::string> read_file(const std::string& path) {
  std::string why;
  return tree::read_regular(path, 1024 * mebibyte, why);
}

std::optional<std::string> read_test(const std::string& path, std::string& why) {
  return tree::read_regular(path, max_test_bytes, why);
}

void catch_orphans() {
  interrupt::reap_orphans();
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
  const std::string program = fs::absolute(request.program).string();
  if (const std::string why = cannot_run(program); !why.empty()) {
    Result result;
    result.exit_code = 127;
    result.failure = "cannot run " + program + ": " + why;
    return result;
  }
  const std::string measure = bin_path(measure_program);
  if (!cannot_run(measure).empty()) throw ToolFailure("process: " + measure + " is not built");
  static std::once_flag tidied;
  std::call_once(tidied, [] { run_group::remove_stale("package_run"); });
  const Setting setting = settle(request, program);

  // The run's folder, removed (with all it holds, links not followed) on every way out. Its name
  // holds the driver's tag, so that the next driver removes it when this one dies.
  const files::ScratchFolder folder("package_run." + run_group::driver_tag());
  const RunPaths paths = lay_out(request, setting, folder.path());
  std::vector<std::string> words = command_words(request, setting, paths);

  // The run's control group, made and opened before the fork; the child enters it before exec.
  auto group = run_group::make(
      {.memory_bytes = request.memory_limit_bytes < (1ULL << 50) ? request.memory_limit_bytes : 0,
       .processes = setting.process_limit});
  const Limits limits = child_limits(request, setting, group.get());

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = start_child(words, paths, request.stdout_mode, limits);
  // The measuring process stops the program at the wall-clock limit; the driver's own clock, a
  // little later, stops a run whose measuring process hangs.
  const Ending ending = watch({.pid = pid,
                               .start = start,
                               .backstop_seconds = request.timeout_seconds + 5,
                               .cpu_limit_seconds = request.cpu_limit_seconds,
                               .group = group.get(),
                               .bounded_folder = setting.contained ? paths.work : fs::path()});
  // Children that left the group (setsid) come back to the driver when it reaps orphans.
  interrupt::kill_strays();
  Result result;
  result.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  read_ending(result, request, paths, program, group.get(), ending);
  read_outputs(result, request, paths, limits.size.rlim_cur, ending.folder_over);
  if (!setting.bwrap.empty())
    read_sandbox_end(result, program, limits.cpu_set ? static_cast<double>(limits.cpu.rlim_cur) : 0,
                     result.output_exceeded);
  return result;
}

}  // namespace process
