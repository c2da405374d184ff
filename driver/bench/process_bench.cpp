// The cost of one run of a small solver through the process runner, plain (a process group of
// its own) and sandboxed (bubblewrap), side by side: the solver is the triangle reference on
// the first bundled test (its file trian.in), as ./package run starts it.
#include <benchmark/benchmark.h>

#include <string>

#include "driver/process.hpp"

namespace {

void run_solver(benchmark::State& state, bool sandboxed) {
  const auto test = process::read_file(PACKAGE_SOURCE_DIR "/tasks/triangle/data/01.in");
  if (!test) {
    state.SkipWithError("no test tasks/triangle/data/01.in");
    return;
  }
  for (auto _ : state) {
    const auto r = process::run({.program = process::bin_path("tri_sol_a"),
                                 .files = {{"trian.in", *test}},
                                 .cpu_limit_seconds = 5,
                                 .memory_limit_bytes = 256 * process::mebibyte,
                                 .sandboxed = sandboxed});
    if (r.signal != 0 || r.timed_out || !r.failure.empty())
      state.SkipWithError(("tri_sol_a failed: " + r.err).c_str());
  }
  state.SetItemsProcessed(state.iterations());  // runs per second
}

void BM_RunPlain(benchmark::State& state) {
  run_solver(state, false);
}
void BM_RunSandboxed(benchmark::State& state) {
  run_solver(state, true);
}

BENCHMARK(BM_RunPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_RunSandboxed)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

}  // namespace
