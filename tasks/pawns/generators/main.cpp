// pawns_gen KIND LAYOUT SEED NUMBERS...: one pawns test on standard output, in the three- or
// four-number LAYOUT. KIND and its NUMBERS: board N M K, clearable N M STEPS, random SIZE; SEED
// is 0 to 2^64 - 1. The same arguments always give the same bytes; arguments that cannot be
// honoured are refused with exit code 2 and nothing written.
#include <algorithm>
#include <iostream>

#include "judging/arguments.hpp"
#include "tasks/pawns/generators/pawns_gen.hpp"

int main(int argc, char** argv) {
  judge::GeneratorArguments args(
      argc, argv,
      "board|clearable|random three|four SEED NUMBERS... (board N M K, clearable N M STEPS, "
      "random SIZE)");
  const std::string kind = args.word("KIND", {"board", "clearable", "random"});
  const auto layout = pawns::layout_from_name(args.word("LAYOUT", {"three", "four"}));
  TestRandom random(args.seed("SEED"));
  pawns::BoardInput board;
  if (kind == "random") {
    const std::int64_t size = args.integer("SIZE", 1, 999'999'999'999'999'999);
    args.end();
    board = pawns_gen::random_board(random, size);
  } else {
    const std::int64_t n = args.integer("N", 1, pawns_gen::max_side);
    const std::int64_t m = args.integer("M", 1, pawns_gen::max_side);
    if (kind == "board") {
      const std::int64_t k = args.integer("K", 0, std::min((n - 1) * m, pawns_gen::max_points - m));
      args.end();
      board = pawns_gen::random_pieces(random, n, m, k);
    } else {
      const std::int64_t steps = args.integer("STEPS", 0, pawns_gen::max_steps);
      args.end();
      board = pawns_gen::clearable(random, n, m, steps, 70);
    }
  }
  if (*layout == pawns::Layout::four) random.shuffle(board.pawn_columns);
  std::cout << pawns::write_test(board, *layout);
  return std::cout.flush() ? 0 : 1;
}
