// What the pieces of ./package mutate share: the files a mutant schema talks through, the tests
// a mutant is judged on, and what a judgement found.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/package_run/mutate/mutants_table.hpp"

namespace mutation {

// The file a mutant's number is read from, in the program's working folder.
inline constexpr const char* choice_file = "package_mutant";

// The file the schema writes, when no mutant is chosen, with the number of every mutant whose
// site the run reached: a mutant is judged only on the tests that reach it, since on the others
// it runs as the solver does.
inline constexpr const char* reached_file = "package_mutant_reached";
inline constexpr std::size_t traced_mutants = 65536;  // numbers at or above are taken as reached

struct Case {
  std::string name;
  std::string input;          // in the solver's layout
  std::string answer;         // the reference's
  double seconds = 0;         // the reference's CPU time on it: a mutant built alone is timed so
  double schema_seconds = 0;  // the schema's without a mutant (0: unknown): a schema mutant is
};

struct Outcome {
  Status status = Status::not_built;
  std::string test, verdict;
  double seconds = 0;  // the run's CPU time, for one test
};

// How a right answer's CPU time makes a mutant slow: at least `factor` times the solver's on
// the same test, and at least `floor` seconds (below it, times are mostly start-up and noise).
struct SlowRule {
  double factor = 5, floor = 0.05;
  bool slow(double seconds, double solver_seconds) const {
    return seconds >= floor && seconds >= factor * solver_seconds;
  }
};

// Which mutants each test reaches: nothing known (every mutant taken as reached) until the
// schema's run on the test says.
struct Reach {
  std::vector<std::optional<std::vector<bool>>> by_case;

  bool reaches(std::size_t c, std::optional<std::size_t> number) const {
    if (!number || *number >= traced_mutants || !by_case[c]) return true;
    return (*by_case[c])[*number];
  }

  // The numbers the schema wrote, or nothing when it wrote none (it ended abnormally).
  static std::optional<std::vector<bool>> parse(const std::map<std::string, std::string>& files);
};

}  // namespace mutation
