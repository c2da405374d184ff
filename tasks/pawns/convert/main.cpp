// pawns_convert FROM TO < TEST (FROM, TO: three|four): the test written in layout TO on standard
// output, exit 0. Exit 1 with the reason on one line of standard output when TEST is not a test
// in layout FROM or has no form in layout TO (the three-number form needs a pawn in every
// column of row 1); exit 2 on a usage error; exit 3 when standard output cannot be written.
// Linear in the test.
#include <iostream>
#include <string>

#include "tasks/pawns/check/pawns_board.hpp"

int main(int argc, char** argv) {
  const auto from = argc == 3 ? pawns::layout_from_name(argv[1]) : std::nullopt;
  const auto to = argc == 3 ? pawns::layout_from_name(argv[2]) : std::nullopt;
  if (!from || !to) {
    std::cerr << "usage: pawns_convert three|four three|four < TEST\n";
    return 2;
  }
  const std::string text = judge::read_all(std::cin);
  std::string why;
  const auto test = pawns::parse_test(text, *from, why);
  if (!test) {
    std::cout << "not a test in the " << pawns::layout_name(*from) << " layout: " << why << "\n";
    return 1;
  }
  if (*to == pawns::Layout::three && !pawns::fills_first_row(*test)) {
    std::cout << "the pawns do not fill row 1, so the test has no three-number form\n";
    return 1;
  }
  std::cout << pawns::write_test(*test, *to) << std::flush;
  if (!std::cout) {
    std::cerr << "pawns_convert: cannot write the test\n";
    return 3;
  }
  return 0;
}
