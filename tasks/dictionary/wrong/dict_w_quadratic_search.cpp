// Mistake: the distinct translations are kept in a list searched from the start for every
// translation read: quadratic, far too slow with 100005 distinct words.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// One line of the input without its line end (LF or CR LF).
bool next_line(std::string& line) {
  if (!std::getline(std::cin, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

using Inverse = std::vector<std::pair<std::string, std::vector<std::string>>>;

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
      std::size_t at = 0;
      while (at < inverse.size() && inverse[at].first != word) ++at;
      if (at == inverse.size()) inverse.push_back({word, {}});
      inverse[at].second.push_back(source);
    }
  }
  std::sort(inverse.begin(), inverse.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out = std::to_string(inverse.size()) + "\n";
  for (const auto& [word, sources] : inverse) {
    out += word + "\n" + std::to_string(sources.size()) + "\n";
    for (const auto& source : sources) out += source + "\n";
  }
  std::cout << out;
}
