// The sandbox of a solver's run: bubblewrap, set up so that the program sees the system's
// folders read-only, its own file and its working folder, and nothing else of the machine (not
// the package's checkout, not the home folder); it writes only in its working folder and in a
// /tmp and /dev/shm of its own, sized; it has no network and no other process (its own process
// namespace, so nothing it starts outlives it), runs in a user namespace of its own (under an
// unprivileged user when the driver is root, so root's files stay closed) and dies with the
// process that started it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sandbox {

// The path of bwrap when it can run here; empty when it cannot (no such program, or the kernel
// refuses it the namespaces it needs), which is said once on standard error.
const std::string& bwrap();

// The user a root driver runs programs as: the system's "nobody" (65534 where none is named).
struct User {
  uid_t uid;
  gid_t gid;
};
User unprivileged_user();

struct View {
  std::filesystem::path work;   // the writable working folder, bound at its own path
  std::string program_copy;     // the program's bytes, readable by the sandbox's user
  std::string program;          // where the program appears inside (its own path)
  std::uint64_t tmp_bytes = 0;  // the size of /tmp and of /dev/shm
};

// The words that run `command` (whose first word is view.program) in the sandbox.
std::vector<std::string> words(const std::string& bwrap, const View& view,
                               const std::vector<std::string>& command);

}  // namespace sandbox
