/*
 * Turns the tab-separated table of a task's verdicts into a RecordedRun and back, and merges an
 * earlier table with a fresh run. Reading goes line by line through parsed_cell, which refuses a
 * malformed cell, and a bad row costs only that row and a warning. Writing goes through file_cell,
 * which falls back to the shorter recorded_cell when time or memory is unknown. In between, a row
 * is a vector whose positions match the solvers' list, so columns must be added or moved in both
 * together.
 */
#include "tools/package_run/engine/recorded_run.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "driver/process.hpp"
#include "driver/tsv.hpp"
#include "judging/text.hpp"
#include "tools/package_run/engine/engine.hpp"

namespace fs = std::filesystem;

namespace {

// The CPU seconds of a cell, as the table writes them ("0.25"): digits, a point, digits.
std::optional<double> parsed_seconds(std::string_view text) {
  const std::size_t point = text.find('.');
  // Digits are needed on both sides of the point, so ".5", "5." and "5" are refused.
  if (point == std::string_view::npos || point == 0 || point + 1 == text.size())
    return std::nullopt;
  // This check comes before from_chars, which would also accept a minus sign, an exponent or
  // "inf". It refuses a second point as well.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != point && (text[i] < '0' || text[i] > '9')) return std::nullopt;
  double value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// A cell of the file: "--", a short verdict, a short verdict and whole MiB ("OK 3M", an older
// file's), or a short verdict, CPU seconds and whole MiB ("OK 0.25 3M").
std::optional<TestResult> parsed_cell(const std::string& cell) {
  const std::size_t blank = cell.find(' ');
  // Without a blank the position is npos, and substr then takes the whole cell as the name.
  const std::string name = cell.substr(0, blank);
  std::optional<TestResult> result;
  for (const auto& v : judge::verdict_names)
    if (name == v.short_name) result = TestResult{.verdict = v.verdict};
  // An unknown name leaves the result empty; a verdict alone is valid and keeps its time and
  // memory unknown.
  if (!result || blank == std::string::npos) return result;
  // A test that was not run has no measurements, so anything after its verdict makes the cell
  // invalid.
  if (result->verdict == judge::Verdict::not_run) return std::nullopt;
  std::string_view memory = std::string_view(cell).substr(blank + 1);
  // A second blank means that the CPU time is present. For "OK 0.25 3M" the view starts as "0.25
  // 3M"; the part before the blank gives 0.25 and "3M" is left for the memory.
  if (const std::size_t second = memory.find(' '); second != std::string_view::npos) {
    const auto seconds = parsed_seconds(memory.substr(0, second));
    if (!seconds) return std::nullopt;
    result->seconds = *seconds;
    result->timed = true;
    memory.remove_prefix(second + 1);
  }
  if (!memory.ends_with('M')) return std::nullopt;
  const auto mebibytes = judge::read_digits(memory.substr(0, memory.size() - 1), 9'999'999);
  if (mebibytes.form != judge::DecimalForm::integer) return std::nullopt;
  // Memory comes back in whole MiB, since memory_text rounded it up on writing: 2.3 MiB is written
  // "3M", read as 3 MiB and written "3M" again, so rewriting the file does not make it drift.
  result->memory = mebibytes.value * process::mebibyte;
  return result;
}

// A cell as the file writes it: the page's form, with the CPU seconds before the memory when
// both are known.
std::string file_cell(const TestResult& result) {
  if (result.verdict == judge::Verdict::not_run || result.memory == 0 || !result.timed)
    return recorded_cell(result);
  char seconds[32];
  // Two decimals give the digits, point, digits form that parsed_seconds asks for; 0.254 is stored
  // as 0.25.
  std::snprintf(seconds, sizeof seconds, "%.2f", result.seconds);
  return std::string(judge::short_name(result.verdict)) + " " + seconds + " " +
         memory_text(result.memory);
}

// The column of solver in run, or nothing.
std::optional<std::size_t> column_of(const RecordedRun& run, const std::string& solver) {
  const auto found = std::find(run.solvers.begin(), run.solvers.end(), solver);
  if (found == run.solvers.end()) return std::nullopt;
  return static_cast<std::size_t>(found - run.solvers.begin());
}

}  // namespace

std::optional<RecordedRun> read_recorded_run(const fs::path& path,
                                             std::vector<std::string>& warnings) {
  const auto bytes = process::read_file(path.string());
  if (!bytes) return std::nullopt;
  RecordedRun run;
  std::istringstream in(*bytes);
  std::string line;
  int number = 0;
  // Zero means that the first line has not been read yet; afterwards it is the number of fields
  // each row must have.
  std::size_t fields = 0;
  while (std::getline(in, line)) {
    // Blank lines are counted before they are skipped, so the numbers in the warnings match the
    // file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto words = tsv::split(line);
    if (fields == 0) {
      if (words.front() != "test") {
        warnings.push_back(path.string() + ": the first line does not start with 'test'");
        return std::nullopt;
      }
      fields = words.size();
      run.solvers.assign(words.begin() + 1, words.end());
      continue;
    }
    if (words.size() != fields) {
      warnings.push_back(path.string() + ":" + std::to_string(number) + ": " +
                         std::to_string(words.size()) + " fields, not " + std::to_string(fields));
      continue;
    }
    std::vector<TestResult> row;
    for (std::size_t c = 1; c < words.size(); ++c) {
      const auto cell = parsed_cell(words[c]);
      if (!cell) break;
      row.push_back(*cell);
    }
    // The loop above stops at the first bad cell, so the row's length locates it: after one good
    // cell, words[2] is the one to report.
    if (row.size() + 1 != words.size()) {
      warnings.push_back(path.string() + ":" + std::to_string(number) + ": '" +
                         words[row.size() + 1] + "' is not a verdict");
      continue;
    }
    const std::string test = words.front();
    // A test named twice keeps its first place in the order, but the later line's results replace
    // the earlier ones.
    if (!run.results.count(test)) run.tests.push_back(test);
    run.results[test] = std::move(row);
  }
  if (fields == 0) return std::nullopt;
  return run;
}

std::string recorded_cell(const TestResult& result) {
  const std::string name = judge::short_name(result.verdict);
  if (result.verdict == judge::Verdict::not_run || result.memory == 0) return name;
  return name + " " + memory_text(result.memory);
}

std::string recorded_run_text(const RecordedRun& run) {
  std::string text = "test";
  for (const auto& solver : run.solvers) text += "\t" + solver;
  text += "\n";
  for (const auto& test : run.tests) {
    text += test;
    const auto row = run.results.find(test);
    // A test without a row, or with a row too short, is filled up with default results, so each
    // line has as many fields as the first.
    for (std::size_t c = 0; c < run.solvers.size(); ++c)
      text +=
          "\t" + file_cell(row == run.results.end() || c >= row->second.size() ? TestResult{}
                                                                               : row->second[c]);
    text += "\n";
  }
  return text;
}

RecordedRun merge_recorded_runs(const std::optional<RecordedRun>& recorded,
                                const RecordedRun& fresh, const std::vector<std::string>& order) {
  // Only the fresh run's tests become rows; a test found only in the recorded run is dropped.
  RecordedRun merged{.tests = fresh.tests};
  struct Source {
    const RecordedRun* run;
    std::size_t column;
  };
  // Entry i tells where column i of merged.solvers comes from, so both lists grow together. The
  // pointers lead into the arguments and serve only within this call.
  std::vector<Source> sources;
  for (const auto& solver : order) {
    // The fresh column wins when both runs have the solver. A solver that neither has gets no
    // column.
    if (const auto c = column_of(fresh, solver)) {
      sources.push_back({&fresh, *c});
    } else if (recorded) {
      if (const auto old = column_of(*recorded, solver))
        sources.push_back({&*recorded, *old});
      else
        continue;
    } else {
      continue;
    }
    merged.solvers.push_back(solver);
  }
  for (const auto& test : merged.tests) {
    auto& row = merged.results[test];
    for (const auto& source : sources) {
      const auto found = source.run->results.find(test);
      // The column index is used unchecked, so each row must be as long as its run's list of
      // solvers. read_recorded_run keeps only such rows; the maker of the fresh run must do the
      // same.
      row.push_back(found == source.run->results.end() ? TestResult{}
                                                       : found->second[source.column]);
    }
  }
  return merged;
}
