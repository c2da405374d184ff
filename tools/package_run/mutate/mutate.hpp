// ./package mutate: how strong a task's tests are. Each mutant of a solver (a small change of
// one operator, constant or statement of its own sources, found by the mutant_points program)
// is built and judged on the task's tests as the solver is; a mutant that some test rejects is
// killed, one that passes them all survived; one that passes them but takes far more CPU time
// than the solver on some test is slow, and counts as killed. A mutant the author shows to compute
// the same as the solver is listed in tasks/<task>/mutants.equivalent ("ID reason", '#' starts a
// comment) and counted apart.
//
// Every mutant of a program is built into one binary, a mutant schema: each changed site
// becomes a choice made at run time by the number in the file "package_mutant" of the
// program's working folder. A site the compiler rejects in that form (a constant expression,
// say) is built alone instead, one binary per mutant.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/package_run/engine/engine.hpp"

struct MutateOptions {
  bool exported_only = false;  // only the tests the export ships
  double hunt_seconds = 0;     // > 0: stress each survivor this long for a killing test
  // A mutant whose answer is right but whose CPU time on some test is at least slow_factor
  // times the solver's, and at least slow_floor seconds, is slow: it counts as killed.
  double slow_factor = 5;
  double slow_floor = 0.05;
  bool check = false;  // exit 1 when a survivor is neither killed nor listed
  int jobs = 2;
};

// The words name tasks (their reference is mutated) or solvers. Prints per program a line of
// counts and the score, then each survivor; writes BUILD/mutants/<task>.tsv. Returns the exit
// code: 1 when `check` is set and an unlisted survivor remains, else 0. Throws
// UsageError or ToolFailure on a fault that stops the run.
int mutate_command(const Context& ctx, const std::vector<std::string>& words,
                   const MutateOptions& options, std::ostream& out);

// The strength section of the pictures page for a task, from BUILD/mutants/<task>.tsv and
// BUILD/limits/<problem>.tsv of its problems: the score, the survivors and the limits tables.
// Empty when neither has been written.
std::string strength_section_html(const Context& ctx, const TaskFile& task);
