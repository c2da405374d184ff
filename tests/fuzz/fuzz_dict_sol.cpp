// dict_sol's reading, sorting and writing over arbitrary bytes: no crash, no undefined
// behaviour, and either an answer on standard output or an error report, never both.
#include <cstdlib>
#include <sstream>

#include "tasks/dictionary/dict_sol/dict_sol.hpp"
#include "tests/fuzz/fuzz_bytes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto in = fuzz::stream_of(data, size);
  std::ostringstream out, err;
  const int code = solve_dictionary(in, out, err, "dict_sol");
  if (code == 0 && (out.str().empty() || !err.str().empty())) std::abort();
  if (code != 0 && (!out.str().empty() || err.str().empty())) std::abort();
  return 0;
}
