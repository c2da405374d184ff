// pawns_validate [--layout three|four] [--lax] [--limits] < TEST: exit 0 when the test is one of
// the task in its layout, written as the statement says (lines may end in LF or CR LF; with
// --lax: as the solvers read it, any white space, signs and leading zeros), else exit 1 with the
// broken rule on standard output. With --limits a valid test also prints the bounds it holds,
// one line each: NAME, LOW, HIGH, MIN, MAX, tab-separated.
// Without --layout the test must fit one layout alone: a test whose numbers fit both layouts
// is not judged (its pawns would be read differently in each), and the validator stops with a
// usage line on standard error and exit 2, as it does for wrong arguments.
#include <string>
#include <string_view>

#include "judging/validator.hpp"
#include "tasks/pawns/format.hpp"

namespace {

// The layout named on the command line, else the only one whose numbers the test fits.
pawns::Layout layout_of(judge::Reader& in, const judge::TaskArguments& given,
                        pawns::Reading reading) {
  if (const auto name = given.word("layout")) return pawns::layout_from_name(*name).value();
  const std::string_view text = in.remaining();
  switch (pawns::layouts_that_fit(text)) {
    case pawns::Fit::both:
      throw judge::UsageFault("the test's numbers fit both layouts; name its layout with --layout");
    case pawns::Fit::three:
      return pawns::Layout::three;
    case pawns::Fit::four:
      return pawns::Layout::four;
    default: {
      std::string in_three, in_four;
      pawns::parse_test(text, pawns::Layout::three, reading, in_three);
      pawns::parse_test(text, pawns::Layout::four, reading, in_four);
      throw judge::ReadFault("not a test in the three-number layout (" + in_three +
                             ") nor in the four-number layout (" + in_four + ")");
    }
  }
}

void read_in(judge::Reader& in, const judge::TaskArguments& given, pawns::Reading reading) {
  pawns::read_test(in, layout_of(in, given, reading), reading);
}

}  // namespace

int main(int argc, char** argv) {
  return judge::validator_main(
      argc, argv, "pawns_validate", {{"layout", "three|four"}},
      [](judge::Reader& in, const judge::TaskArguments& given) {
        read_in(in, given, pawns::Reading::strict);
      },
      [](judge::Reader& in, const judge::TaskArguments& given) {
        read_in(in, given, pawns::Reading::lax);
      });
}
