// dictionary_gen SEED N M LETTERS LENGTH [crlf]: one dictionary on standard output: N entries
// (1 to 100005) with M translations in all (1 to 100005), spread at random (some entries get
// none, written as 0 or -1). Words are 0 to LENGTH (at most 40) characters drawn from the first
// LETTERS (1 to 63) of a fixed alphabet that mixes small and capital letters and the blank;
// lines longer than 15 characters are cut by the solver. Lines end in "\n", or "\r\n" with
// crlf. SEED is 0 to 2^64 - 1. Same arguments, same bytes; any other arguments are refused
// with exit code 2 and nothing written. O(N + M).
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "judging/arguments.hpp"
#include "judging/random.hpp"

int main(int argc, char** argv) {
  static constexpr std::string_view alphabet =
      "abAB cdCDefghijklmnopqrstuvwxyzEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  judge::GeneratorArguments args(argc, argv, "SEED N M LETTERS LENGTH [crlf]");
  TestRandom r(args.seed("SEED"));
  const std::int64_t n = args.integer("N", 1, 100005);
  const std::int64_t m = args.integer("M", 1, 100005);
  const std::int64_t letters =
      args.integer("LETTERS", 1, static_cast<std::int64_t>(alphabet.size()));
  const std::int64_t length = args.integer("LENGTH", 0, 40);
  const std::string end = args.optional_word("crlf") ? "\r\n" : "\n";
  args.end();

  // Translation counts: M drawn entries, each given one more translation.
  std::vector<std::int64_t> counts(static_cast<std::size_t>(n), 0);
  for (std::int64_t i = 0; i < m; ++i) ++counts[static_cast<std::size_t>(r.between(0, n - 1))];
  const auto word = [&] {
    std::string w(static_cast<std::size_t>(r.between(0, length)), ' ');
    for (char& c : w) c = alphabet[static_cast<std::size_t>(r.between(0, letters - 1))];
    return w;
  };
  std::string out = std::to_string(n) + end;
  for (const std::int64_t k : counts) {
    out += word() + end;
    out += (k == 0 && r.chance(30) ? "-1" : std::to_string(k)) + end;
    for (std::int64_t j = 0; j < k; ++j) out += word() + end;
  }
  std::cout << out;
  return std::cout.flush() ? 0 : 1;
}
