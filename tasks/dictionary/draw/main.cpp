// dictionary_draw TEST ANSWER: a summary card of a dictionary test and its reference answer as
// SVG on standard output.
#include <iostream>

#include "judging/judge.hpp"
#include "tasks/dictionary/draw/dictionary_summary.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: dictionary_draw TEST ANSWER > picture.svg\n";
    return 2;
  }
  const auto test = judge::read_file(argv[1]), answer = judge::read_file(argv[2]);
  if (!test || !answer) {
    std::cerr << "dictionary_draw: cannot read " << (test ? argv[2] : argv[1]) << "\n";
    return 2;
  }
  std::cout << dictionary_draw::picture(*test, *answer);
  return std::cout.flush() ? 0 : 2;
}
