// The floating-point triangle solvers (tri_sol_c, tri_sol_d, tri_sol_e) over arbitrary bytes:
// no crash, no undefined behaviour, and always a well-formed verdict with each one's line end.
#include <cstdlib>
#include <sstream>
#include <string>

#include "tasks/triangle/tri_sol_c/proper_crossing.hpp"
#include "tasks/triangle/tri_sol_d/closed_crossing.hpp"
#include "tasks/triangle/tri_sol_e/extended_verdict.hpp"
#include "tests/fuzz/fuzz_bytes.hpp"

namespace {

template <class Solve>
std::string run(Solve solve, const std::uint8_t* data, std::size_t size) {
  auto in = fuzz::stream_of(data, size);
  std::ostringstream out;
  if (solve(in, out) != 0) std::abort();
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const std::string& answer :
       {run(tri_sol_c::solve, data, size), run(tri_sol_d::solve, data, size)})
    if (answer != "YES\n" && answer != "NO\n") std::abort();
  const std::string e = run(tri_sol_e::solve, data, size);
  if (e != "YES" && e != "NO") std::abort();
  return 0;
}
