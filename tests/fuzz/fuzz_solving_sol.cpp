// solving_sol's reading and greedy search over arbitrary bytes: no crash, no undefined
// behaviour; an answer is one number and a line end, an error writes nothing.
#include <cstdlib>
#include <sstream>

#include "tasks/solving/solving_sol/solving_sol.hpp"
#include "tests/fuzz/fuzz_bytes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::stringbuf in(fuzz::text_of(data, size));
  std::ostringstream out;
  const int code = solve_solving(in, out);
  const std::string answer = out.str();
  if (code == 0 && (answer.size() < 3 || answer.substr(answer.size() - 2) != "\r\n")) std::abort();
  if (code != 0 && !answer.empty()) std::abort();
  return 0;
}
