// pawns_check [--layout three|four] INPUT OUTPUT ANSWER: exit 0 accepted, 1 wrong answer,
// 2 presentation error, 3 checker failure; the reason on standard output. Without --layout the
// input must fit one layout alone; an input whose numbers fit both stops the checker with a
// usage message (exit 3), since its pawns would be read differently in each.
#include <string>

#include "judging/checker.hpp"
#include "tasks/pawns/check/pawns_check.hpp"
#include "tasks/pawns/format.hpp"

namespace {

const char* const usage = "pawns_check [--layout three|four] INPUT OUTPUT ANSWER";

// The layout of the input's numbers when only one fits; otherwise the checker stops.
pawns::Layout only_layout(judge::Reader& input) {
  switch (pawns::layouts_that_fit(input.remaining())) {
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
  const judge::CheckerRules rules{judge::judges_default, judge::presentation_error};
  return judge::checker_main(
      argc, argv, usage, rules, {{"layout", "three|four"}},
      [](judge::Streams& streams, const judge::TaskArguments& given) {
        const auto name = given.word("layout");
        return pawns::check(
            streams, name ? pawns::layout_from_name(*name).value() : only_layout(streams.input));
      });
}
