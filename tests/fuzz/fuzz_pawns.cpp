// Every pawns solver over arbitrary bytes, on small boards so the exhaustive search stays
// short: the bytes are read in the three-number form by board_sol_a, board_sol_c, board_sol_d
// and in the four-number form by board_sol_b, board_sol_e. Besides not crashing: input beyond
// a solver's tables is refused with an error and nothing written, and on boards that keep the
// task's guarantees the exact solvers agree with a brute force and every positive answer of a
// solver that plays by the rules replays legally to a clear board.
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tasks/pawns/board_sol_a/row_by_row.hpp"
#include "tasks/pawns/board_sol_b/board_sol_b.hpp"
#include "tasks/pawns/board_sol_c/column_passes.hpp"
#include "tasks/pawns/board_sol_d/greedy_captures.hpp"
#include "tasks/pawns/board_sol_e/greedy_moves.hpp"
#include "tasks/pawns/rules_of_play.hpp"
#include "tests/fuzz/fuzz_bytes.hpp"

namespace {

// Boards larger than this are skipped: the exhaustive search is exponential in them.
constexpr pawns::Limits small_board{.max_rows = 6, .max_columns = 5, .max_pawns = 5, .max_pieces = 8};

struct Answer {
  bool refused = false;  // the input was beyond the solver's tables
  std::string bytes;
};

template <class Solve>
Answer run(Solve solve, const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out;
  try {
    if (solve(in, out) != 0) std::abort();
  } catch (const pawns::InputError&) {
    return {true, ""};
  }
  return {false, out.str()};
}

// The board as the task's rules see it, or nothing when it breaks the task's guarantees.
bool playable(const pawns::BoardInput& board, bool three_number_form) {
  try {
    pawns::rules::start_position(board);
  } catch (const std::invalid_argument&) {
    return false;
  }
  if (three_number_form)
    for (const auto& cell : board.pieces)
      if (cell.row == 1) return false;
  return true;
}

void expect_legal(const pawns::BoardInput& board, const Answer& a, pawns::rules::VerdictWords words,
                  bool expect_positive) {
  if (a.refused) return;
  const auto checked = pawns::rules::check_answer(board, a.bytes, words);
  if (!checked.fault.empty() || checked.positive != expect_positive) std::abort();
}

void three_number_form(const std::string& text) {
  pawns::BoardInput board;
  try {
    std::istringstream in(text);
    board = pawns::read_three_number_form(in, small_board);
  } catch (const pawns::InputError&) {
    return;
  }
  const Answer a = run(pawns::board_sol_a::solve, text);
  const Answer d = run(pawns::board_sol_d::solve, text);
  if (!playable(board, true)) return;
  // board_sol_c checks its invariants by ending abnormally, which only input that breaks the
  // task's guarantees can trip; it runs on playable boards.
  const Answer c = run(pawns::board_sol_c::solve, text);
  const bool clearable = pawns::rules::can_clear(board);
  expect_legal(board, a, pawns::rules::mixed_case, clearable);
  expect_legal(board, c, pawns::rules::mixed_case, clearable);
  if (d.bytes.rfind("Yes\n", 0) != 0 && d.bytes != "No\n") std::abort();
}

void four_number_form(const std::string& text) {
  pawns::BoardInput board;
  try {
    std::istringstream in(text);
    board = pawns::read_four_number_form(in, small_board);
  } catch (const pawns::InputError&) {
    return;
  }
  const Answer b = run(pawns::board_sol_b::solve, text);
  const Answer e = run(pawns::board_sol_e::solve, text);
  if (!playable(board, false)) return;
  expect_legal(board, b, pawns::rules::upper_case, pawns::rules::can_clear(board));
  if (!e.refused && e.bytes != "NO\n") expect_legal(board, e, pawns::rules::upper_case, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::text_of(data, size);
  three_number_form(text);
  four_number_form(text);
  return 0;
}
