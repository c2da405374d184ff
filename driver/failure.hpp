// The two ways a command of the package's tools can stop short, each with an exit code of its
// own (package_run: 2 and 3). Anything else a command throws is taken for the tool's failure.
#pragma once

#include <stdexcept>

// A fault in what the tool was asked to do: the user's words and options (a word that names
// nothing, an option's value, an output folder the export refuses, a name `new` refuses), the
// environment the user set (SOURCE_DATE_EPOCH), or a file of the package that cannot be read as
// written or is missing where the command needs it (a task file, a recipe, a list of equivalent
// mutants, an export's sources, a test, a checker test). The user can put it right without
// touching the tool; the message names what to put right.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A failure of the tool itself or of a program it runs, as opposed to a fault in what it was
// asked to do: a program that is not built, cannot start or breaks where the tool needs it (a
// generator, a converter, a checker, a reference, unzip, LaTeX, the finder of mutation points),
// a file of its own it cannot write or read back, a lock or control group it cannot take, a
// limit of its own (a zip past 4 GiB).
struct ToolFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
