// What ./package mutate works on: the programs the user's words name, and each task's list of
// the mutants its author shows to compute the same as the solver.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "driver/task_file.hpp"

namespace mutation {

struct Target {
  const TaskFile* task;
  const SolverEntry* solver;
};

// Each word names a task (its reference is mutated) or a solver; no words: every task's
// reference. Throws UsageError for a word that names nothing, or a task without a
// reference.
std::vector<Target> targets_of(const std::vector<TaskFile>& tasks,
                               const std::vector<std::string>& words);

// tasks/<task>/mutants.equivalent: "ID reason" lines; '#' starts a comment line. A line
// without a reason, or an id listed twice, is refused with the file and line (a
// UsageError), before any mutant is built.
std::map<std::string, std::string> read_equivalent(const TaskFile& task);

}  // namespace mutation
