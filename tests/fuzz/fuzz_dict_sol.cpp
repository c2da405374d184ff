// dict_sol's reading, sorting and writing over arbitrary bytes: no crash, no undefined
// behaviour, and either an answer on standard output or an error report, never both. A short
// input can announce millions of empty translations; the output is cut at 256 KB, which the
// program must report as a failed write.
#include <cstdlib>
#include <sstream>

#include "tasks/dictionary/dict_sol/dict_sol.hpp"
#include "tests/fuzz/fuzz_bytes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto in = fuzz::stream_of(data, size);
  fuzz::BoundedSink sink(std::size_t{256} << 10);
  std::ostream out(&sink);
  std::ostringstream err;
  const int code = solve_dictionary(in, out, err, "dict_sol");
  if (sink.overflowed()) {
    if (code == 0) std::abort();
    return 0;
  }
  if (code == 0 && (sink.bytes.empty() || !err.str().empty())) std::abort();
  if (code != 0 && (!sink.bytes.empty() || err.str().empty())) std::abort();
  return 0;
}
