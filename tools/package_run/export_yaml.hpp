// problem.yaml of an exported problem, written and read with a YAML library: its name, UUID,
// what it says of itself (license, rights owner, authors, source) and its limits. Linear in the
// text.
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
};

std::string write_problem_yaml(const ProblemYaml& yaml);

// problem.yaml read as the format says; each way it breaks the format is added to problems.
ProblemYaml read_problem_yaml(const std::string& text, std::vector<std::string>& problems);

// 8-4-4-4-12 hexadecimal digits.
bool is_uuid(const std::string& text);
