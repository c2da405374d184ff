// Judging mutants: each on the task's tests as the solver is judged, on the tests whose runs
// reach its site (the schema without a mutant traces them), until one test tells it apart.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/mutant_points/mutant_list.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/mutate/types.hpp"

namespace mutation {

// The task's tests (only the exported ones when asked), in the solver's layout with the
// reference's answers and CPU times; small tests first, since most mutants fall on one of them.
// A test the reference does not solve is left out.
std::vector<Case> load_cases(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                             bool exported_only, int jobs);

// The outcome of the mutant NUMBER of BINARY (nothing: the binary is one mutant built alone) on
// one test; FILES, when given, receives the files the run left.
Outcome judge_on(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                 const std::filesystem::path& binary, std::optional<std::size_t> number,
                 const Case& c, std::map<std::string, std::string>* files = nullptr);

// Killed, out of time or slow on the first test that shows it, else survived. A mutant right
// on every test but slow on some is reported slow on the first of them.
Outcome judge_mutant(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                     const std::filesystem::path& binary, std::optional<std::size_t> number,
                     const std::vector<Case>& cases, const Reach& reach, const SlowRule& rule);

// The schema of PROGRAM run without a mutant on every test: the sites each test reaches and the
// CPU time of each run. Throws ToolFailure when it fails a test, since it must be the
// solver itself.
struct Trace {
  Reach reach;
  std::vector<double> seconds;
};
Trace trace_schema(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                   const std::filesystem::path& schema, const std::string& program,
                   const std::vector<Case>& cases, int jobs);

// The form a judge runs. A solver with a standard-I/O program (SOLVER_stdio, the one the export
// ships) shares its mutants with it, but some of their sites only that program runs (its main
// and what only it calls, such as pawns' run_solver_stdio): the file form reaches them on no
// test. Each such survivor is judged again as the standard-I/O program, on standard input and
// output; what it gets there (killed, out of time, slow) is its outcome, marked "(stdio)".
void judge_standard_io_form(const Context& ctx, const TaskFile& task, const SolverEntry& solver,
                            const Program& list, const std::vector<Case>& cases, const Reach& reach,
                            const SlowRule& rule, int jobs, std::vector<Outcome>& outcomes);

}  // namespace mutation
