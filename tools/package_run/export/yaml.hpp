// problem.yaml of an exported problem, written and read with a YAML library: its name, UUID,
// what it says of itself (license, rights owner, authors, source) and its limits, in the
// format's current form (with DOMjudge's validator_flags where that judge needs it) and in its
// legacy form. Linear in the text.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ProblemYaml {
  std::string name, uuid;
  std::vector<std::pair<std::string, std::string>> about;  // the task file's "about" lines
  double time_limit = 1;                                   // seconds
  int memory = 0;                                          // MiB; 0: not stated
  double ac_to_time_limit = 2;                             // the safety factor of accepted runs
  double time_limit_to_tle = 1.5;  // how far beyond the limit a too-slow run must go
  std::string validator_flags;     // DOMjudge's one string of output validator flags; empty: none
};

// validator_flags is written when it is not empty (the DOMjudge form).
std::string write_problem_yaml(const ProblemYaml& yaml);

// problem.yaml read as the format says; each way it breaks the format is added to problems.
// With domjudge, the key validator_flags (a plain string) is taken too.
ProblemYaml read_problem_yaml(const std::string& text, std::vector<std::string>& problems,
                              bool domjudge = false);

// problem.yaml of the legacy form. It states no time limit: the judge takes the slowest accepted
// run times time_multiplier as the limit, and wants each too-slow submission past the limit
// times time_safety_margin.
struct LegacyYaml {
  std::string name, uuid, author, source, license, rights_owner;
  bool custom_validation = false;  // validation: custom (an output validator of its own)
  std::string validator_flags;     // empty: none
  double time_multiplier = 5, time_safety_margin = 2;
  int memory = 0;  // MiB; 0: not stated
};

// The legacy form of a problem of the current form: the authors joined by ", ", the first
// source, no time limit.
LegacyYaml legacy_yaml(const ProblemYaml& yaml);

std::string write_legacy_yaml(const LegacyYaml& yaml);

// problem.yaml read by the legacy rules; each way it breaks them is added to problems.
LegacyYaml read_legacy_yaml(const std::string& text, std::vector<std::string>& problems);
