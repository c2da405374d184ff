// Every pawns solver over arbitrary bytes, on small boards so the exhaustive search stays
// short: the bytes are read in the three-number form by board_sol_a, board_sol_c, board_sol_d
// and in the four-number form by board_sol_b, board_sol_e. Besides not crashing: on boards that
// keep the task's guarantees the exact solvers agree with each other (and with a brute force on
// the smallest boards), and every answer of a solver that plays by the rules is well formed and,
// when positive, replays legally to a clear board. The bytes are also read as an output on a
// fixed board, as the checker reads one.
#include <cstdint>
#include <cstdlib>
#include <optional>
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
constexpr pawns::Limits small_board{
    .max_rows = 6, .max_columns = 5, .max_pawns = 5, .max_pieces = 8};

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

// Boards up to this many cells are also decided by the brute force; on larger ones the exact
// solvers are held to each other (the brute force is too slow there under the sanitizers).
constexpr int brute_force_cells = 12;

// The answer well formed, and a positive one replays legally to a clear board. Returns whether
// it is positive; a refused run counts as negative.
bool legal_verdict(const pawns::BoardInput& board, const Answer& a,
                   pawns::rules::VerdictWords words) {
  if (a.refused) return false;
  const auto checked = pawns::rules::check_answer(board, a.bytes, words);
  if (!checked.fault.empty()) std::abort();
  return checked.positive;
}

bool small_enough_for_brute_force(const pawns::BoardInput& board) {
  return std::int64_t{board.n} * board.m <= brute_force_cells;
}

// The board as the reader sees it, or nothing when it is larger than the fuzzer's bound.
template <class Reader>
std::optional<pawns::BoardInput> read_small_board(Reader reader, const std::string& text) {
  std::istringstream in(text);
  try {
    return reader(in, small_board);
  } catch (const pawns::InputError&) {
    return std::nullopt;
  }
}

void three_number_form(const std::string& text) {
  const auto read = read_small_board(pawns::read_three_number_form, text);
  if (!read) return;
  const pawns::BoardInput& board = *read;
  const Answer a = run(pawns::board_sol_a::solve, text);
  const Answer d = run(pawns::board_sol_d::solve, text);
  if (d.bytes.rfind("Yes\n", 0) != 0 && d.bytes != "No\n") std::abort();
  if (!playable(board, true)) return;
  // board_sol_c checks its invariants by ending abnormally, which only input that breaks the
  // task's guarantees can trip; it runs on playable boards.
  const Answer c = run(pawns::board_sol_c::solve, text);
  const bool a_clears = legal_verdict(board, a, pawns::rules::mixed_case);
  if (legal_verdict(board, c, pawns::rules::mixed_case) != a_clears) std::abort();
  if (small_enough_for_brute_force(board) && a_clears != pawns::rules::can_clear(board))
    std::abort();
}

void four_number_form(const std::string& text) {
  const auto read = read_small_board(pawns::read_four_number_form, text);
  if (!read) return;
  const pawns::BoardInput& board = *read;
  const Answer b = run(pawns::board_sol_b::solve, text);
  const Answer e = run(pawns::board_sol_e::solve, text);
  if (!playable(board, false)) return;
  const bool b_clears = legal_verdict(board, b, pawns::rules::upper_case);
  if (small_enough_for_brute_force(board) && b_clears != pawns::rules::can_clear(board))
    std::abort();
  // board_sol_e may give up on a board that can be cleared, but never claims one it cannot.
  if (legal_verdict(board, e, pawns::rules::upper_case) && !b_clears) std::abort();
}

}  // namespace

// The bytes as an output on a small board that can be cleared: read to a judgement or a fault
// of form, and never more moves than the board allows plus the illegal one.
void as_an_output(const std::string& text) {
  static const pawns::BoardInput board{4, 3, {1, 2, 3}, {{2, 1}, {3, 2}, {4, 3}}};
  judge::Reader in(text, judge::Role::output);
  try {
    const pawns::Answer answer = pawns::read_answer(in, board);
    if (answer.moves.size() > static_cast<std::size_t>(board.m * (board.n - 1) + 1)) std::abort();
    pawns::judge_answer(answer);
  } catch (const judge::ReadFault& fault) {
    if (fault.role() != judge::Role::output) std::abort();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::text_of(data, size);
  three_number_form(text);
  four_number_form(text);
  as_an_output(text);
  return 0;
}
