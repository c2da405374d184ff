// pawns_validate [--layout three|four] < TEST: exit 0 when the test keeps the task's guarantees
// and the limits of all its solvers, else exit 1 with the broken rule on standard output.
// Without --layout the test's layout is the one in which it reads as a valid test.
#include <iostream>
#include <string>

#include "tasks/pawns/validate/pawns_validate.hpp"

int main(int argc, char** argv) {
  std::optional<pawns::Layout> layout;
  if (argc == 3 && std::string(argv[1]) == "--layout") {
    layout = pawns::layout_from_name(argv[2]);
    if (!layout) return judge::validated("unknown layout '" + std::string(argv[2]) + "'");
  } else if (argc != 1) {
    return judge::validated("usage: pawns_validate [--layout three|four] < TEST");
  }
  const std::string text = judge::read_all(std::cin);
  std::string why;
  if (!layout) layout = pawns::detect_layout(text, why);
  if (!layout) return judge::validated(why);
  return judge::validated(pawns_validate::validate(text, *layout));
}
