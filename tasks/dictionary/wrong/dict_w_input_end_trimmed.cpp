// Mistake: the whole input is read at once and trimmed of trailing white space before it is split
// into lines, so the blanks that end the last word are lost, and so is a last word made only of
// blanks (or empty).
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The input's lines, after the white space at its very end is trimmed; a line's CR is dropped.
std::vector<std::string> trimmed_lines() {
  std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  const auto last = text.find_last_not_of(" \t\r\n");
  text.erase(last == std::string::npos ? 0 : last + 1);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

using Inverse = std::map<std::string, std::vector<std::string>>;

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> lines = trimmed_lines();
  std::size_t at = 0;
  // The next line; past the end of the input, an empty word.
  const auto next = [&]() -> std::string { return at < lines.size() ? lines[at++] : ""; };
  const long entries = std::strtol(next().c_str(), nullptr, 10);
  Inverse inverse;
  for (long i = 0; i < entries; ++i) {
    const std::string source = next();
    const long count = std::strtol(next().c_str(), nullptr, 10);
    for (long j = 0; j < count; ++j) inverse[next()].push_back(source);
  }
  std::string out = std::to_string(inverse.size()) + "\n";
  for (const auto& [word, sources] : inverse) {
    out += word + "\n" + std::to_string(sources.size()) + "\n";
    for (const auto& source : sources) out += source + "\n";
  }
  std::cout << out;
}
