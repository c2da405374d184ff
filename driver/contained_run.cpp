#include "driver/contained_run.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver/failure.hpp"

namespace fs = std::filesystem;

namespace process {

// Whether the folder holds more than a run may leave: counted without following links, and
// stopped as soon as either bound is passed.
bool folder_over_bounds(const fs::path& root) {
  std::uint64_t bytes = 0, count = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator
           it(root, fs::directory_options::skip_permission_denied, error),
       end;
       !error && it != end; it.increment(error)) {
    struct stat st {};
    if (lstat(it->path().c_str(), &st) == 0)
      bytes += static_cast<std::uint64_t>(st.st_blocks) * 512;
    if (++count > max_folder_entries || bytes > max_folder_bytes) return true;
  }
  return false;
}

// The program's bytes in the run's folder, for a run as another user or in the sandbox: the
// program need not be readable by that user where it lies, and nothing of its folder is shown.
std::string copy_program(const std::string& program, const fs::path& base) {
  const fs::path copy = base / "program";
  std::error_code error;
  if (!fs::copy_file(program, copy, error))
    throw ToolFailure("process: cannot copy " + program + ": " + error.message());
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  return copy.string();
}

// Hands the working folder and all it holds to the user the program runs as.
void give_folder(const fs::path& work, const sandbox::User& user) {
  if (lchown(work.c_str(), user.uid, user.gid) != 0)
    throw ToolFailure("process: cannot give " + work.string() + " to the run's user");
  for (const auto& entry : fs::recursive_directory_iterator(work))
    if (lchown(entry.path().c_str(), user.uid, user.gid) != 0)
      throw ToolFailure("process: cannot give " + entry.path().string() + " to the run's user");
}

// How a sandboxed program ended, from the sandbox's exit status: bubblewrap reports a signal n
// as the exit code 128 + n, and a program it could not start as its own message. A signal of
// the kernel's limits is taken only when the run's figures show that limit reached, so an exit
// code never passes for one.
void read_sandbox_end(Result& result, const std::string& program, double cpu_limit,
                      bool output_full) {
  if (result.signal == 0 && result.exit_code > 128 && result.exit_code < 128 + 65) {
    const int signal = result.exit_code - 128;
    const bool limit_signal = signal == SIGXCPU || signal == SIGXFSZ;
    // The CPU time the kernel reports for a stopped program can fall a tenth short of the
    // limit it stopped it at.
    const bool reached =
        signal == SIGXCPU ? cpu_limit > 0 && result.cpu_seconds >= 0.75 * cpu_limit : output_full;
    if (!limit_signal || reached) {
      result.signal = signal;
      result.exit_code = -1;
    }
  }
  const std::string prefix = "bwrap: execvp " + program + ": ";
  if (result.exit_code == 1 && result.err.compare(0, prefix.size(), prefix) == 0)
    result.failure = "cannot run " + program + ": " +
                     result.err.substr(prefix.size(), result.err.find('\n') - prefix.size());
}

}  // namespace process
