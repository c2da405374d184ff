// One problem's export in the making (export/export.hpp says what a problem holds), in parts: its
// sources (export/sources.cpp: the programs file, the submissions, the statement and its PDF),
// its tests (export/exported_tests.cpp: data/, each test validated and answered), its generators
// (export/generators.cpp: how the tests were made) and the judges' forms (export/forms.cpp).
// Each part reads and adds to the one ProblemExport.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "driver/recipe.hpp"
#include "driver/task_file.hpp"
#include "tools/package_run/engine/context.hpp"
#include "tools/package_run/engine/loaded_test.hpp"
#include "tools/package_run/export/yaml.hpp"

namespace YAML {
class Node;
}

// A problem's "programs" file: its validators, the output validator's arguments, and programs
// beyond the task's solvers, each in a submission folder ("accepted board_sol_a_four").
struct ProblemPrograms {
  std::vector<std::string> input_validators;
  std::string output_validator;  // empty: the judge's default comparison
  std::vector<std::string> output_validator_args;
  std::vector<std::pair<std::string, std::string>> submissions;  // folder, program
};

// Throws UsageError naming the line that is not ROLE PROGRAM with a known role, and
// when the file names no input validator.
ProblemPrograms read_programs(const std::filesystem::path& path);

struct ProblemExport {
  ProblemExport(const Context& the_ctx, const TaskFile& the_task, const ExportEntry& the_problem,
                int job_count, std::ostream& the_log);

  const Context& ctx;
  const TaskFile& task;
  const ExportEntry& problem;
  int jobs;
  std::ostream& log;
  std::filesystem::path sources;  // tasks/<task>/export/NAME/
  ProblemPrograms programs;

  std::vector<std::pair<std::string, std::string>> submissions;  // folder, solver or program
  std::string reference;                                         // writes the answers
  int invalid = 0;
  int valid_outputs = 0, invalid_outputs = 0;       // the checker tests
  std::vector<LoadedTest> samples, secret;          // in the problem's layout, LF line ends
  std::map<std::string, std::string> descriptions;  // "data/secret/05" -> its description
  ProblemYaml yaml;
  std::string pdf;
  std::map<std::string, std::string> files;  // the 2025-09 form: relative path -> bytes

  // Adds a text file, with LF line ends.
  void text(const std::string& relative, const std::string& bytes);

  // The program a judge runs for a solver (its standard-I/O form), or the program itself.
  std::string program_of(const std::string& name) const;

  // "3 sample, 20 secret and 2 invalid tests, 4 valid and 5 invalid outputs, 5 submissions"
  std::string summary() const;
};

// export/sources.cpp: the task's solvers of the problem's layout in the folders their
// expectations name, then the programs file's own; the task's reference writes the answers when
// it reads the problem's layout, else the first accepted submission (none: UsageError).
void choose_submissions(ProblemExport& made);

// export/sources.cpp: the sources of the submissions and the validators, each one file.
void add_programs(ProblemExport& made);

// export/sources.cpp: problem.yaml and the statement, as LaTeX with the pictures it includes and
// compiled to PDF with the samples (each drawn by the task's drawing program, when it has one).
void add_metadata(ProblemExport& made);

// export/exported_tests.cpp: data/: the valid tests once each, their answers and descriptions, the
// invalid ones the statement rules out, the task's checker tests (valid_output/,
// invalid_output/), and the output validator's flags in each folder of tests. Throws
// InvalidTest for an exported test, or a checker test's input, the problem's input validator
// rejects.
void add_tests(ProblemExport& made);

// export/generators.cpp: generators/: the sources of the programs that make the tests, the
// recipe, one command line per test a program makes, and a README (with the example line of the
// problem's generators_example, when it has one).
void add_generators(ProblemExport& made);

// export/generators.cpp: the one line of the problem's generators_example that is neither blank
// nor a '#' comment: a line of commands.txt for the README to show; empty when the problem has no
// such file. Throws UsageError when it cannot be read, holds no such line or more than
// one, or a line that is not TEST: COMMAND.
std::string read_generators_example(const std::filesystem::path& path);

// export/generators.cpp: the README of generators/, for the programs it builds; example is a
// line of commands.txt ("data/secret/16.in: gen 16 | convert a b"), or empty for none. Throws
// UsageError when the example is not TEST: COMMAND.
std::string generators_readme(const std::set<std::string>& programs, const std::string& example);

// export/generators.cpp: a commands.txt line as the shell command that makes its test
// ("./gen 16 | ./convert a b > 16.in"); a first stage that is a file of manual/ is read by the
// next. Throws UsageError when the line is not TEST: COMMAND.
std::string example_shell_command(const std::string& line);

// export/exported_tests.cpp: a YAML map of one key ("description: ...\n").
std::string yaml_map(const std::string& key, const YAML::Node& value);

// export/forms.cpp: DOMjudge's form of the files.
std::map<std::string, std::string> domjudge_files(const ProblemExport& made);

// export/forms.cpp: the legacy form of the files; times the accepted submissions to derive the
// judge's time_multiplier, and says how in the log.
std::map<std::string, std::string> legacy_files(const ProblemExport& made);
