// Seeded random dictionaries as input text: plain ones of a given size for timing, and rough
// ones that use every liberty of the input format for cross-checks. Linear in the output size.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// entries entries of per_entry translations each, words of 1 to 15 small letters, LF lines.
inline std::string plain_dictionary(std::uint32_t seed, int entries, int per_entry) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> length(1, 15), letter('a', 'z');
  const auto word = [&] {
    std::string w(static_cast<std::size_t>(length(rng)), 'a');
    for (char& c : w) c = static_cast<char>(letter(rng));
    return w;
  };
  std::string text = std::to_string(entries) + "\n";
  for (int i = 0; i < entries; ++i) {
    text += word() + "\n" + std::to_string(per_entry) + "\n";
    for (int j = 0; j < per_entry; ++j) text += word() + "\n";
  }
  return text;
}

// A small dictionary with blanks, tabs, capitals, bytes above 127, lines longer than 15 bytes,
// stray carriage returns, CR LF and LF line ends, blank lines before numbers, numbers in
// hexadecimal or with text after them, zero and negative counts, words repeated across and
// within entries, and now and then an input cut short.
inline std::string rough_dictionary(std::mt19937& rng) {
  const auto pick = [&rng](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  static const std::vector<std::string> pool = {"",
                                                "a",
                                                "A",
                                                "ab",
                                                "a ",
                                                " a",
                                                "B",
                                                "b",
                                                "\tb",
                                                "\xe4pfel",
                                                "\xff",
                                                "\x80z",
                                                "cat",
                                                "Cat",
                                                "cat ",
                                                "abcdefghijklmno",
                                                "abcdefghijklmnop",
                                                "abcdefghijklmnopqrstuvwxyz0123456789",
                                                "x\ry",
                                                "\r",
                                                "caterpillar of 30 characters."};
  const auto end_of_line = [&] {
    return pick(0, 2) == 0 ? std::string("\r\n") : std::string("\n");
  };
  const auto word_line = [&] {
    std::string w = pool[static_cast<std::size_t>(pick(0, static_cast<int>(pool.size()) - 1))];
    if (pick(0, 4) == 0)
      w += std::string(static_cast<std::size_t>(pick(1, 20)), static_cast<char>(pick('a', 'c')));
    return w + end_of_line();
  };
  const auto number_line = [&](int value) {
    std::string line;
    for (int b = pick(0, 3); b > 0; --b) line += pick(0, 1) ? end_of_line() : std::string(" \t");
    if (pick(0, 5) == 0 && value >= 0) {
      line += "$" + std::string(pick(0, 1) ? "0" : "");
      const char* hex = "0123456789abcdef";
      std::string digits;
      for (int v = value; v > 0; v /= 16) digits.insert(digits.begin(), hex[v % 16]);
      line += digits.empty() ? "0" : digits;
    } else {
      line += (pick(0, 5) == 0 && value >= 0 ? "+" : "") + std::to_string(value);
    }
    if (pick(0, 4) == 0) line += " and the rest\x01 of the line";
    return line + end_of_line();
  };

  const int n = pick(0, 12);
  std::string text = number_line(n);
  for (int i = 0; i < n; ++i) {
    text += word_line();
    const int k = pick(-2, 6);
    text += number_line(k);
    for (int j = 0; j < k; ++j) text += word_line();
  }
  if (pick(0, 5) == 0)
    text.resize(static_cast<std::size_t>(pick(0, static_cast<int>(text.size()))));
  return text;
}
