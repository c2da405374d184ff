// A control group per run: the memory, the number of processes and the CPU time of all of a
// run's processes together, measured and limited by the kernel where the program cannot reach.
// Children the program never waits for, chains of children and what it writes to its own
// /tmp (shared memory) all count. Linux cgroups, v1 (a hierarchy per controller: memory, pids,
// cpuacct) or v2 (the unified hierarchy), through their control files: each is one number in
// one file, so a library would add a dependency and no safety.
//
// Groups are made under the driver's own group of each hierarchy (or the v2 root), in a folder
// `package_run`, one per run named after the driver's process and its start time, so that a
// driver that died is told from a live one and its groups removed by the next.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace run_group {

struct Limits {
  std::uint64_t memory_bytes = 0;  // 0: no limit
  int processes = 0;               // 0: no limit
};

struct Usage {
  double cpu_seconds = 0;
  std::uint64_t peak_memory_bytes = 0;
  bool out_of_memory = false;      // the kernel stopped a process at the memory limit
  bool processes_refused = false;  // a fork or a thread was refused at the process limit
};

class Group {
 public:
  ~Group();  // kills what is left in the group and removes it
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  // Descriptors of the files a process writes "0" to, to enter the group: opened before the
  // fork, written by the child between fork and exec (async-signal-safe).
  const std::vector<int>& entry_descriptors() const { return entries_; }

  // The group's CPU time so far, and its peak memory where only a current figure exists.
  double cpu_seconds();
  // What the group used in all; call after the run's last process has ended.
  Usage usage();
  // Kills every process in the group, repeatedly until none is left (or a second passed).
  void kill_all();

 private:
  friend std::unique_ptr<Group> make(const Limits&);
  Group() = default;
  std::vector<std::string> folders_;  // one per hierarchy (v1) or one (v2)
  std::vector<int> entries_;
  bool unified_ = false;
  std::string memory_, pids_, cpu_;  // the folders holding each controller's files
  std::uint64_t seen_memory_ = 0;    // v2 without memory.peak: the largest current figure seen
};

// A new group with these limits, or nullptr where none can be made here (not root, no
// controllers, a read-only hierarchy), which is said once on standard error.
std::unique_ptr<Group> make(const Limits& limits);

// Whether groups can be made here (the first call finds out, and says so once when not).
bool available();

// Removes the groups and the run folders (TMPDIR/PREFIX.<pid>-<start>.*) of drivers that are no
// longer alive; the process runner calls it once, before its first run.
void remove_stale(const std::string& folder_prefix);

// This process's tag, "<pid>-<start time>", that names its groups and run folders.
const std::string& driver_tag();

}  // namespace run_group
