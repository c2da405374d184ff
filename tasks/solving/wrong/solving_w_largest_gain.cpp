// Mistake: among the solvable tasks the one with the largest gain is taken, not the one with
// the smallest number (the wrong tie-break).
#include <iostream>
#include <vector>

int main() {
  long long n = 0, level = 0;
  if (!(std::cin >> n >> level) || n < 0 || n > 100) return 1;
  std::vector<long long> need(static_cast<std::size_t>(n)), gain(static_cast<std::size_t>(n));
  for (long long i = 0; i < n; ++i)
    if (!(std::cin >> need[static_cast<std::size_t>(i)] >> gain[static_cast<std::size_t>(i)]))
      return 1;
  std::vector<bool> solved(need.size(), false);
  int count = 0;
  for (bool progress = true; progress;) {
    progress = false;
    std::size_t best = need.size();
    for (std::size_t i = 0; i < need.size(); ++i)
      if (!solved[i] && need[i] <= level && (best == need.size() || gain[i] > gain[best])) best = i;
    if (best < need.size()) {
      solved[best] = true;
      level += gain[best];
      ++count;
      progress = true;
    }
  }
  std::cout << count << "\n";
}
