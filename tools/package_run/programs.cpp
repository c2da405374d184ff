/*
 * Runs a drawing program or an input validator once through process::run, both under the same time
 * limit, and turns the outcome into a value the caller can show. A failed run comes back in that
 * value: a picture carries a failure text, and a validator gives a reason that is empty when it
 * accepts.
 */
#include "tools/package_run/programs.hpp"

#include "driver/process.hpp"
#include "judging/verdict.hpp"
#include "tools/package_run/steps.hpp"

namespace {

// These programs are quick; the limit only stops one that hangs.
constexpr double timeout_seconds = 60;

}  // namespace

std::string first_line(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

Picture draw_picture(const Context& ctx, const TaskFile& task, const std::string& layout,
                     const std::string& test, const std::string& answer) {
  process::Run request{.program = program_path(ctx, task.draw),
                       .files = {{"test", test}, {"answer", answer}},
                       .timeout_seconds = timeout_seconds};
  // The option pair goes in before the two file names are appended, so a layout named "small"
  // gives the arguments --layout small test answer.
  if (!layout.empty()) request.args = {"--layout", layout};
  request.args.insert(request.args.end(), {"test", "answer"});
  const auto r = process::run(request);
  // Exit code 0 with nothing written falls through to the failure below and is reported as "exit
  // code 0".
  if (r.exited(0) && !r.out.empty()) return {.svg = r.out};
  return {.failure = task.draw + " failed (" +
                     (r.timed_out ? "timed out"
                      : r.signal  ? "signal " + std::to_string(r.signal)
                                  : "exit code " + std::to_string(r.exit_code)) +
                     ")" + (r.err.empty() ? "" : ": " + first_line(r.err))};
}

std::string judge_validator_rejection(const std::string& path, const std::string& input) {
  const auto r =
      process::run({.program = path, .stdin_data = input, .timeout_seconds = timeout_seconds});
  if (r.exited(judge::judge_exit_accepted)) return "";
  std::string line = (r.out.empty() ? r.err : r.out);
  line = line.substr(0, line.find('\n'));
  // With no line to show, the reason is built from how the run ended, because an empty string
  // would mean accepted.
  if (line.empty())
    line = r.signal ? "signal " + std::to_string(r.signal) : "exit " + std::to_string(r.exit_code);
  return line;
}
