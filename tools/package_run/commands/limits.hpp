// ./package limits: for each exported problem, the bounds its validator checks and how far the
// exported tests go in each. The validator, run with --limits on a valid test, writes one line
// per bound, NAME TAB LOW TAB HIGH TAB MIN TAB MAX (MIN and MAX empty when the test holds no
// value of it); the table shows per bound its range, the smallest value reached (and the test)
// and the largest (and the test), and flags an end of the range that no exported test reaches.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/package_run/engine/engine.hpp"

// A bound's ends may depend on the test (a row between 2 and the test's n) or be given by an
// earlier number of it (r in [l, 10^18]: the validator names the end "l" and says which ends
// some value equals), so the range shown is the widest any test gives, an end given by an
// earlier number shown by its name, and an end counts as reached when some test holds a value
// equal to its own end.
struct BoundReach {
  std::string name, low, high;
  std::string smallest, smallest_test;  // empty: no test holds a value
  std::string largest, largest_test;
  std::string low_test, high_test;  // the first test that holds its own low (high) end
  bool low_reached() const { return !low_test.empty(); }
  bool high_reached() const { return !high_test.empty(); }
};

// The bounds of one problem over its exported tests, in the order the validator first names
// them; `invalid` gets "TEST: reason" for each test the validator rejects, `refused` a line
// naming the bound and the test for each value the validator reports outside the bound's range
// (a bound it records without holding the test to it), which is left out of the table.
std::vector<BoundReach> problem_limits(const Context& ctx, const TaskFile& task,
                                       const ExportEntry& problem,
                                       std::vector<std::string>& invalid,
                                       std::vector<std::string>& refused);

// Prints a table per exported problem of the selected tasks and writes
// BUILD/limits/<problem>.tsv. Returns 1 when a validator reports a value outside its bound, or
// when `check` is set and an end of a bound is not reached (or a test is invalid), else 0.
struct LimitsOptions {
  std::vector<std::string> words;  // tasks
  bool check = false;              // an end of a bound that no test reaches fails
};

int limits_command(const Context& ctx, const LimitsOptions& options, std::ostream& out);

// BUILD/limits/<problem>.tsv read back; nothing when it has not been written.
std::optional<std::vector<BoundReach>> read_limits_tsv(const std::filesystem::path& path);
