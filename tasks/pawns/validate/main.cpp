// pawns_validate [--layout three|four] < TEST: exit 0 when the test keeps the task's guarantees
// and the limits of all its solvers, else exit 1 with the broken rule on standard output.
// Without --layout the test must fit one layout alone: a test whose numbers fit both layouts
// is not judged (its pawns would be read differently in each), and the validator stops with a
// usage line on standard error and exit 2, as it does for wrong arguments.
#include <iostream>
#include <optional>
#include <string>

#include "judging/text.hpp"
#include "judging/validator.hpp"
#include "tasks/pawns/validate/pawns_validate.hpp"

int main(int argc, char** argv) {
  const std::string usage = "usage: pawns_validate [--layout three|four] < TEST";
  std::optional<pawns::Layout> layout;
  if (argc == 3 && std::string(argv[1]) == "--layout") {
    layout = pawns::layout_from_name(argv[2]);
    if (!layout)
      return judge::validator_usage("pawns_validate: unknown layout " + judge::shown(argv[2]) +
                                    "\n" + usage);
  } else if (argc != 1) {
    return judge::validator_usage("pawns_validate: unexpected arguments\n" + usage);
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
        pawns::parse_test(text, pawns::Layout::three, in_three);
        pawns::parse_test(text, pawns::Layout::four, in_four);
        return judge::validated("not a test in the three-number layout (" + in_three +
                                ") nor in the four-number layout (" + in_four + ")");
      }
    }
  }
  return judge::validated(pawns_validate::validate(text, *layout));
}
