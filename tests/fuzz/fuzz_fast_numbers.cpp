// FastNumbers over arbitrary bytes, read as a file. Besides not crashing: every number read
// is the one its own token spells (written back in decimal, read again to the same value), and
// the reader stops with an error, never a wrong number, once the bytes hold no more.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "common/fast_numbers.hpp"
#include "tests/fuzz/fuzz_bytes.hpp"

namespace {

// The number `text` holds as FastNumbers reads it, or nothing when it throws.
bool read_one(std::string text, std::int64_t& value) {
  std::FILE* file = fmemopen(text.data(), text.size(), "rb");
  if (file == nullptr) return false;
  bool read = true;
  try {
    value = FastNumbers(file).next();
  } catch (const std::runtime_error&) {
    read = false;
  }
  std::fclose(file);
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text = fuzz::text_of(data, size);
  if (text.empty()) return 0;
  std::FILE* file = fmemopen(text.data(), text.size(), "rb");
  if (file == nullptr) return 0;
  FastNumbers in(file);
  try {
    for (std::size_t count = 0; count <= size; ++count) {
      const std::int64_t value = in.next();
      std::int64_t again = 0;
      if (!read_one(std::to_string(value), again) || again != value) std::abort();
    }
    std::abort();  // more numbers than bytes
  } catch (const std::runtime_error&) {
  }
  std::fclose(file);
  return 0;
}
