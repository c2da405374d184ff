// ./package mutate over the four references as a whole process, from a built tree: "cold"
// removes the mutant builds first, so every schema and lone mutant is compiled; "warm" keeps
// them, as a second run after a change to the tests does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "driver/process.hpp"

namespace {

void mutate_all(benchmark::State& state, bool cold) {
  const std::filesystem::path build = std::filesystem::path(PACKAGE_BIN_DIR).parent_path();
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      for (const char* solver : {"tri_sol_a", "board_sol_a", "dict_sol", "solving_sol"})
        std::filesystem::remove_all(build / "mutants" / solver);
      state.ResumeTiming();
    }
    const auto r = process::run(
        {.program = process::bin_path("package_run", PACKAGE_BIN_DIR),
         .args = {"mutate", "tri_sol_a", "board_sol_a", "dict_sol", "solving_sol", "--root",
                  PACKAGE_SOURCE_DIR, "--bin", PACKAGE_BIN_DIR, "--build", build.string()},
         .timeout_seconds = 3600});
    if (!r.exited(0)) state.SkipWithError(("package_run mutate failed: " + r.err).c_str());
  }
}

void BM_MutateCold(benchmark::State& state) {
  mutate_all(state, true);
}
void BM_MutateWarm(benchmark::State& state) {
  mutate_all(state, false);
}

BENCHMARK(BM_MutateCold)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_MutateWarm)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace
