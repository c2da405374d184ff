// The protocols of the package's own programs beside the solvers and checkers, each run in one
// place: a task's drawing program, and a judge's input validator as the export ships it. Each is
// one run of a built program, limited like the package's other programs.
#pragma once

#include <string>

#include "driver/task_file.hpp"
#include "tools/package_run/context.hpp"

// The first line of a program's output or error, without its line end, for a message.
std::string first_line(const std::string& text);

// A test drawn with its answer: the SVG, or why there is none.
struct Picture {
  std::string svg;      // empty when not drawn
  std::string failure;  // why not: "DRAW failed (exit code 1): its first line of error"
};

// The task's drawing program (its file must name one) on the test in `layout` (empty: the
// task's only layout) and its answer, as files "test" and "answer": "DRAW [--layout LAYOUT]
// test answer" writes the SVG to standard output. A run that fails or writes nothing is a
// failure; a program that is not built throws std::runtime_error.
Picture draw_picture(const Context& ctx, const TaskFile& task, const std::string& layout,
                     const std::string& test, const std::string& answer);

// A judge's input validator (the program at `path`) on the input, on standard input: exit code
// 42 accepts it. Empty when accepted, else the first line of its output (or error), or how it
// ended when it wrote none.
std::string judge_validator_rejection(const std::string& path, const std::string& input);
