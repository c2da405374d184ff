// Output validator of the exported dictionary problem: the output must hold exactly the lines of
// the answer. A line may end with LF or CR LF; the last line needs no line end (an empty last
// line still needs its own). Blanks are part of words, so lines are compared byte for byte.
// Called as `output_validator input answer feedback_dir < output`; exit 42 accepted, 43 wrong.
#include <string>
#include <vector>

#include "judging/judge_interface.hpp"

int main(int argc, char** argv) {
  const judge_interface::OutputJudging judging(argc, argv);
  const auto expected = judge_interface::lines_of(judging.answer),
             got = judge_interface::lines_of(judging.output);
  if (expected.empty()) judging.judge_error("the answer file is empty");
  for (std::size_t i = 0; i < expected.size() && i < got.size(); ++i)
    if (got[i] != expected[i])
      return judging.reject("line " + std::to_string(i + 1) + ": expected " +
                            judge_interface::shown(expected[i]) + ", found " +
                            judge_interface::shown(got[i]));
  if (got.size() < expected.size())
    return judging.reject("the output ends after " + std::to_string(got.size()) +
                          " lines, expected " + std::to_string(expected.size()));
  if (got.size() > expected.size())
    return judging.reject("more than the expected " + std::to_string(expected.size()) + " lines");
  return judging.accept("all " + std::to_string(expected.size()) + " lines as expected");
}
