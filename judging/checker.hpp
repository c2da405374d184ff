// The main routine of a checker: `NAME [options] INPUT OUTPUT ANSWER`. The three files are
// read first, with the blame where it belongs: an input or reference answer that is missing,
// unreadable or empty means the checker cannot judge (checker failure), an output that is
// missing or unreadable means the program failed to write it (wrong answer). Then the task's
// check judges the output and the judgement is reported. Standard library only, C++17.
#pragma once

#include <optional>
#include <string>

#include "judging/compare.hpp"
#include "judging/judgement.hpp"
#include "judging/text.hpp"

namespace judge {

struct CheckerFiles {
  std::string input, output, answer;
};

// The files named by the last three arguments, or the judgement that stops the checker.
struct CheckerStart {
  std::optional<CheckerFiles> files;
  Judgement stop;
};

inline CheckerStart read_checker_files(const char* input, const char* output, const char* answer) {
  CheckerStart start;
  const auto in = read_file(input);
  if (!in || in->empty())
    return {
        std::nullopt,
        {checker_failure, std::string(in ? "empty" : "cannot read the") + " input file " + input}};
  const auto ans = read_file(answer);
  if (!ans || ans->empty())
    return {std::nullopt,
            {checker_failure,
             std::string(ans ? "empty" : "cannot read the") + " reference answer file " + answer}};
  const auto out = read_file(output);
  if (!out)
    return {std::nullopt,
            {wrong_answer, std::string("cannot read the output file ") + output +
                               ": the program did not write it"}};
  start.files = CheckerFiles{*in, *out, *ans};
  return start;
}

// argv holds exactly INPUT OUTPUT ANSWER after the program's name; `usage` is shown otherwise.
// check: Judgement(const CheckerFiles&).
template <class Check>
int checker_main(int argc, char** argv, const std::string& usage, Check check) {
  if (argc != 4) return report(checker_failure, "usage: " + usage);
  const CheckerStart start = read_checker_files(argv[1], argv[2], argv[3]);
  if (!start.files) return report(start.stop);
  return report(check(*start.files));
}

// Checkers of tasks whose answer is fixed.
inline int lines_checker_main(int argc, char** argv, const std::string& name) {
  return checker_main(argc, argv, name + " INPUT OUTPUT ANSWER", [](const CheckerFiles& files) {
    return compare_lines(files.output, files.answer);
  });
}

inline int tokens_checker_main(int argc, char** argv, const std::string& name) {
  return checker_main(argc, argv, name + " INPUT OUTPUT ANSWER", [](const CheckerFiles& files) {
    return compare_tokens(files.output, files.answer);
  });
}

}  // namespace judge
