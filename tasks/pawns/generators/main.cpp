// pawns_gen KIND LAYOUT SEED NUMBERS...: one pawns test on standard output, in the three- or
// four-number LAYOUT. KIND and its NUMBERS: board N M K, clearable N M STEPS, crowded N M STEPS,
// random SIZE, mixed SIZE (pawns_gen.hpp says what each makes); SEED is 0 to 2^64 - 1. The same
// arguments always give the same bytes; arguments that cannot be honoured are refused with exit
// code 2 and nothing written.
#include <algorithm>
#include <iostream>
#include <string>

#include "judging/arguments.hpp"
#include "tasks/pawns/generators/pawns_gen.hpp"

int main(int argc, char** argv) {
  judge::GeneratorArguments args(
      argc, argv,
      "board|clearable|crowded|random|mixed three|four SEED NUMBERS... (board N M K, clearable N M "
      "STEPS, crowded N M STEPS, random SIZE, mixed SIZE)");
  const std::string kind = args.word("KIND", {"board", "clearable", "crowded", "random", "mixed"});
  const auto layout = pawns::layout_from_name(args.word("LAYOUT", {"three", "four"}));
  TestRandom random(args.seed("SEED"));
  pawns::BoardInput board;
  if (kind == "random" || kind == "mixed") {
    const std::int64_t size = args.integer("SIZE", 1, 999'999'999'999'999'999);
    args.end();
    board = kind == "random" ? pawns_gen::random_board(random, size)
                             : pawns_gen::mixed_board(random, size);
  } else if (kind == "crowded") {
    const std::int64_t n = args.integer("N", 6, pawns_gen::max_side);
    const std::int64_t m = args.integer("M", 3, pawns_gen::max_side);
    if (n < pawns_gen::crowded_rows(m))
      args.refuse("N '" + std::to_string(n) + "' is too small: a climbing stack on " +
                  std::to_string(m) + " columns needs 7 rows");
    const std::int64_t steps = args.integer("STEPS", 0, pawns_gen::max_steps);
    args.end();
    board = pawns_gen::crowded(random, n, m, steps);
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
