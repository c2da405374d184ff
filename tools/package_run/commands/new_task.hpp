// ./package new NAME [--stdio|--files IN OUT] [--checker C]: a new task, tasks/NAME/, made from the
// skeleton in tools/package_run/commands/skeleton/: a whole small task (two numbers and their sum)
// that every command passes at once, for the author to change into the task's own.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/package_run/engine/context.hpp"

// The task's name: a lowercase letter, then lowercase letters and digits, 32 at most (it names
// the folder, the programs, the exported problem and C++ namespaces).
bool is_task_name(const std::string& name);

// A file name the solvers may read or write: letters, digits, '.', '_' and '-', not starting
// with '.' or '-', 64 at most, and not "stdin" or "stdout".
bool is_solver_file_name(const std::string& name);

// Makes the task; `files` empty for a task on standard input and output, else the input's and
// the output's file names; `checker` empty for the tokens checker, else "custom" (a checker of
// the task's own, check/) or a standard checker's words ("numbers 1e-6"). Writes nothing
// unless the whole folder is made. Exit 0, or 2 with the reason on `err` for a name that is
// ill-formed or taken or a checker that is no choice.
int new_task_command(const Context& ctx, const std::string& name,
                     const std::vector<std::string>& files, const std::vector<std::string>& checker,
                     std::ostream& out, std::ostream& err);
