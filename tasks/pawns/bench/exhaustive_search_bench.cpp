// board_sol_b's search against its step-by-step form (full key recomputation, ordered set, one
// call per move) on boards where the search visits about a million positions or more. Reports
// the visited positions per second of CPU time and the peak heap bytes (as requested, without the
// allocator's own overhead) per visited position of each form.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "tasks/pawns/board_sol_b/exhaustive_search.hpp"
#include "tasks/pawns/literal/exhaustive_search_literal.hpp"

// Every heap block carries its size in front, so the live and peak byte counts are exact.
namespace {
std::atomic<std::size_t> live_bytes{0}, peak_bytes{0};
constexpr std::size_t header = alignof(std::max_align_t);

void* counted_allocate(std::size_t size) {
  void* block = std::malloc(size + header);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  const std::size_t now = live_bytes += size;
  for (std::size_t peak = peak_bytes; now > peak && !peak_bytes.compare_exchange_weak(peak, now);) {
  }
  return static_cast<char*>(block) + header;
}

void counted_free(void* pointer) {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - header;
  live_bytes -= *static_cast<std::size_t*>(block);
  std::free(block);
}
}  // namespace

void* operator new(std::size_t size) {
  return counted_allocate(size);
}
void* operator new[](std::size_t size) {
  return counted_allocate(size);
}
void operator delete(void* pointer) noexcept {
  counted_free(pointer);
}
void operator delete[](void* pointer) noexcept {
  counted_free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  counted_free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  counted_free(pointer);
}

namespace {

// Pawns in every column of row 1 (four-number form) and the given pieces.
pawns::BoardInput full_row_board(int n, int m, std::vector<pawns::Cell> pieces) {
  pawns::BoardInput board{.n = n, .m = m, .pieces = std::move(pieces)};
  for (int c = 1; c <= m; ++c) board.pawn_columns.push_back(c);
  return board;
}

// 39 cells, so keys are exact: the pawn of column 13 is stopped by the piece at (2, 13), which
// only the pawn of column 12 can take, and then nothing can take the piece at (3, 13); the
// pieces at (3, 5) and (3, 9) add captures. 1,093,500 positions.
const pawns::BoardInput exact_board = full_row_board(3, 13, {{2, 13}, {3, 13}, {3, 5}, {3, 9}});
// 44 cells: the same kind of dead end on the left edge; keys wrap, so every try is looked up.
// 1,835,008 positions.
const pawns::BoardInput wrapping_board = full_row_board(4, 11, {{2, 1}, {3, 1}});

void measure(benchmark::State& state, const pawns::BoardInput& board,
             pawns::SearchOutcome (*search)(const pawns::BoardInput&)) {
  std::uint64_t positions = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = live_bytes;
    peak_bytes = before;
    const pawns::SearchOutcome outcome = search(board);
    benchmark::DoNotOptimize(outcome.cleared);
    positions = outcome.positions;
    peak = peak_bytes - before;
  }
  state.counters["positions"] = static_cast<double>(positions);
  state.counters["positions_per_second"] = benchmark::Counter(
      static_cast<double>(positions), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_bytes_per_position"] =
      static_cast<double>(peak) / static_cast<double>(positions);
}

void fast(benchmark::State& state, const pawns::BoardInput& board) {
  measure(state, board,
          [](const pawns::BoardInput& b) { return pawns::find_clearing_sequence(b); });
}
void literal(benchmark::State& state, const pawns::BoardInput& board) {
  measure(state, board,
          [](const pawns::BoardInput& b) { return pawns::literal::find_clearing_sequence(b); });
}

}  // namespace

BENCHMARK_CAPTURE(fast, exact_3x13, exact_board)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(literal, exact_3x13, exact_board)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fast, wrapping_4x11, wrapping_board)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(literal, wrapping_4x11, wrapping_board)->Unit(benchmark::kMillisecond);
