// Which tasks and solvers a command works on, chosen by the words after the command.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "driver/task_file.hpp"

// Every task file of the package at ROOT. Throws UsageError with one line when ROOT is
// not a package folder (it has no tasks/ folder).
std::vector<TaskFile> read_package(const std::filesystem::path& root);

// A task with the solvers to show, in the order of its task file.
struct Selected {
  TaskFile task;
  std::vector<SolverEntry> solvers;
};

// How a command reads the words after it.
enum class Words {
  // A word names a task (its folder or its task file's name), which selects all of its solvers,
  // or a solver, which selects that solver and its task's reference. In the tasks' order.
  tasks_or_solvers,
  // A word names a task, which selects all of its solvers; a solver's name is no task.
  tasks_only,
  // A word names a task, which selects its reference, or a solver, which selects that solver
  // alone; one Selected per word and match, in the words' order (a solver named in two tasks
  // selects both). No words: every task's reference.
  one_solver_each,
};

// The tasks and solvers the words select; no words select everything (every task's reference
// for one_solver_each). Throws UsageError on a word that names nothing.
std::vector<Selected> select(const std::vector<TaskFile>& tasks,
                             const std::vector<std::string>& words,
                             Words mode = Words::tasks_or_solvers);

// The task that has the solver; throws UsageError when none has.
const TaskFile& task_of_solver(const std::vector<TaskFile>& tasks, const std::string& solver);
// The task must outlive the reference: a temporary list of tasks is refused.
const TaskFile& task_of_solver(std::vector<TaskFile>&&, const std::string&) = delete;
