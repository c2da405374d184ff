// How a run ended, in the engine's terms and in words: the ending a verdict is read from, the
// words each kind of run prints (solvers and submissions, the package's own programs, drawing,
// the judges' validators), and the limits a run is held to.
#include <csignal>
#include <string>

#include "judging/judge.hpp"
#include "tools/package_run/engine/engine.hpp"

namespace {

// Any one sign is enough: the wall-clock stop, the measured CPU time, or SIGXCPU, which the system
// sends when a process passes its CPU limit.
bool too_slow(const process::Result& r, double limit) {
  return r.timed_out || past_time_limit(r.cpu_seconds, limit) || r.signal == SIGXCPU;
}

// SIGXFSZ is the system's signal for a file grown past the size limit.
bool output_too_long(const process::Result& r) {
  return r.output_exceeded || r.signal == SIGXFSZ;
}

// Memory and time are asked about first, in the same order as in ending_of_run, so that the words
// fit the ending. A run stopped at a limit may also carry a signal, which would otherwise be
// reported in place of the limit.
std::string limited_run_ended(const process::Result& r, const EndingLimits& limits) {
  if (r.memory_exceeded)
    return r.peak_memory_bytes > limits.memory
               ? "peak memory " + memory_text(r.peak_memory_bytes) + " past the limit of " +
                     memory_text(limits.memory)
               : "stopped at the memory limit of " + memory_text(limits.memory);
  if (too_slow(r, limits.seconds))
    return r.timed_out ? "past the wall-clock limit" : "past the CPU-time limit";
  if (!r.failure.empty()) return r.failure;
  if (output_too_long(r))
    return limits.output == 0 ? "output past the limit"
                              : "output past " + std::to_string(limits.output) + " bytes";
  // Empty words mean a normal end; ending_of_run calls exactly these runs finished.
  if (r.signal == 0 && r.exit_code == 0) return "";
  std::string words = r.signal != 0 ? "signal " + std::to_string(r.signal)
                                    : "exit code " + std::to_string(r.exit_code);
  if (r.processes_refused) words += " (a process was refused at the run's process limit)";
  return words;
}

// Unlike the limited form, this one puts a failure first, needs no limits and says "exit 0" for
// success.
std::string tool_run_ended(const process::Result& r) {
  if (!r.failure.empty()) return r.failure;
  if (r.timed_out) return "past the wall-clock limit";
  if (r.memory_exceeded)
    return "peak memory " + memory_text(r.peak_memory_bytes) + " past its limit";
  if (r.output_exceeded) return "output past the limit";
  if (r.signal != 0) return "signal " + std::to_string(r.signal);
  return "exit " + std::to_string(r.exit_code);
}

}  // namespace

std::string how_run_ended(const process::Result& r, EndingForm form, const EndingLimits& limits) {
  switch (form) {
    case EndingForm::limited:
      return limited_run_ended(r, limits);
    case EndingForm::tool:
      return tool_run_ended(r);
    case EndingForm::drawing:
      return r.timed_out ? "timed out"
             : r.signal  ? "signal " + std::to_string(r.signal)
                         : "exit code " + std::to_string(r.exit_code);
    case EndingForm::status:
      return r.signal ? "signal " + std::to_string(r.signal)
                      : "exit " + std::to_string(r.exit_code);
    // This form gives the exit code even when a signal ended the run.
    case EndingForm::exit_code:
      break;
  }
  return "exit " + std::to_string(r.exit_code);
}

// Replaces whatever detail held, leaving it empty for a finished run. A failure to run, too much
// output, a signal and a nonzero exit code all become crashed, and only detail tells them apart.
Ending ending_of_run(const process::Result& r, const EndingLimits& limits, std::string& detail) {
  detail = how_run_ended(r, EndingForm::limited, limits);
  if (r.memory_exceeded) return Ending::memory_limit;
  if (too_slow(r, limits.seconds)) return Ending::too_slow;
  if (!r.failure.empty() || output_too_long(r) || r.signal != 0 || r.exit_code != 0)
    return Ending::crashed;
  return Ending::finished;
}

judge::Verdict verdict_of(Ending ending) {
  switch (ending) {
    case Ending::too_slow:
      return judge::Verdict::too_slow;
    case Ending::memory_limit:
      return judge::Verdict::memory_limit;
    case Ending::crashed:
      return judge::Verdict::crashed;
    case Ending::finished:
      break;
  }
  // Callers must send a finished run to the checker instead of asking here.
  throw std::logic_error("a finished run has no verdict before its checker's");
}

// The added second matters most for short limits: 0.5 s of CPU time allows 2 s on the clock, and
// 10 s allows 21 s.
double wall_clock_limit(double cpu_seconds) {
  return 2 * cpu_seconds + 1;
}

// Cache keys take this scaled value, so runs under another time_scale are kept apart.
double time_limit(const Context& ctx, const TaskFile& task) {
  return task.time_limit * ctx.time_scale;
}

// Rounds up to whole MiB: one byte gives "1M", exactly 3 MiB gives "3M" and one byte more gives
// "4M". A peak just past a whole-MiB limit thus reads as a larger number.
std::string memory_text(std::uint64_t bytes) {
  return std::to_string((bytes + process::mebibyte - 1) / process::mebibyte) + "M";
}
