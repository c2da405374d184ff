// A failure of the tool itself or of a program it runs, as opposed to a fault in what it was
// asked to do: a program that is not built or cannot start, a file it cannot write, a helper
// program (generator, converter, LaTeX) that breaks. The package's commands report it as such,
// with an exit code of its own.
#pragma once

#include <stdexcept>

struct ToolFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
