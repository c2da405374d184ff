// Process runner: runs one program in a fresh temporary folder with the given files,
// arguments and standard input, and returns its exit status, both output streams and every
// file left in the folder. The folder is removed afterwards. POSIX only.
//
// Every run is limited: CPU time, wall time, peak memory, the number of processes, the size of
// each file it writes (its standard output included), what it leaves in its folder, and the
// bytes the driver reads back. Each runs in a process group and a control group of its own
// (run_group.hpp), so its memory, processes and CPU time are counted together, where no program
// of the run can reach the figures, and everything left of it is killed when the run ends. A
// sandboxed run (a solver's) also sees only the system's folders, its program and its working
// folder, through bubblewrap (sandbox.hpp); where bubblewrap cannot run, the driver says so
// once on standard error. A driver run as root runs a sandboxed program as an unprivileged
// user, with bubblewrap or without it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace process {

// Where standard output goes.
enum class Stdout {
  capture,      // into Result::out
  closed,       // descriptor 1 is closed before the program starts
  full_device,  // /dev/full: every write fails with "no space left"
};

inline constexpr std::uint64_t mebibyte = 1024 * 1024;
// What a run may write in one file, and what the driver reads back of a run in all.
inline constexpr std::uint64_t max_output_bytes = 256 * mebibyte;
// The largest test the driver reads.
inline constexpr std::uint64_t max_test_bytes = 256 * mebibyte;
// The processes (and threads) a sandboxed run may have at once, unless the run says otherwise:
// the program's, and the few of the sandbox and the measuring process around it.
inline constexpr int default_process_limit = 32;

struct Run {
  std::string program;                       // path of the executable (see bin_path)
  std::vector<std::string> args;             // arguments after the program name
  std::map<std::string, std::string> files;  // name -> bytes, written before the run
  std::optional<std::string> stdin_data;     // nullopt: standard input is /dev/null
  Stdout stdout_mode = Stdout::capture;
  double timeout_seconds = 60;  // the program is killed after this much wall time
  // The kernel's limit on the program's CPU time (RLIMIT_CPU, set between fork and exec), in
  // whole seconds rounded up: SIGXCPU at the limit, SIGKILL a second later. 0: no limit.
  double cpu_limit_seconds = 0;
  // The kernel's limit on the size of each file the program writes, its standard output
  // included (RLIMIT_FSIZE): a write past it fails and SIGXFSZ ends the program.
  std::uint64_t file_size_limit_bytes = max_output_bytes;
  // The peak resident memory the program may reach; a run that went past it is
  // Result::memory_exceeded. The kernel also stops a sandboxed program at four times this much
  // address space (plus 256 MiB), so a runaway solver cannot take the machine; not in a build
  // with the address sanitizer, whose programs reserve terabytes of address space they never
  // use, nor for other programs (a browser reserves as much).
  std::uint64_t memory_limit_bytes = 4096 * mebibyte;
  // The processes and threads the run may have at once (its control group's limit, or without
  // one RLIMIT_NPROC of the unprivileged user); 0: default_process_limit for a sandboxed run,
  // none for others.
  int process_limit = 0;
  // Contained: the system's folders read-only, its own /tmp, no network, own process namespace,
  // as an unprivileged user when the driver is root.
  bool sandboxed = false;
  // Without the sandbox, as the unprivileged user all the same when the driver is root.
  bool unprivileged = false;
};

struct Result {
  int exit_code = -1;  // when the program exited normally
  int signal = 0;      // nonzero when a signal ended it
  bool timed_out = false;
  std::string out, err;
  std::map<std::string, std::string> files;  // relative path -> bytes, every regular file left
  double wall_seconds = 0;
  double cpu_seconds = 0;               // user + system time of the program
  std::uint64_t peak_memory_bytes = 0;  // the program's peak resident memory
  bool memory_exceeded = false;         // the peak went past Run::memory_limit_bytes
  bool processes_refused = false;       // a process or thread was refused at the limit
  // A file (standard output included) reached the file-size limit, or what it left is more than
  // the driver reads back: the run's output is not whole.
  bool output_exceeded = false;
  // Why the program could not be started ("cannot run P: No such file or directory"), or its
  // working folder could not be read back (it removed it); empty otherwise.
  std::string failure;

  bool exited(int code) const {
    return signal == 0 && !timed_out && exit_code == code && !memory_exceeded && !output_exceeded &&
           failure.empty();
  }
};

Result run(const Run& request);

// A built program of the package, by name ("tri_sol_a" -> <build>/bin/tri_sol_a).
// Tests get the folder from the PACKAGE_BIN_DIR definition; other users pass it.
std::string bin_path(const std::string& name, const std::string& bin_dir = "");

// Whole file as bytes; std::nullopt when it cannot be read, or is not a regular file (a FIFO
// is never waited on), or holds more than 1 GiB.
std::optional<std::string> read_file(const std::string& path);

// A test: a regular file (or a link to one) of at most max_test_bytes; anything else is
// refused before it is read, with the reason in `why`.
std::optional<std::string> read_test(const std::string& path, std::string& why);

// Makes the driver the reaper of every process its runs leave behind (PR_SET_CHILD_SUBREAPER):
// a child that leaves its run's process group (setsid, another group) is killed when a run
// ends. For the driver's main only: a program that forks children of its own must not call it.
void catch_orphans();

}  // namespace process
