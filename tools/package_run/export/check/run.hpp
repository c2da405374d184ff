// The running of an exported problem's programs for its check: compiling them, the input
// validators on an input, a submission on a test judged by the output validator (or the
// format's default one), and a generator's command line replayed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/package_run/export/check/check.hpp"

namespace export_check {

// Compiles the program's sources into folder/program<index>, or leaves the compiler's message
// in program.error. The same sources with the same flags are compiled once per process.
void compile_program(Program& program, const ExportCheckOptions& options,
                     const std::filesystem::path& folder, std::size_t index);

// For a test, the first validator's rejection, or empty when all accept it; for an invalid
// input (no answer), empty when some validator rejects it.
std::string validation_of(const std::vector<const Program*>& validators, const CheckedTest& test);

// How a problem's submissions are judged.
struct JudgeRules {
  double limit = 1;                  // CPU seconds: a run past it is too slow
  double slow_cap = 2;               // CPU seconds a time_limit_exceeded submission may run
  int memory = 0;                    // MiB; 0: not stated
  const Program* checker = nullptr;  // the output validator; nullptr: the default one
};

// A submission on a test with the output validator's arguments. When the output validator
// cannot judge, the run's verdict stays accepted and `failure` says why.
// CACHE, when given, keeps the outcome between checks (the cache of judged runs): keyed by the
// compiled binary's bytes, the test, the output validator's bytes and arguments, and the rules.
TestResult judge_submission(const Program& submission, const CheckedTest& test,
                            const JudgeRules& rules, const std::vector<std::string>& args,
                            std::string& failure, const Context* cache = nullptr);

// Empty when the output validator (nullptr: the format's default one) judges the case of
// valid_output/ or invalid_output/ as its folder says, with the arguments; else what it did.
std::string output_case_fault(const Program* checker, const CheckedTest& test,
                              const std::vector<std::string>& args);

// Empty when the line of generators/commands.txt ("TEST: COMMAND | COMMAND ...") makes its
// test's bytes, else what went wrong.
std::string remake_test(const ProblemFiles& problem, const std::vector<Program>& programs,
                        const std::string& line);

}  // namespace export_check
