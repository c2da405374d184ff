// pawns_gen KIND LAYOUT SEED NUMBERS...: one pawns test on standard output, in the three- or
// four-number LAYOUT. KIND and its NUMBERS: board N M K, clearable N M STEPS, random SIZE.
// The same arguments always give the same bytes.
#include <iostream>

#include "tasks/pawns/generators/pawns_gen.hpp"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: pawns_gen KIND three|four SEED NUMBERS...\n";
    return 2;
  }
  const auto layout = pawns::layout_from_name(argv[2]);
  if (!layout) {
    std::cerr << "pawns_gen: unknown layout '" << argv[2] << "'\n";
    return 2;
  }
  TestRandom random(static_cast<std::uint64_t>(generator_argument(argc, argv, 3, "SEED")));
  std::vector<std::int64_t> numbers;
  for (int i = 4; i < argc; ++i) numbers.push_back(generator_argument(argc, argv, i, "NUMBER"));
  auto board = pawns_gen::make(argv[1], random, numbers);
  if (!board) {
    std::cerr << "pawns_gen: unknown kind '" << argv[1] << "'\n";
    return 2;
  }
  if (*layout == pawns::Layout::four) random.shuffle(board->pawn_columns);
  std::cout << pawns::write_test(*board, *layout);
  return std::cout.flush() ? 0 : 1;
}
