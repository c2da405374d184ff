// pawns_check [--layout three|four] INPUT OUTPUT ANSWER: exit 0 accepted, 1 wrong answer,
// 2 presentation error, 3 checker failure; the reason on standard output. Without --layout the
// input's layout is the one in which it is a valid test.
#include <string>
#include <vector>

#include "tasks/pawns/check/pawns_check.hpp"

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::optional<pawns::Layout> layout;
  if (args.size() >= 3 && std::string(args[1]) == "--layout") {
    layout = pawns::layout_from_name(args[2]);
    if (!layout) return judge::report(judge::checker_failure, "unknown layout '" + std::string(args[2]) + "'");
    args.erase(args.begin() + 1, args.begin() + 3);
  }
  const auto files = judge::read_checker_files(static_cast<int>(args.size()), args.data(),
                                               "pawns_check [--layout three|four] INPUT OUTPUT ANSWER");
  if (!files) return judge::checker_exit_code(judge::checker_failure);
  std::string why;
  if (!layout) layout = pawns::detect_layout(files->input, why);
  if (!layout) return judge::report(judge::checker_failure, "input: " + why);
  const auto test = pawns::parse_test(files->input, *layout, why);
  if (!test) return judge::report(judge::checker_failure, "input: " + why);
  std::string reason;
  const auto verdict = pawns_check::check(*test, files->output, files->answer, reason);
  return judge::report(verdict, reason);
}
