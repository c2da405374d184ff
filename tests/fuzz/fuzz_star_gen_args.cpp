// star_gen over arbitrary arguments (the bytes split at NUL bytes): no crash, no undefined
// behaviour; a bad argument writes nothing to standard output. Sizes are kept small so a run
// stays short: a size above 1000 is not generated.
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "tasks/solving/star_gen/star_gen.hpp"
#include "tests/fuzz/fuzz_bytes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pieces = fuzz::split_at_nul(fuzz::text_of(data, size));
  std::vector<std::string_view> args{"star_gen"};
  for (const auto& p : pieces) args.emplace_back(p);
  if (args.size() >= 3) {
    const auto n = convert_argument(args[2]);
    if (n && *n > 1000) return 0;
  }
  std::ostringstream out, err;
  const int code = run_star_gen(args, out, err);
  if (code != 0 && !out.str().empty()) std::abort();
  if (code == 0 && !err.str().empty()) std::abort();
  return 0;
}
