// One program's result on one test, the one shape it keeps from its judged run to the report:
// a solver's to the task's table, the results file, the solver's expectation and the pictures
// page; an exported submission's to the export check's verdicts and timing margins.
#pragma once

#include <cstdint>
#include <string>

#include "judging/verdict.hpp"

struct TestResult {
  judge::Verdict verdict = judge::Verdict::not_run;
  double seconds = 0;        // CPU time
  bool timed = false;        // the CPU time is known (not from a results file that lacks it)
  std::uint64_t memory = 0;  // peak resident memory in bytes; 0: not known (an older file)
  std::string reason;        // the checker's line, or how the run ended; not in the results file
  double wall_seconds = 0;   // wall-clock time, where measured
  bool stopped = false;      // stopped at its cap (CPU or wall time): it would have run longer
};
