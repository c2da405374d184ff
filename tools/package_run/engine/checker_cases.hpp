// The checker tests of a task: outputs its checker must accept (tasks/<task>/valid_output/) and
// outputs it must reject as a wrong answer or a presentation error (invalid_output/), each case
// NAME.in, NAME.ans and NAME.out. A task of several layouts keeps every case's input in its
// first layout; an exported problem of another layout takes it converted by the task's convert
// program. validate judges each case by the task's checker and by each exported problem's
// output validator (or the judges' default comparison), so that a checker too lax or too strict
// shows; the export ships them as data/valid_output/ and data/invalid_output/. Linear in the
// cases, plus a run of each judge per case.
#pragma once

#include <string>
#include <vector>

#include "driver/task_file.hpp"
#include "tools/package_run/engine/context.hpp"

struct CheckerCase {
  std::string folder;  // "valid_output" or "invalid_output"
  std::string name;    // NAME, without the folder
  std::string in, ans, out;
  bool must_accept() const { return folder == "valid_output"; }
  std::string id() const { return folder + "/" + name; }
};

// Every case of the task, valid ones first, each folder in name order; a folder that is not
// there holds none. Throws UsageError naming a file that makes no whole case (a NAME.in
// without NAME.ans or NAME.out, a NAME.ans or NAME.out without NAME.in, any other file).
std::vector<CheckerCase> read_checker_cases(const TaskFile& task);

// The case's input in the exported problem's layout (empty: the task's only one), as a judge
// reads it (LF line ends). Throws ToolFailure when it has no form in that layout.
std::string case_input_for(const Context& ctx, const TaskFile& task, const CheckerCase& c,
                           const std::string& layout);

// The checker tests judged: every case by every judge of the task (the task's checker with its
// options, each exported problem's output validator with the problem's flags, or the judges'
// default comparison where it has none).
struct CheckerCasesReport {
  int total = 0;      // cases
  int misjudged = 0;  // cases some judge got wrong, or whose input is invalid
  // One line per wrong judgement: "valid_output/NAME: JUDGE: rejected it (reason), it must
  // accept it", or "invalid_output/NAME: the input is invalid: reason".
  std::vector<std::string> lines;
};
CheckerCasesReport judge_checker_cases(const Context& ctx, const TaskFile& task);
