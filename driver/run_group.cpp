/*
 * Finds where control groups can be made, makes one per run with its limits set, reads its figures
 * back and clears it away. The search runs once and its answer is kept; a group then holds a
 * folder per v1 hierarchy, or a single v2 folder serving all three controllers. A process has to
 * enter through the descriptors before its use counts, and the destructor kills and removes what
 * is left. Folder names carry the driver's pid and start time, which lets a later driver recognise
 * and remove those of a dead one.
 */
#include "driver/run_group.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "driver/tree.hpp"

namespace fs = std::filesystem;

namespace run_group {
namespace {

constexpr const char* cgroup_root = "/sys/fs/cgroup";

// Where groups are made: one base folder per v1 hierarchy (memory, pids, cpuacct, in that
// order), or the one v2 base.
struct Places {
  bool unified = false;
  std::vector<std::string> bases;
  std::string why_not;  // nonempty: no group can be made here
};

// A file that cannot be opened reads as empty, so callers see a missing control file as no text or
// as 0.
std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value goes out in a single write, as a control file takes each write as one whole setting; a
// short write counts as failure.
bool write_text(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// The number after `key` in a file of "key value" lines (memory.events, cpu.stat, ...).
std::uint64_t keyed_number(const std::string& path, const std::string& key) {
  std::istringstream lines(read_text(path));
  std::string word;
  std::uint64_t value = 0;
  // Whole words are compared: in v1's memory.oom_control, "oom_kill_disable 0" is passed over and
  // "oom_kill 2" gives 2.
  while (lines >> word >> value)
    if (word == key) return value;
  return 0;
}

std::uint64_t number_in(const std::string& path) {
  std::uint64_t value = 0;
  std::istringstream(read_text(path)) >> value;
  return value;
}

// The start time of a process (clock ticks since boot), or empty when it does not exist.
std::string start_time(const std::string& pid) {
  const std::string stat = read_text("/proc/" + pid + "/stat");
  // The second field is the program's name in parentheses and may itself hold spaces or ')', so
  // counting starts after the last ')'. The next word is field 3, and the loop stops on field 22,
  // the start time.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return "";
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  return field;
}

// The driver a tag "<pid>-<start>..." names is still running.
bool driver_alive(const std::string& name) {
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string::npos) return true;  // not ours: leave it
  const std::string pid = name.substr(0, dash);
  if (pid.find_first_not_of("0123456789") != std::string::npos) return true;
  const std::size_t end = name.find_first_not_of("0123456789", dash + 1);
  const std::string start = name.substr(dash + 1, end - dash - 1);
  if (start.empty()) return true;
  // For "1234-56789-3" this compares the start of process 1234 with 56789. A pid since given to
  // another process has a different start, and a pid not in use gives an empty one; both mean the
  // driver is gone.
  return start_time(pid) == start;
}

// The driver's own group in the v1 hierarchy of `controller`, from /proc/self/cgroup.
std::string own_v1_path(const std::string& controller) {
  std::istringstream lines(read_text("/proc/self/cgroup"));
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    // A line "4:cpu,cpuacct:/user" gives the names cpu and cpuacct and the path /user.
    std::istringstream names(line.substr(first + 1, second - first - 1));
    std::string name;
    while (std::getline(names, name, ','))
      if (name == controller) return line.substr(second + 1);
  }
  return "";
}

bool make_folder(const std::string& path) {
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

Places find_places() {
  Places places;
  if (geteuid() != 0) {
    places.why_not = "only a driver run as root makes control groups here";
    return places;
  }
  const std::string controllers = read_text(std::string(cgroup_root) + "/cgroup.controllers");
  if (!controllers.empty()) {
    // v2 alone: the root hands its controllers down to our base, which has no process of its
    // own, so it may hand them on to the groups of the runs.
    places.unified = true;
    for (const char* c : {"memory", "pids", "cpu"})
      if (controllers.find(c) == std::string::npos) {
        places.why_not = std::string("the cgroup v2 root offers no ") + c + " controller";
        return places;
      }
    const std::string base = std::string(cgroup_root) + "/package_run";
    // The result is not checked here: base can hand on only controllers it was given, so a refusal
    // shows up in the write to base below.
    write_text(std::string(cgroup_root) + "/cgroup.subtree_control", "+memory +pids +cpu");
    if (!make_folder(base) || !write_text(base + "/cgroup.subtree_control", "+memory +pids +cpu")) {
      places.why_not = "cannot make " + base + ": " + std::strerror(errno);
      return places;
    }
    places.bases = {base};
    return places;
  }
  for (const char* c : {"memory", "pids", "cpuacct"}) {
    const std::string mount = std::string(cgroup_root) + "/" + c;
    const std::string own = own_v1_path(c);
    if (own.empty() || access((mount + "/cgroup.procs").c_str(), W_OK) != 0) {
      places.why_not = std::string("no writable cgroup v1 hierarchy of ") + c;
      places.bases.clear();
      return places;
    }
    // The root group's path "/" is dropped to avoid a double slash; a driver in /a gets
    // /sys/fs/cgroup/memory/a/package_run for memory.
    const std::string base = mount + (own == "/" ? "" : own) + "/package_run";
    if (!make_folder(base)) {
      places.why_not = "cannot make " + base + ": " + std::strerror(errno);
      places.bases.clear();
      return places;
    }
    places.bases.push_back(base);
  }
  return places;
}

const Places& places() {
  static const Places found = find_places();
  return found;
}

void say_once_without_groups(const std::string& why) {
  static std::once_flag said;
  std::call_once(said, [&] {
    std::cerr << "package_run: runs are measured per process, without a control group (" << why
              << "): the memory and CPU time of a program's children are not counted, and the "
                 "number of processes is held per user\n";
  });
}

// Every pid in a group's cgroup.procs.
std::vector<pid_t> members(const std::string& folder) {
  std::vector<pid_t> pids;
  std::istringstream lines(read_text(folder + "/cgroup.procs"));
  long pid = 0;
  // A pid of 0 must not get through: kill(0, SIGKILL) would hit the driver's own process group.
  while (lines >> pid)
    if (pid > 0) pids.push_back(static_cast<pid_t>(pid));
  return pids;
}

void kill_members(const std::string& folder) {
  write_text(folder + "/cgroup.kill", "1");  // v2, Linux 5.14 on: the whole group at once
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  // The list is read afresh on each round, since a process can fork between the reading and its
  // kill.
  for (;;) {
    const auto pids = members(folder);
    if (pids.empty() || std::chrono::steady_clock::now() > until) return;
    for (const pid_t pid : pids) kill(pid, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

// Removes a group and the groups under it (a driver run inside a run makes its own groups
// there), each once its processes are gone. An exiting process leaves its group a moment after
// it is reaped, so the run's own group is waited for a little; a stale one gets one try.
void remove_group(const std::string& folder, bool patient = true) {
  // Inner groups go first, as rmdir refuses a group that still has groups under it. The control
  // files need no deleting: the kernel drops them with the folder.
  for (const auto& name : entries(folder)) {
    struct stat st {};
    const std::string sub = folder + "/" + name;
    if (lstat(sub.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) remove_group(sub, patient);
  }
  kill_members(folder);
  // A patient removal sleeps up to 20 x 1 ms + 180 x 5 ms = 920 ms in all between its tries.
  for (int attempt = 0; attempt < (patient ? 200 : 1); ++attempt) {
    if (rmdir(folder.c_str()) == 0 || errno == ENOENT) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(attempt < 20 ? 1 : 5));
  }
}

}  // namespace

const std::string& driver_tag() {
  static const std::string tag = [] {
    const std::string pid = std::to_string(getpid());
    return pid + "-" + start_time(pid);
  }();
  return tag;
}

bool available() {
  if (!places().why_not.empty()) say_once_without_groups(places().why_not);
  return places().why_not.empty();
}

std::unique_ptr<Group> make(const Limits& limits) {
  if (!available()) return nullptr;
  static std::atomic<unsigned long> counter{0};
  const std::string name = driver_tag() + "-" + std::to_string(counter++);
  std::unique_ptr<Group> group(new Group());
  group->unified_ = places().unified;
  for (const auto& base : places().bases) {
    const std::string folder = base + "/" + name;
    // Unlike in make_folder, an existing folder is a failure here, since two runs must not share
    // one group's figures.
    if (mkdir(folder.c_str(), 0755) != 0) {
      say_once_without_groups("cannot make " + folder + ": " + std::strerror(errno));
      return nullptr;
    }
    // Recorded as soon as it exists, so that an early return destroys the group and with it the
    // folders made so far.
    group->folders_.push_back(folder);
  }
  const auto& f = group->folders_;
  group->memory_ = f[0];
  // The v1 indices follow the order of bases in find_places: memory, pids, cpuacct.
  group->pids_ = group->unified_ ? f[0] : f[1];
  group->cpu_ = group->unified_ ? f[0] : f[2];
  const std::string memory =
      limits.memory_bytes > 0 ? std::to_string(limits.memory_bytes) : std::string("max");
  const std::string processes =
      limits.processes > 0 ? std::to_string(limits.processes) : std::string("max");
  bool ok = write_text(group->pids_ + "/pids.max", processes);
  if (group->unified_) {
    ok = ok && write_text(group->memory_ + "/memory.max", memory);
    write_text(group->memory_ + "/memory.swap.max", "0");  // only where swap is accounted
  } else if (limits.memory_bytes > 0) {
    // Order matters: the kernel refuses a memory-and-swap limit below the memory limit, so the
    // memory limit comes down first. With no limit asked for nothing is written, as a new v1 group
    // starts unlimited.
    ok = ok && write_text(group->memory_ + "/memory.limit_in_bytes", memory);
    write_text(group->memory_ + "/memory.memsw.limit_in_bytes", memory);  // likewise
  }
  for (const auto& folder : f) {
    const int fd = open((folder + "/cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) ok = false;
    group->entries_.push_back(fd);
  }
  if (!ok) {
    say_once_without_groups("cannot set the limits of " + f[0] + ": " + std::strerror(errno));
    return nullptr;
  }
  return group;
}

Group::~Group() {
  for (const int fd : entries_)
    if (fd >= 0) close(fd);
  for (const auto& folder : folders_) remove_group(folder);
}

double Group::cpu_seconds() {
  if (unified_) {
    // Each call also samples the current memory, so where memory.peak is missing the peak is the
    // largest figure met by the calls made during the run.
    seen_memory_ = std::max(seen_memory_, number_in(memory_ + "/memory.current"));
    return static_cast<double>(keyed_number(cpu_ + "/cpu.stat", "usage_usec")) / 1e6;
  }
  // cpuacct.usage counts nanoseconds, v2's usage_usec microseconds: 2500000000 here and 2500000
  // there are both 2.5 s.
  return static_cast<double>(number_in(cpu_ + "/cpuacct.usage")) / 1e9;
}

Usage Group::usage() {
  Usage u;
  // Comes first because it also updates seen_memory_, which the v2 fallback below reads.
  u.cpu_seconds = cpu_seconds();
  if (unified_) {
    const std::string peak = memory_ + "/memory.peak";  // Linux 5.19 on
    u.peak_memory_bytes = access(peak.c_str(), R_OK) == 0 ? number_in(peak) : seen_memory_;
    u.out_of_memory = keyed_number(memory_ + "/memory.events", "oom_kill") > 0;
  } else {
    u.peak_memory_bytes = number_in(memory_ + "/memory.max_usage_in_bytes");
    u.out_of_memory = keyed_number(memory_ + "/memory.oom_control", "oom_kill") > 0;
  }
  u.processes_refused = keyed_number(pids_ + "/pids.events", "max") > 0;
  return u;
}

void Group::kill_all() {
  // One folder is enough: a process enters the group in every hierarchy, so the first lists them
  // all.
  if (!folders_.empty()) kill_members(folders_[0]);
}

void remove_stale(const std::string& folder_prefix) {
  {
    if (places().why_not.empty())
      for (const auto& base : places().bases)
        for (const auto& name : entries(base))
          if (!driver_alive(name)) {
            struct stat st {};
            if (stat((base + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
              remove_group(base + "/" + name, false);
          }
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = tmp && *tmp ? tmp : "/tmp";
    const std::string start = folder_prefix + ".";
    for (const auto& name : entries(folder)) {
      if (name.compare(0, start.size(), start) != 0) continue;
      // With the prefix "run", the name "run.1234-56789.Ab12" leaves "1234-56789.Ab12".
      const std::string tag = name.substr(start.size());
      // Only folders named by a driver's tag: "<pid>-<start>.XXXXXX".
      if (tag.find('.') == std::string::npos || driver_alive(tag)) continue;
      struct stat st {};
      // The temporary folder may be shared with other users, so a link, or a folder someone else
      // owns, is left alone.
      if (lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
          (st.st_uid == geteuid()))
        tree::remove(folder + "/" + name);
    }
  }
}

}  // namespace run_group
