// The protocols of the package's drawing programs and of the judges' input validators, with small
// scripts in their place: what each program is given, and what every way it can end becomes;
// and the words for how any run ended.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "driver/files.hpp"
#include "tools/package_run/engine/engine.hpp"

namespace fs = std::filesystem;

namespace {

// mkdtemp fills in the X's in place, so it needs the string's own writable buffer, and what is
// returned afterwards is the folder's real name. A failure throws because gtest's ASSERT macros
// cannot be used in a function that returns a value. The caller removes the folder.
fs::path scratch() {
  std::string pattern = (fs::temp_directory_path() / "programs_tests.XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  return pattern;
}

// A shell script of that body at folder/name, executable.
std::string script(const fs::path& folder, const std::string& name, const std::string& body) {
  // A second call with the same name replaces the script, which lets a test loop over bodies while
  // the program's name stays put.
  const fs::path path = folder / name;
  files::write_whole(path, "#!/bin/sh\n" + body + "\n");
  fs::permissions(path, fs::perms::owner_all);
  return path.string();
}

// The scripts print what they are given: "$*" shows the arguments in order and cat the contents of
// the two files. Both files are named relative to the working folder, so the program has to be run
// where they were written. An empty layout must drop the --layout option as well as its value.
TEST(DrawingProgram, GetsTheLayoutAndBothFilesAndGivesItsPictureOrWhyNot) {
  const fs::path bin = scratch();
  const Context ctx{.root = bin, .bin = bin, .build = bin};
  TaskFile task;
  task.draw = "fake_draw";
  const struct {
    // Either svg or failure is filled in a case, not both: the script killed after printing <svg>
    // gives no picture, and neither does exit 0 without output. Of stderr, the failure keeps the
    // first line without its carriage return, so "bad test\r\nsecond" becomes "bad test".
    std::string layout, body, svg, failure;
  } cases[] = {
      {"three", "echo \"<svg>$*</svg>\"; cat test answer",
       "<svg>--layout three test answer</svg>\nT 1\nA 2\n", ""},
      {"", "echo \"<svg>$*</svg>\"; cat test answer", "<svg>test answer</svg>\nT 1\nA 2\n", ""},
      {"", "echo '<svg/>'; printf 'bad test\\r\\nsecond\\n' >&2; exit 3", "",
       "fake_draw failed (exit code 3): bad test"},
      {"", "exit 0", "", "fake_draw failed (exit code 0)"},  // drew nothing
      {"", "echo '<svg>'; kill -9 $$", "", "fake_draw failed (signal 9)"},
  };
  for (const auto& c : cases) {
    script(bin, "fake_draw", c.body);
    const Picture p = draw_picture(ctx, task, c.layout, "T 1\n", "A 2\n");
    EXPECT_EQ(p.svg, c.svg) << c.body;
    EXPECT_EQ(p.failure, c.failure) << c.body;
  }
  task.draw = "not_built";
  // A program that is not in bin throws instead of coming back as a Picture with its failure set,
  // so callers must handle it apart from a drawing that went wrong.
  EXPECT_THROW(draw_picture(ctx, task, "", "T\n", "A\n"), std::runtime_error);
  fs::remove_all(bin);
}

TEST(JudgeInputValidator, OnlyExit42AcceptsAndARejectionSaysWhy) {
  const fs::path bin = scratch();
  const struct {
    // An empty rejection means accepted. Otherwise it is the first line of stdout, or of stderr if
    // stdout is empty, or, with both empty, how the program ended. For the input "no" the script
    // prints two lines, and "bad line: no" alone comes back.
    std::string body, input, rejection;
  } cases[] = {
      {"read line; [ \"$line\" = ok ] && exit 42; echo \"bad line: $line\"; echo more; exit 43",
       "ok\n", ""},
      {"read line; [ \"$line\" = ok ] && exit 42; echo \"bad line: $line\"; echo more; exit 43",
       "no\n", "bad line: no"},
      {"echo only on error >&2; exit 43", "", "only on error"},
      {"exit 0", "", "exit 0"},  // a judge's validator accepts with 42, not 0
      {"kill -9 $$", "", "signal 9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(judge_validator_rejection(script(bin, "validator", c.body), c.input), c.rejection)
        << c.body << " on " << c.input;
  fs::remove_all(bin);
}

// Each way a limited run can end, with the ending it counts as and its words in both forms that
// judge a run under limits: a solver's (its output limit told) and an exported submission's.
TEST(RunEnding, EachWayARunEndsHasOneEndingAndTheWordsOfItsForm) {
  using process::mebibyte;
  // Starts from a run that finished well inside both limits used below (0.5 of 1 second, 10M of
  // 64M), so a case's ending comes from just the fields it changes.
  const auto result = [](auto change) {
    process::Result r{.exit_code = 0, .cpu_seconds = 0.5, .peak_memory_bytes = 10 * mebibyte};
    change(r);
    return r;
  };
  const struct {
    const char* what;
    process::Result r;
    Ending ending;
    // The expected words: from ending_of_run with an output limit given, from ending_of_run
    // without one, and from how_run_ended. Empty words go with a finished run in the first two;
    // the tool form still says "exit 0".
    std::string solver, submission, tool;
  } cases[] = {
      {"finished", result([](auto&) {}), Ending::finished, "", "", "exit 0"},
      {"over memory", result([](auto& r) {
         // Signal 9 is set as well and must not win, since the memory flag is looked at first. A
         // peak of 70M is worded as past the limit of 64M; the next case's peak, exactly 64M, as
         // stopped at it.
         r.memory_exceeded = true, r.peak_memory_bytes = 70 * mebibyte, r.signal = 9;
       }),
       Ending::memory_limit, "peak memory 70M past the limit of 64M",
       "peak memory 70M past the limit of 64M", "peak memory 70M past its limit"},
      {"stopped at memory",
       result([](auto& r) { r.memory_exceeded = true, r.peak_memory_bytes = 64 * mebibyte; }),
       Ending::memory_limit, "stopped at the memory limit of 64M",
       "stopped at the memory limit of 64M", "peak memory 64M past its limit"},
      {"memory before time", result([](auto& r) {
         // 3 CPU seconds are also past the limit of 1, so this case pins the order: memory is
         // judged before time.
         r.memory_exceeded = true, r.peak_memory_bytes = 65 * mebibyte, r.cpu_seconds = 3;
       }),
       Ending::memory_limit, "peak memory 65M past the limit of 64M",
       "peak memory 65M past the limit of 64M", "peak memory 65M past its limit"},
      {"CPU past the limit", result([](auto& r) { r.cpu_seconds = 1.01; }), Ending::too_slow,
       "past the CPU-time limit", "past the CPU-time limit", "exit 0"},
      {"CPU at the limit", result([](auto& r) { r.cpu_seconds = 1; }), Ending::finished, "", "",
       "exit 0"},
      {"SIGXCPU", result([](auto& r) { r.signal = SIGXCPU, r.exit_code = -1; }), Ending::too_slow,
       "past the CPU-time limit", "past the CPU-time limit", "signal " + std::to_string(SIGXCPU)},
      {"wall clock", result([](auto& r) { r.timed_out = true, r.signal = 9; }), Ending::too_slow,
       "past the wall-clock limit", "past the wall-clock limit", "past the wall-clock limit"},
      {"no start", result([](auto& r) { r.failure = "cannot run p: Permission denied"; }),
       Ending::crashed, "cannot run p: Permission denied", "cannot run p: Permission denied",
       "cannot run p: Permission denied"},
      {"output", result([](auto& r) { r.output_exceeded = true; }), Ending::crashed,
       "output past 4096 bytes", "output past the limit", "output past the limit"},
      {"SIGXFSZ", result([](auto& r) { r.signal = SIGXFSZ, r.exit_code = -1; }), Ending::crashed,
       "output past 4096 bytes", "output past the limit", "signal " + std::to_string(SIGXFSZ)},
      {"signal", result([](auto& r) { r.signal = 11, r.exit_code = -1; }), Ending::crashed,
       "signal 11", "signal 11", "signal 11"},
      {"exit code", result([](auto& r) { r.exit_code = 3; }), Ending::crashed, "exit code 3",
       "exit code 3", "exit 3"},
      {"refused", result([](auto& r) { r.exit_code = 1, r.processes_refused = true; }),
       Ending::crashed, "exit code 1 (a process was refused at the run's process limit)",
       "exit code 1 (a process was refused at the run's process limit)", "exit 1"},
  };
  // Only the solver's limits carry an output size, which is why its words can name 4096 bytes
  // while the submission's just say "the limit".
  const EndingLimits solver{.seconds = 1, .memory = 64 * mebibyte, .output = 4096};
  const EndingLimits submission{.seconds = 1, .memory = 64 * mebibyte};
  for (const auto& c : cases) {
    // Starts out filled so that a finished run has to clear it; the second call likewise gets the
    // words left by the first.
    std::string detail = "left over";
    EXPECT_EQ(ending_of_run(c.r, solver, detail), c.ending) << c.what;
    EXPECT_EQ(detail, c.solver) << c.what;
    EXPECT_EQ(ending_of_run(c.r, submission, detail), c.ending) << c.what;
    EXPECT_EQ(detail, c.submission) << c.what;
    // This call gets no limits, so it cannot tell that 1.01 CPU seconds is too long and says "exit
    // 0" there.
    EXPECT_EQ(how_run_ended(c.r, EndingForm::tool), c.tool) << c.what;
  }
}

// A limit set after the runs (from the accepted runs' times): a run past it is too slow whatever
// its answer, one at it or within keeps its verdict.
TEST(RunEnding, ALimitSetAfterTheRunMakesOnlyTheRunsPastItTooSlow) {
  using judge::Verdict;
  EXPECT_EQ(verdict_under_later_limit(Verdict::accepted, 2.01, 2), Verdict::too_slow);
  EXPECT_EQ(verdict_under_later_limit(Verdict::wrong_answer, 2.01, 2), Verdict::too_slow);
  // The comparison is strict: 2 seconds under a limit of 2 keeps its verdict, while 2.01 above
  // loses it.
  EXPECT_EQ(verdict_under_later_limit(Verdict::accepted, 2, 2), Verdict::accepted);
  EXPECT_EQ(verdict_under_later_limit(Verdict::wrong_answer, 0.1, 2), Verdict::wrong_answer);
}

}  // namespace
