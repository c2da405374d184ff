#include "driver/interrupt.hpp"

#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace interrupt {
namespace {

std::mutex registry_mutex;
std::set<fs::path> temporaries;
std::set<pid_t> children;
std::set<pid_t> leaving;  // ended, not yet reaped by the thread that runs them
bool reaping = false;

// The children of this process: the children file of each of its threads (a child belongs to the
// thread that started it, an orphan to the one it was handed to).
std::vector<pid_t> own_children() {
  std::vector<pid_t> found;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return found;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    char path[300];
    std::snprintf(path, sizeof path, "/proc/self/task/%s/children", entry->d_name);
    FILE* f = std::fopen(path, "re");
    if (!f) continue;
    long pid = 0;
    while (std::fscanf(f, "%ld", &pid) == 1) found.push_back(static_cast<pid_t>(pid));
    std::fclose(f);
  }
  closedir(tasks);
  return found;
}

// With the registry held: every child this process did not start itself, killed and reaped.
void kill_strays_held(bool wait) {
  if (!reaping) return;
  for (const pid_t p : own_children()) {
    if (children.count(p) || leaving.count(p)) continue;
    kill(p, SIGKILL);
    if (wait) waitpid(p, nullptr, 0);
  }
}

sigset_t stopping_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

// Runs once a signal has come. Holds the registry until the process ends, so nothing new is
// started or made meanwhile.
[[noreturn]] void stop(int signal_number) {
  registry_mutex.lock();
  for (const pid_t group : children) kill(-group, signal_number);
  // A moment for the children to end by the signal; whatever still runs then is killed.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (const pid_t group : children) kill(-group, SIGKILL);
  kill_strays_held(false);
  for (const auto& path : temporaries) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  const char* message =
      signal_number == SIGINT ? "package_run: interrupted\n" : "package_run: terminated\n";
  [[maybe_unused]] const auto written = write(2, message, std::strlen(message));
  std::signal(signal_number, SIG_DFL);
  const sigset_t set = stopping_signals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
}

}  // namespace

void install() {
  const sigset_t set = stopping_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set] {
    int signal_number = 0;
    while (sigwait(&set, &signal_number) != 0) {
    }
    stop(signal_number);
  }).detach();
}

fs::path make_temporary(const std::function<fs::path()>& make) {
  std::lock_guard lock(registry_mutex);
  fs::path path = make();
  temporaries.insert(path);
  return path;
}

void forget_temporary(const fs::path& path) {
  std::lock_guard lock(registry_mutex);
  temporaries.erase(path);
}

ChildStart::ChildStart() {
  registry_mutex.lock();
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before_);
}

ChildStart::~ChildStart() {
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  registry_mutex.unlock();
}

void ChildStart::started(pid_t pid) const {
  setpgid(pid, pid);  // fails once the child has exec'd; it has set its group itself then
  children.insert(pid);
}

void forget_child(pid_t pid) {
  std::lock_guard lock(registry_mutex);
  children.erase(pid);
  leaving.insert(pid);
}

void reaped(pid_t pid) {
  std::lock_guard lock(registry_mutex);
  leaving.erase(pid);
}

void reap_orphans() {
  std::lock_guard lock(registry_mutex);
  reaping = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}

void kill_strays() {
  std::lock_guard lock(registry_mutex);
  kill_strays_held(true);
}

void unblock_in_child() {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace interrupt
