// A task file (tasks/<task>/<name>.task) tells the main job everything about one task:
//
//   input pawns.in                 file the solvers read; "stdin" for standard input
//   output pawns.out               file they write; "stdout" for standard output
//   tests data                     folder of the NN.in tests, relative to the task file
//   recipe tests.recipe            how each test is made (see recipe.hpp); without it every
//                                  NN.in of the tests folder is taken as written by hand
//   checker pawns_check            judges an output against the reference answer: a program
//                                  of the task, or a standard checker by name: "tokens",
//                                  "lines", "yes-no" or "numbers TOLERANCE" (the program
//                                  standard_check with the rule's words)
//   validator pawns_validate       accepts a test only when it keeps the task's guarantees
//   lax-validator pawns_validate --lax
//                                  the validator, with its arguments, of the tests the recipe
//                                  marks "unexported" (tests that pin a solver's tolerated
//                                  quirks); without it they face the validator
//   time-limit 1                   seconds of CPU time a solver may use on one test
//   layouts three four             the task's input layouts, when it has more than one
//   convert pawns_convert          converts a test between layouts: "PROGRAM FROM TO < TEST"
//                                  writes it in layout TO (exit 0), or says on one line why it
//                                  has no form there (exit 1)
//   stress pawns_gen random three SEED SIZE
//                                  generator for ./package stress; the words SEED and SIZE are
//                                  replaced by a seed and the size of the test (both appended
//                                  when the line names neither); stress shrinks a failing test
//                                  by making smaller ones
//   draw triangle_draw             draws a test: "PROGRAM [--layout L] TEST ANSWER" writes the
//                                  test's picture with the reference's answer as SVG
//   pictures painter               ./package draw --painter draws every test as the test
//                                  painter would
//   export triangle UUID [LAYOUT]  ./package export writes a contest problem of this name
//                                  (sources in export/NAME/), with this UUID, its tests in
//                                  LAYOUT (default: the first); one line per problem
//   memory-limit 256               MiB a solution may use (stated in the exported problem)
//   process-limit 64               processes and threads a solver's run may have at once
//                                  (default 32)
//   about license cc by-sa         what the exported problem says of itself: "license",
//                                  "rights-owner", "author" (one line each) or "source",
//                                  followed by free text
//   reference board_sol_a          the solver whose answers the others are judged against
//   solver board_sol_e four wrong-answer
//                                  a solver, the layout it reads (default: the first), and
//                                  its expected verdict: accepted, wrong-answer,
//                                  presentation-error, too-slow, crashed, or several of them
//   solvers a b c                  solvers without an expectation
//   wrong tri_w_int32 wrong-answer a wrong solution of the task's catalog (wrong/NAME.cpp, one
//                                  standalone program on standard input and output): the
//                                  layout it reads and its expected verdicts, as for a solver,
//                                  but never "accepted"
//
// Blank lines and lines starting with '#' are ignored. The checker gets "--layout L" before
// its three files, and the validator "--layout L", when the task has layouts.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "judging/verdict.hpp"

struct SolverEntry {
  std::string name;
  std::string layout;                 // empty when the task has one layout
  std::set<judge::Verdict> expected;  // empty: no expectation
  bool wrong = false;  // from the catalog: reads standard input, writes standard output
};

// One problem that ./package export makes of the task.
struct ExportEntry {
  std::string name;    // lowercase letters and digits: the problem's folder and zip
  std::string uuid;    // stays the same at every export
  std::string layout;  // the layout its tests and solvers use; empty when the task has one
  int line = 0;        // of the export line in the task file
};

struct TaskFile {
  std::string name;              // file name without ".task"
  std::filesystem::path folder;  // the folder that holds the task file
  std::string input = "stdin", output = "stdout";
  std::filesystem::path tests;   // absolute folder
  std::filesystem::path recipe;  // absolute path; empty: no recipe
  std::string checker, validator;
  std::vector<std::string> checker_args;   // the rule of a standard checker, before the files
  std::vector<std::string> lax_validator;  // program and arguments; empty: none
  double time_limit = 1;
  int memory_limit = 0;   // MiB; 0: not stated
  int process_limit = 0;  // processes of a solver's run; 0: the runner's default
  std::vector<std::pair<std::string, std::string>> about;  // ("license", "cc by-sa"), ...
  std::vector<std::string> layouts;
  std::string convert;              // empty: the task has no layout conversion
  std::vector<std::string> stress;  // generator and arguments, with SEED and SIZE words
  std::string draw;                 // the drawing program; empty: no pictures
  bool pictures = false;
  std::string reference;
  std::vector<SolverEntry> solvers;
  std::vector<ExportEntry> exports;

  const SolverEntry* solver(const std::string& name) const;
  std::string default_layout() const { return layouts.empty() ? "" : layouts.front(); }
};

// Throws UsageError naming the file and line on an unknown key, a bad value, a key of
// one value given twice, two solvers or two problems of one name, or a name that is not a file
// name (empty, ".", ".." or holding a '/'): programs, tests and the input and output files are
// files of the package's folders, never paths.
TaskFile read_task_file(const std::filesystem::path& path);

// Every task file under ROOT/tasks, in path order; throws as read_task_file does, as read_recipe
// does on each task's recipe, and when two of them export problems of one name.
std::vector<TaskFile> read_task_files(const std::filesystem::path& root);
