// A task file (tasks/<task>/<name>.task) tells the main job how to run one group of solvers:
//
//   input trian.in          file the solver reads; "stdin" for standard input
//   output trian.out        file the solver writes; "stdout" for standard output
//   reference tri_sol_a     the solver whose answers the others are compared with
//   solvers tri_sol_a tri_sol_b
//   tests data              folder of NN.in tests, relative to the task file
//
// Blank lines and lines starting with '#' are ignored.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TaskFile {
  std::string name;  // file name without ".task"
  std::string input = "stdin", output = "stdout";
  std::string reference;
  std::vector<std::string> solvers;
  std::filesystem::path tests;  // absolute folder
};

// Throws std::runtime_error naming the file and line on an unknown key or a missing field.
TaskFile read_task_file(const std::filesystem::path& path);
