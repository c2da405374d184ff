// pawns_check [--layout three|four] INPUT OUTPUT ANSWER: exit 0 accepted, 1 wrong answer,
// 2 presentation error, 3 checker failure; the reason on standard output. Without --layout the
// input must fit one layout alone; an input whose numbers fit both stops the checker with a
// usage message (exit 3), since its pawns would be read differently in each.
#include <optional>
#include <string>
#include <vector>

#include "judging/checker.hpp"
#include "tasks/pawns/check/pawns_check.hpp"
#include "tasks/pawns/format.hpp"

namespace {

const char* const usage = "pawns_check [--layout three|four] INPUT OUTPUT ANSWER";

// The layout of the input file's numbers when only one fits; otherwise the checker stops.
pawns::Layout only_layout(const char* input) {
  const auto text = judge::read_file(input);
  switch (pawns::layouts_that_fit(text.value_or(""))) {
    case pawns::Fit::both:
      judge::quit(judge::checker_failure,
                  std::string("the input's numbers fit both layouts; name its layout with "
                              "--layout three|four; usage: ") +
                      usage);
    case pawns::Fit::three:
      return pawns::Layout::three;
    case pawns::Fit::four:
      return pawns::Layout::four;
    default:
      judge::quit(judge::checker_failure,
                  "input: the numbers fit neither the three-number nor the four-number layout");
  }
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
  const judge::CheckerRules rules{judge::judges_default, judge::presentation_error};
  return judge::checker_main(
      static_cast<int>(args.size()), args.data(), usage, rules, [&](judge::Streams& streams) {
        return pawns::check(streams, layout ? *layout : only_layout(args[1]));
      });
}
