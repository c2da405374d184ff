// What a task file (tasks/<task>/<name>.task) says of one task, once read: its files and
// programs, its limits, its solvers and the problems it exports. task_file.hpp reads it, and
// recipe.hpp reads the task's tests on its terms.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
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

// The keys that fill each field are in the table of task_file.cpp.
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

  const SolverEntry* solver(const std::string& wanted) const {
    for (const auto& s : solvers)
      if (s.name == wanted) return &s;
    return nullptr;
  }
  std::string default_layout() const { return layouts.empty() ? "" : layouts.front(); }
};
