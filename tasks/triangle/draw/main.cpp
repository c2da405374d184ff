// triangle_draw TEST ANSWER: the picture of a triangle test and its reference answer as SVG on
// standard output. Exit 1 with the reason on standard error when the test is not one.
#include <iostream>

#include "judging/judge.hpp"
#include "tasks/triangle/draw/triangle_picture.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: triangle_draw TEST ANSWER > picture.svg\n";
    return 2;
  }
  const auto test = judge::read_file(argv[1]), answer = judge::read_file(argv[2]);
  if (!test || !answer) {
    std::cerr << "triangle_draw: cannot read " << (test ? argv[2] : argv[1]) << "\n";
    return 2;
  }
  std::string why;
  const auto svg = triangle_draw::picture(*test, *answer, why);
  if (!svg) {
    std::cerr << "triangle_draw: " << why << "\n";
    return 1;
  }
  std::cout << *svg;
  return std::cout.flush() ? 0 : 2;
}
