// What the driver does when it is interrupted (SIGINT or SIGTERM): the signal is passed on to
// the process group of every program it is running (each runs in a group of its own, so a
// terminal's Ctrl-C reaches only the driver), those still running a moment later are killed,
// every temporary file and folder it has made is removed, and the driver then ends by the
// signal itself. A command therefore never leaves a half-written result, a stray temporary
// folder or a running child behind.
//
// The registry works without install() too (tests, libraries): then nothing watches for the
// signals and the registered paths are only bookkeeping.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>

namespace interrupt {

// Blocks SIGINT and SIGTERM in the calling thread and in every thread it starts later, and
// starts the thread that waits for them. Call it first in main, before any other thread starts.
void install();

// Runs make, which creates a file or folder and returns its path, with the registry held, so a
// signal never falls between making it and registering it; the path is removed (with all it
// holds) when the driver is interrupted, until forget_temporary.
std::filesystem::path make_temporary(const std::function<std::filesystem::path()>& make);
void forget_temporary(const std::filesystem::path& path);

// Holds the registry, with every signal blocked in the calling thread, while a child is started:
// made just before vfork() in the frame that calls it. The child inherits the blocked signals and
// calls unblock_in_child() just before exec. In the parent, started(pid) registers the child's
// process group (the child's pid: the child puts itself in a group of its own, and the parent
// does too, whichever comes first); the registry and the signals are released when it goes.
class ChildStart {
 public:
  ChildStart();
  ~ChildStart();
  ChildStart(const ChildStart&) = delete;
  ChildStart& operator=(const ChildStart&) = delete;
  void started(pid_t pid) const;

 private:
  sigset_t before_;
};
// Called when the child has ended but before it is reaped (its pid still held); reaped() after.
void forget_child(pid_t pid);
void reaped(pid_t pid);

// Makes this process the reaper of the orphans of its children (PR_SET_CHILD_SUBREAPER), and
// kill_strays() then kills and reaps every child of this process not started through ChildStart:
// a program's descendant that left its process group. Without reap_orphans, kill_strays does
// nothing. The interrupt kills them too.
void reap_orphans();
void kill_strays();

// Async-signal-safe: gives the child the default signal mask, so SIGINT and SIGTERM reach it.
void unblock_in_child();

}  // namespace interrupt
