// dictionary_gen SEED N M LETTERS LENGTH [crlf]: one dictionary on standard output: N entries
// with M translations in all, spread at random (some entries get none, written as 0 or -1).
// Words are 0 to LENGTH characters drawn from the first LETTERS of a fixed alphabet that mixes
// small and capital letters and the blank; lines longer than 15 characters are cut by the
// solver. Lines end in "\n", or "\r\n" with crlf. Same arguments, same bytes. O(N + M).
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "judging/random.hpp"

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::cerr << "usage: dictionary_gen SEED N M LETTERS LENGTH [crlf]\n";
    return 2;
  }
  TestRandom r(static_cast<std::uint64_t>(generator_argument(argc, argv, 1, "SEED")));
  const std::int64_t n = std::clamp<std::int64_t>(generator_argument(argc, argv, 2, "N"), 1, 100005);
  const std::int64_t m = std::clamp<std::int64_t>(generator_argument(argc, argv, 3, "M"), 1, 100005);
  static constexpr std::string_view alphabet = "abAB cdCDefghijklmnopqrstuvwxyzEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const auto letters = std::clamp<std::int64_t>(generator_argument(argc, argv, 4, "LETTERS"), 1, alphabet.size());
  const auto length = std::clamp<std::int64_t>(generator_argument(argc, argv, 5, "LENGTH"), 0, 40);
  const std::string end = argc == 7 && std::string_view(argv[6]) == "crlf" ? "\r\n" : "\n";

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
