// pawns_draw --layout three|four TEST ANSWER: the picture of a pawns test, stored in the given
// layout, and its reference answer as SVG on standard output. Exit 1 with the reason on
// standard error when the test is not one in that layout.
#include <iostream>
#include <string>

#include "judging/judge.hpp"
#include "tasks/pawns/draw/pawns_picture.hpp"

int main(int argc, char** argv) {
  const auto layout = argc == 5 && std::string(argv[1]) == "--layout"
                          ? pawns::layout_from_name(argv[2])
                          : std::nullopt;
  if (!layout) {
    std::cerr << "usage: pawns_draw --layout three|four TEST ANSWER > picture.svg\n";
    return 2;
  }
  const auto test = judge::read_file(argv[3]), answer = judge::read_file(argv[4]);
  if (!test || !answer) {
    std::cerr << "pawns_draw: cannot read " << (test ? argv[4] : argv[3]) << "\n";
    return 2;
  }
  std::string why;
  const auto svg = pawns_draw::picture(*test, *layout, *answer, why);
  if (!svg) {
    std::cerr << "pawns_draw: " << why << "\n";
    return 1;
  }
  std::cout << *svg;
  return std::cout.flush() ? 0 : 2;
}
