// board_sol_b's search against its step-by-step form (full key recomputation, ordered set, one
// call per move) on boards where the search visits half a million positions or more: exact keys
// (up to 40 cells), wrapping keys the visited set can still tell apart (up to 55 cells), and a
// board beyond that. Reports the visited positions per second of CPU time and the peak heap bytes
// (as requested, without the allocator's own overhead) per visited position of each form, then
// per board the ratio of CPU times and of bytes per position, fast against literal.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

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

// Pawns in the given columns of row 1 (four-number form) and the given pieces.
pawns::BoardInput board_of(int n, int m, std::vector<int> pawn_columns,
                           std::vector<pawns::Cell> pieces) {
  return {.n = n, .m = m, .pawn_columns = std::move(pawn_columns), .pieces = std::move(pieces)};
}

std::vector<int> columns(int first, int last) {
  std::vector<int> list;
  for (int c = first; c <= last; ++c) list.push_back(c);
  return list;
}

// The boards, each one whose search visits every position it can reach and answers NO.
struct Board {
  const char* name;
  pawns::BoardInput input;
};
const Board boards[] = {
    // 39 cells, so keys are exact: the pawn of column 13 is stopped by the piece at (2, 13),
    // which only the pawn of column 12 can take, and then nothing can take the piece at
    // (3, 13); the pieces at (3, 5) and (3, 9) add captures. 1,093,500 positions.
    {"exact_3x13", board_of(3, 13, columns(1, 13), {{2, 13}, {3, 13}, {3, 5}, {3, 9}})},
    // 44 and 54 cells, keys wrap: the same kind of dead end on the left edge. 1,835,008 and
    // 3,079,296 positions.
    {"wrapping_4x11", board_of(4, 11, columns(1, 11), {{2, 1}, {3, 1}})},
    {"wrapping_6x9", board_of(6, 9, columns(1, 9), {{2, 1}, {3, 1}})},
    // 90 cells, beyond what the set can tell apart: six pawns in columns 4 to 9 walk the nine
    // rows; nothing can reach the piece at (2, 1). 531,441 positions.
    {"large_9x10", board_of(9, 10, columns(4, 9), {{2, 1}})},
};

using Search = pawns::SearchOutcome (*)(const pawns::BoardInput&);

void measure(benchmark::State& state, const pawns::BoardInput& board, Search search) {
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

pawns::SearchOutcome fast(const pawns::BoardInput& board) {
  return pawns::find_clearing_sequence(board);
}
pawns::SearchOutcome literal(const pawns::BoardInput& board) {
  return pawns::literal::find_clearing_sequence(board);
}

// The console report, then one line per board: CPU time and peak bytes per position of the
// fast search against the literal form, from the runs above.
class SideBySide : public benchmark::ConsoleReporter {
 public:
  SideBySide() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      const auto counter = run.counters.find("peak_bytes_per_position");
      results_[name] = {run.GetAdjustedCPUTime(),
                        counter == run.counters.end() ? 0.0 : counter->second.value};
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void print_comparison() const {
    std::printf("\n%-16s %12s %12s %8s %16s %16s %8s\n", "board", "fast ms", "literal ms", "ratio",
                "fast B/position", "literal B/pos.", "memory");
    for (const Board& board : boards) {
      const auto fast_run = results_.find(std::string("fast/") + board.name);
      const auto literal_run = results_.find(std::string("literal/") + board.name);
      if (fast_run == results_.end() || literal_run == results_.end()) continue;
      const Result& f = fast_run->second;
      const Result& l = literal_run->second;
      std::printf("%-16s %12.1f %12.1f %7.2fx %16.2f %16.2f %8.2f\n", board.name, f.cpu_ms,
                  l.cpu_ms, l.cpu_ms / f.cpu_ms, f.bytes_per_position, l.bytes_per_position,
                  f.bytes_per_position / l.bytes_per_position);
    }
  }

 private:
  struct Result {
    double cpu_ms;
    double bytes_per_position;
  };
  std::map<std::string, Result> results_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::pair<const char*, Search> forms[] = {{"fast/", fast}, {"literal/", literal}};
  for (const Board& board : boards)
    for (const auto& [form, search] : forms)
      benchmark::RegisterBenchmark((std::string(form) + board.name).c_str(), measure, board.input,
                                   search)
          ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SideBySide reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_comparison();
  benchmark::Shutdown();
  return 0;
}
