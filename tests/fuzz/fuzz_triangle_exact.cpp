// The exact triangle solver (tri_sol_a, tri_sol_b) over arbitrary bytes: no crash, no undefined
// behaviour, and always a bare verdict.
#include <cstdlib>
#include <sstream>

#include "tasks/triangle/exact_solver.hpp"
#include "tests/fuzz/fuzz_bytes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto in = fuzz::stream_of(data, size);
  std::ostringstream out;
  if (triangle::solve(in, out) != 0) std::abort();
  if (out.str() != "YES" && out.str() != "NO") std::abort();
  return 0;
}
