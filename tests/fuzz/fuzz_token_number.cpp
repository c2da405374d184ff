// The integer syntax and the token reader over arbitrary bytes. Besides not crashing: a value
// parsed once parses back from its own decimal text to the same value.
#include <cstdlib>
#include <sstream>
#include <string>

#include "common/integer_syntax.hpp"
#include "common/token_number.hpp"
#include "tests/fuzz/fuzz_bytes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::text_of(data, size);
  if (const auto value = parse_int32(text)) {
    if (parse_int32(std::to_string(*value)) != value) std::abort();
  }
  std::stringbuf in(text);
  for (int tokens = 0; tokens <= static_cast<int>(size); ++tokens) {
    const auto value = read_token_number(in);
    if (!value) break;
    if (in.sgetc() == std::char_traits<char>::eof()) break;
  }
  return 0;
}
