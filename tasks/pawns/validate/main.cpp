// pawns_validate [--layout three|four] [--lax] [--limits] < TEST: exit 0 when the test is one of
// the task in its layout, written as the statement says (lines may end in LF or CR LF; with
// --lax: as the solvers read it, any white space, signs and leading zeros), else exit 1 with the
// broken rule on standard output. With --limits a valid test also prints the bounds it holds,
// one line each: NAME, LOW, HIGH, MIN, MAX, tab-separated.
// Without --layout the test must fit one layout alone: a test whose numbers fit both layouts
// is not judged (its pawns would be read differently in each), and the validator stops with a
// usage line on standard error and exit 2, as it does for wrong arguments.
#include <iostream>
#include <optional>
#include <string>

#include "judging/text.hpp"
#include "judging/validator.hpp"
#include "tasks/pawns/format.hpp"

int main(int argc, char** argv) {
  const std::string usage = "usage: pawns_validate [--layout three|four] [--lax] [--limits] < TEST";
  std::optional<pawns::Layout> layout;
  pawns::Reading reading = pawns::Reading::strict;
  bool limits = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--layout" && i + 1 < argc && !layout) {
      layout = pawns::layout_from_name(argv[++i]);
      if (!layout)
        return judge::validator_usage("pawns_validate: unknown layout " + judge::shown(argv[i]) +
                                      "\n" + usage);
    } else if (arg == "--lax" && reading == pawns::Reading::strict) {
      reading = pawns::Reading::lax;
    } else if (arg == "--limits" && !limits) {
      limits = true;
    } else {
      return judge::validator_usage("pawns_validate: unexpected argument " + judge::shown(arg) +
                                    "\n" + usage);
    }
  }
  const std::string text = judge::read_all(std::cin);
  if (!layout) {
    switch (pawns::layouts_that_fit(text)) {
      case pawns::Fit::both:
        return judge::validator_usage(
            "pawns_validate: the test's numbers fit both layouts; name its layout with --layout\n" +
            usage);
      case pawns::Fit::three:
        layout = pawns::Layout::three;
        break;
      case pawns::Fit::four:
        layout = pawns::Layout::four;
        break;
      case pawns::Fit::neither: {
        std::string in_three, in_four;
        pawns::parse_test(text, pawns::Layout::three, reading, in_three);
        pawns::parse_test(text, pawns::Layout::four, reading, in_four);
        return judge::validated("not a test in the three-number layout (" + in_three +
                                ") nor in the four-number layout (" + in_four + ")");
      }
    }
  }
  judge::Reader in(text, judge::Role::input, judge::LineEnds::lf_or_crlf);
  return judge::validate_test(
      in, [&](judge::Reader& test) { pawns::read_test(test, *layout, reading); }, limits);
}
