// Watching a started run until its program ends: the driver's own wall-clock backstop, the CPU
// time of the run's control group and the bounds of its working folder each stop the whole run
// as soon as they are passed; then the run's process is reaped, with its status and use.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>

#include "driver/run_group.hpp"

namespace process {

struct Watched {
  pid_t pid = 0;  // the run's first process, leader of its process group
  std::chrono::steady_clock::time_point start;
  double backstop_seconds = 0;        // the run is stopped after this much wall time
  double cpu_limit_seconds = 0;       // the group's processes together; 0 or no group: not watched
  run_group::Group* group = nullptr;  // nullptr: the run has no control group
  std::filesystem::path bounded_folder;  // held to folder_over_bounds; empty: not watched
};

struct Ending {
  int status = 0;            // as wait4 reports it
  rusage usage{};            // of the first process and the children it waited for
  bool timed_out = false;    // stopped at the backstop
  bool folder_over = false;  // stopped for what its folder held
};

// Waits for the run's first process to end, stopping the whole run (its control group and its
// process group) at a bound, and reaps it; whatever it left running in its process group is
// killed with it.
Ending watch(const Watched& run);

}  // namespace process
