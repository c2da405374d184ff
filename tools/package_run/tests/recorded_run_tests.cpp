// The results file of a task's last run: read into verdicts and memory, written back byte for
// byte, merged with a fresh run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "driver/process.hpp"
#include "tools/package_run/engine/recorded_run.hpp"

namespace fs = std::filesystem;

namespace {

using judge::Verdict;

// The file's text read back, with the warnings of reading it.
std::optional<RecordedRun> read_text(const std::string& text, std::vector<std::string>& warnings) {
  // The process id keeps test processes running side by side off each other's file. Calls within
  // one process share the name, which works because each removes the file before it returns.
  const fs::path path =
      fs::temp_directory_path() / ("recorded-run-" + std::to_string(::getpid()) + ".tsv");
  // The unnamed stream is closed at the end of this statement, so the text is on disk before it is
  // read. Binary mode keeps the \r\n line ends as given.
  std::ofstream(path, std::ios::binary) << text;
  auto run = read_recorded_run(path, warnings);
  fs::remove(path);
  return run;
}

TEST(RecordedRun, ReadsTheVerdictsAndMemoryAndNamesEachBrokenLine) {
  std::vector<std::string> warnings;
  const auto run = read_text(
      "test\ta\tb\r\n07\tOK 3M\tWA\r\n08\tOK\n\n09\t--\tRE 12M\n10\tOK\tXX\n11\tOK 3\t--\n"
      "12\t-- 3M\tOK\n13\tOK 0.25 3M\tTL 2.00 9M\n14\tOK .5 3M\tOK\n15\tOK 1 3M\tOK\n"
      "16\tOK 0.5 3\tOK\n17\tOK 0.5  3M\tOK\n",
      warnings);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->solvers, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(run->tests, (std::vector<std::string>{"07", "09", "13"}));
  const auto& row13 = run->results.at("13");
  EXPECT_TRUE(row13[0].timed);
  EXPECT_DOUBLE_EQ(row13[0].seconds, 0.25);
  EXPECT_EQ(row13[0].memory, 3 * process::mebibyte);
  EXPECT_EQ(row13[1].verdict, Verdict::too_slow);
  EXPECT_DOUBLE_EQ(row13[1].seconds, 2.0);
  const auto& row07 = run->results.at("07");
  EXPECT_FALSE(row07[0].timed) << "an older file's cell has no CPU time";
  EXPECT_EQ(row07[0].verdict, Verdict::accepted);
  EXPECT_EQ(row07[0].memory, 3 * process::mebibyte);
  EXPECT_EQ(row07[1].verdict, Verdict::wrong_answer);
  EXPECT_EQ(row07[1].memory, 0u) << "an older file's cell has no memory";
  EXPECT_EQ(run->results.at("09")[0].verdict, Verdict::not_run);
  EXPECT_EQ(run->results.at("09")[1].verdict, Verdict::crashed);
  const std::vector<std::string> expected_warnings = {":3: 2 fields, not 3",
                                                      ":6: 'XX' is not a verdict",
                                                      ":7: 'OK 3' is not a verdict",
                                                      ":8: '-- 3M' is not a verdict",
                                                      ":10: 'OK .5 3M' is not a verdict",
                                                      ":11: 'OK 1 3M' is not a verdict",
                                                      ":12: 'OK 0.5 3' is not a verdict",
                                                      ":13: 'OK 0.5  3M' is not a verdict"};
  // Must stop the test on a mismatch, since the loop uses one index for both lists. The loop looks
  // for a part of each warning because the file's path, which varies, is not in the expected text.
  ASSERT_EQ(warnings.size(), expected_warnings.size());
  for (std::size_t i = 0; i < warnings.size(); ++i)
    EXPECT_NE(warnings[i].find(expected_warnings[i]), std::string::npos) << warnings[i];

  warnings.clear();
  EXPECT_FALSE(read_recorded_run("/nonexistent/results.tsv", warnings)) << "no file, no run";
  EXPECT_FALSE(read_text("name\ta\n01\tOK\n", warnings)) << "not a results file";
}

// Cells with and without a time must stay apart: "CF 0.00 2M" keeps its zero time, and "PE 1M"
// must not gain one.
TEST(RecordedRun, WritesBackWhatItReadByteForByte) {
  // Cells of this version (CPU seconds and memory) beside those of older files.
  const std::string text =
      "test\tref\twrong_sol\n01\tOK 4M\tWA 0.25 3M\n02\tOK\tTL\n03\t--\tML 1.50 300M\n04\tPE "
      "1M\tCF 0.00 2M\n";
  std::vector<std::string> warnings;
  const auto run = read_text(text, warnings);
  ASSERT_TRUE(run);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(recorded_run_text(*run), text);
}

// The rows are those of the fresh run: 02 goes, and 03 gets "--" for slow, which has no result
// there. Test 01 keeps slow's old TL.
TEST(RecordedRun, AFreshRunKeepsTheColumnsOfTheSolversItDidNotRun) {
  RecordedRun before{
      .solvers = {"ref", "slow"},
      .tests = {"01", "02"},
      .results = {{"01", {{.verdict = Verdict::accepted}, {.verdict = Verdict::too_slow}}},
                  {"02", {{.verdict = Verdict::accepted}, {.verdict = Verdict::accepted}}}}};
  RecordedRun fresh{
      .solvers = {"ref"},
      .tests = {"01", "03"},
      .results = {{"01", {{.verdict = Verdict::accepted, .memory = process::mebibyte}}},
                  {"03", {{.verdict = Verdict::wrong_answer, .memory = 1}}}}};
  // The last argument orders the columns; "gone" is in neither run and gets none. The memory of 1
  // byte in test 03 is written as 1M, so sizes round up.
  EXPECT_EQ(recorded_run_text(merge_recorded_runs(before, fresh, {"ref", "gone", "slow"})),
            "test\tref\tslow\n01\tOK 1M\tTL\n03\tWA 1M\t--\n");
  // With no earlier run, slow has no column to keep, though it is listed first.
  EXPECT_EQ(recorded_run_text(merge_recorded_runs(std::nullopt, fresh, {"slow", "ref"})),
            "test\tref\n01\tOK 1M\n03\tWA 1M\n");
}

}  // namespace
