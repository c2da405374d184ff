// dict_sol timings: the sort over 100005 random translations, side by side with the exchange
// sort it replaces, and the whole program over 10^6 translations (input to output, one
// process per iteration).
#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>

#include "driver/process.hpp"
#include "tasks/dictionary/dict_sol/dict_sol.hpp"
#include "tasks/dictionary/literal/exchange_sort.hpp"
#include "tasks/dictionary/literal/random_dictionary.hpp"

namespace {

// 20001 entries of 5 translations: 100005, the size of the original tables.
const std::vector<Translation>& translations_100005() {
  static const std::vector<Translation> t = [] {
    std::istringstream in(plain_dictionary(1, 20001, 5));
    Dictionary d;
    if (read_dictionary(*in.rdbuf(), d) != ReadStatus::ok) throw std::logic_error("bad input");
    return d.translations;
  }();
  return t;
}

void BM_SortTranslations(benchmark::State& state) {
  for (auto _ : state) {
    auto t = translations_100005();
    sort_translations(t);
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_SortTranslations)->Unit(benchmark::kMillisecond);

void BM_LiteralExchangeSort(benchmark::State& state) {
  for (auto _ : state) {
    auto t = translations_100005();
    literal_exchange_sort(t);
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_LiteralExchangeSort)->Unit(benchmark::kMillisecond)->Iterations(1);

// 100000 entries of 10 translations, through the built program.
void BM_WholeProgram1e6(benchmark::State& state) {
  const std::string input = plain_dictionary(2, 100000, 10);
  double cpu_seconds = 0;
  for (auto _ : state) {
    const auto r = process::run(
        {.program = process::bin_path("dict_sol", PACKAGE_BIN_DIR), .stdin_data = input});
    if (!r.exited(0)) state.SkipWithError("dict_sol failed");
    state.SetIterationTime(r.wall_seconds);
    cpu_seconds += r.cpu_seconds;
  }
  // The program's own processor time, which a busy machine inflates less than the wall time.
  state.counters["cpu_ms"] =
      benchmark::Counter(cpu_seconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeProgram1e6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
