// Process runner: runs one program in a fresh temporary folder with the given files,
// arguments and standard input, and returns its exit status, both output streams and every
// file left in the folder. The folder is removed afterwards. POSIX only.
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
  // included (RLIMIT_FSIZE): a write past it fails and SIGXFSZ ends the program. 0: no limit.
  std::uint64_t file_size_limit_bytes = 0;
};

struct Result {
  int exit_code = -1;  // when the program exited normally
  int signal = 0;      // nonzero when a signal ended it
  bool timed_out = false;
  std::string out, err;
  std::map<std::string, std::string> files;  // relative path -> bytes, every regular file left
  double wall_seconds = 0;
  double cpu_seconds = 0;  // user + system time of the program

  bool exited(int code) const { return signal == 0 && !timed_out && exit_code == code; }
};

Result run(const Run& request);

// A built program of the package, by name ("tri_sol_a" -> <build>/bin/tri_sol_a).
// Tests get the folder from the PACKAGE_BIN_DIR definition; other users pass it.
std::string bin_path(const std::string& name, const std::string& bin_dir = "");

// Whole file as bytes; std::nullopt when it cannot be read.
std::optional<std::string> read_file(const std::string& path);

}  // namespace process
