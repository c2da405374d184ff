// Output validator of the exported dictionary problem: the output must hold exactly the lines of
// the answer. A line may end with LF or CR LF; the last line needs no line end (an empty last
// line still needs its own). Blanks are part of words, so lines are compared byte for byte.
// Called as `output_validator input answer feedback_dir < output`; exit 42 accepted, 43 wrong.
#include <string>
#include <vector>

#include "common/judge_interface.hpp"

namespace {

// The lines of a text, each without its LF and a CR directly before that LF. A text that does
// not end with LF has a last line without a line end.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool ended = end != std::string::npos;
    if (!ended) end = text.size();
    std::string line = text.substr(start, end - start);
    if (ended && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  const judge_interface::OutputJudging judging(argc, argv);
  const auto expected = lines_of(judging.answer), got = lines_of(judging.output);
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
