// Writing a star test of n = 10^7 lines to a file: the block writer against a formatted print
// call per line. Both produce the same bytes, which is checked before timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tasks/solving/star_gen/star_random.hpp"
#include "tasks/solving/star_gen/star_test.hpp"

namespace {

// Times two ways of writing one star test to a temporary file. Each benchmark first has both
// writers produce a smaller test and compares the files, then rewrites the large file once per
// iteration and derives throughput from its size.
constexpr std::int32_t seed = 1;
constexpr std::int32_t lines = 10'000'000;

std::string bench_file(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

bool write_with_blocks(const std::string& path, std::int32_t n) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  BlockWriter writer(out);
  return write_star_test(seed, n, writer) && writer.finish();
}

// The baseline: the same draws, each line through std::fprintf.
bool write_with_fprintf(const std::string& path, std::int32_t n) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  StarRandom random{static_cast<std::uint32_t>(seed)};
  // The centre takes the first draw, as in write_star_test; drawing it later would shift every
  // weight. Seed 1 with n = 200000 draws 6275, so the centre is 6276.
  const auto centre = static_cast<std::int32_t>(random.draw(static_cast<std::uint32_t>(n)) + 1u);
  std::fprintf(f, "%d %d\r\n", n, n - 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (i == centre)
      std::fputs("0 0\r\n", f);
    else
      std::fprintf(f, "%d %d\r\n", centre, 1000000 - static_cast<int>(random.draw(100)));
  }
  // The error flag is read before fclose, after which f is invalid; fclose then comes first in the
  // condition so the file is closed even after an error.
  const bool ok = !std::ferror(f);
  return std::fclose(f) == 0 && ok;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool forms_agree() {
  const std::string a = bench_file("star_gen_bench_check_a.txt");
  const std::string b = bench_file("star_gen_bench_check_b.txt");
  // At about 13 bytes a line this makes some 2.6 MB, so the comparison also covers full blocks of
  // 2^20 bytes being written out.
  const bool same = write_with_blocks(a, 200'000) && write_with_fprintf(b, 200'000) &&
                    file_bytes(a) == file_bytes(b);
  std::filesystem::remove(a);
  std::filesystem::remove(b);
  return same;
}

template <bool (*write)(const std::string&, std::int32_t)>
void BM_WriteStarTest(benchmark::State& state) {
  if (!forms_agree()) {
    state.SkipWithError("the two forms write different bytes");
    return;
  }
  const std::string path = bench_file("star_gen_bench.txt");
  for (auto _ : state) {
    if (!write(path, lines)) {
      state.SkipWithError("write failed");
      break;
    }
  }
  // Every iteration truncates the file, so its final size is the bytes of one iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}

// Wall-clock time also counts waiting for the file system, which CPU time would leave out.
BENCHMARK(BM_WriteStarTest<write_with_blocks>)
    ->Name("BlockWriter/10M")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();
BENCHMARK(BM_WriteStarTest<write_with_fprintf>)
    ->Name("FprintfPerLine/10M")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();

}  // namespace
