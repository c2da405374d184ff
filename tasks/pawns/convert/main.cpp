// pawns_convert FROM TO < TEST (FROM, TO: three|four): the test written in layout TO on standard
// output in the statement's form, exit 0. TEST is read as the solvers read it (any white space,
// signs, leading zeros) and held to the task's rules. Exit 1 with the reason on one line of
// standard output when TEST is not a test in layout FROM; exit 2 on a usage error; exit 3 when
// standard output cannot be written. Linear in the test.
#include <iostream>
#include <string>

#include "tasks/pawns/format.hpp"

int main(int argc, char** argv) {
  const auto from = argc == 3 ? pawns::layout_from_name(argv[1]) : std::nullopt;
  const auto to = argc == 3 ? pawns::layout_from_name(argv[2]) : std::nullopt;
  if (!from || !to) {
    std::cerr << "usage: pawns_convert three|four three|four < TEST\n";
    return 2;
  }
  const std::string text = judge::read_all(std::cin);
  std::string why;
  const auto test = pawns::parse_test(text, *from, pawns::Reading::lax, why);
  if (!test) {
    std::cout << "not a test in the " << pawns::layout_name(*from) << " layout: " << why << "\n";
    return 1;
  }
  std::cout << pawns::write_test(*test, *to) << std::flush;
  if (!std::cout) {
    std::cerr << "pawns_convert: cannot write the test\n";
    return 3;
  }
  return 0;
}
