/*
 * Reads a tab-separated verdict table into a RecordedRun, writes one back as text, and merges a
 * new run with a recorded one. The tests vector holds the row order and the verdicts map holds the
 * cells, so the two have to be filled together. A row keeps its verdicts in the order of the
 * solvers vector, which is why a column index found there also picks the cell out of a row.
 */
#include "tools/package_run/recorded_run.hpp"

#include <algorithm>
#include <sstream>

#include "driver/process.hpp"

namespace fs = std::filesystem;

namespace {

// Empty fields are kept: two tabs in a row give an empty string between them, and even an empty
// line gives one field, so front() on the result is valid.
std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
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
  std::size_t fields = 0;
  while (std::getline(in, line)) {
    // Blank lines are counted too, so the number in a warning matches the line in the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto words = split_tabs(line);
    // Zero means the heading is still to come; split_tabs gives at least one field, so this branch
    // is taken for one line at most.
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
    const std::string test = words.front();
    // A repeated test keeps its first place in the order, while its later verdicts replace the
    // earlier ones.
    if (!run.verdicts.count(test)) run.tests.push_back(test);
    run.verdicts[test].assign(words.begin() + 1, words.end());
  }
  // A file with no heading gives nothing, but a heading without tests still gives a run, with
  // solvers and no rows.
  if (fields == 0) return std::nullopt;
  return run;
}

std::string recorded_run_text(const RecordedRun& run) {
  std::string text = "test";
  for (const auto& solver : run.solvers) text += "\t" + solver;
  text += "\n";
  for (const auto& test : run.tests) {
    text += test;
    const auto row = run.verdicts.find(test);
    for (std::size_t c = 0; c < run.solvers.size(); ++c)
      text += "\t" + (row == run.verdicts.end() || c >= row->second.size() ? std::string("--")
                                                                           : row->second[c]);
    text += "\n";
  }
  return text;
}

// Rows come from the fresh run alone, columns from the order given. With order A, B, C, a fresh
// run of B and a recorded run of A and B, the result has A from the record and B from the fresh
// run; C is in neither and gets no column.
RecordedRun merge_recorded_runs(const std::optional<RecordedRun>& recorded,
                                const RecordedRun& fresh, const std::vector<std::string>& order) {
  RecordedRun merged{.tests = fresh.tests};
  struct Source {
    const RecordedRun* run;
    std::size_t column;
  };
  // Entry i here belongs to merged.solvers[i], so a solver found in neither run must skip both
  // pushes.
  std::vector<Source> sources;
  for (const auto& solver : order) {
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
    auto& row = merged.verdicts[test];
    for (const auto& source : sources) {
      const auto found = source.run->verdicts.find(test);
      // A test that the source run lacks gets "--". Otherwise its row must hold a verdict for each
      // solver of that run, which read_recorded_run ensures by its field count.
      row.push_back(found == source.run->verdicts.end() ? "--" : found->second[source.column]);
    }
  }
  return merged;
}
