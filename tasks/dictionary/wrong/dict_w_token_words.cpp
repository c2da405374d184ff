// Mistake: words are read as whitespace-separated tokens, so a word with a blank falls in two
// and an empty word is skipped.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// The next token of the input; past its end, empty words (the counts then read as 0), so the
// program still answers from what it read.
bool next_line(std::string& line) {
  if (!(std::cin >> line)) line.clear();
  return true;
}

using Inverse = std::map<std::string, std::vector<std::string>>;

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  if (!next_line(line)) return 1;
  const long entries = std::strtol(line.c_str(), nullptr, 10);
  Inverse inverse;
  for (long i = 0; i < entries; ++i) {
    std::string source;
    if (!next_line(source) || !next_line(line)) return 1;
    const long count = std::strtol(line.c_str(), nullptr, 10);
    for (long j = 0; j < count; ++j) {
      std::string word;
      if (!next_line(word)) return 1;
      inverse[word].push_back(source);
    }
  }
  std::string out = std::to_string(inverse.size()) + "\n";
  for (const auto& [word, sources] : inverse) {
    out += word + "\n" + std::to_string(sources.size()) + "\n";
    for (const auto& source : sources) out += source + "\n";
  }
  std::cout << out;
}
