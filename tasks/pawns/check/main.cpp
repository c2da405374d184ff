// pawns_check [--layout three|four] INPUT OUTPUT ANSWER: exit 0 accepted, 1 wrong answer,
// 2 presentation error, 3 checker failure; the reason on standard output. Without --layout the
// input must fit one layout alone; an input whose numbers fit both stops the checker with a
// usage message (exit 3), since its pawns would be read differently in each.
#include <optional>
#include <string>
#include <vector>

#include "judging/checker.hpp"
#include "tasks/pawns/check/pawns_board.hpp"
#include "tasks/pawns/check/pawns_check.hpp"

namespace {

const char* const usage = "pawns_check [--layout three|four] INPUT OUTPUT ANSWER";

judge::Judgement check(const judge::CheckerFiles& files, std::optional<pawns::Layout> layout) {
  if (!layout) {
    switch (pawns::layouts_that_fit(files.input)) {
      case pawns::Fit::both:
        return {judge::checker_failure,
                std::string("the input's numbers fit both layouts; name "
                            "its layout with --layout three|four; usage: ") +
                    usage};
      case pawns::Fit::three:
        layout = pawns::Layout::three;
        break;
      case pawns::Fit::four:
        layout = pawns::Layout::four;
        break;
      case pawns::Fit::neither:
        return {judge::checker_failure,
                "input: the numbers fit neither the three-number nor the "
                "four-number layout"};
    }
  }
  std::string why;
  const auto test = pawns::parse_test(files.input, *layout, why);
  if (!test) return {judge::checker_failure, "input: " + why};
  return pawns_check::check(*test, files.output, files.answer);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::optional<pawns::Layout> layout;
  if (args.size() >= 3 && std::string(args[1]) == "--layout") {
    layout = pawns::layout_from_name(args[2]);
    if (!layout)
      return judge::report(judge::checker_failure,
                           "unknown layout '" + std::string(args[2]) + "'; usage: " + usage);
    args.erase(args.begin() + 1, args.begin() + 3);
  }
  return judge::checker_main(
      static_cast<int>(args.size()), args.data(), usage,
      [&](const judge::CheckerFiles& files) { return check(files, layout); });
}
