// Mistake: the input layout misread: each task's line is taken as the gain, then the
// requirement.
#include <iostream>
#include <vector>

int main() {
  long long n = 0, level = 0;
  if (!(std::cin >> n >> level) || n < 0 || n > 100) return 1;
  std::vector<long long> need(static_cast<std::size_t>(n)), gain(static_cast<std::size_t>(n));
  for (long long i = 0; i < n; ++i)
    if (!(std::cin >> gain[static_cast<std::size_t>(i)] >> need[static_cast<std::size_t>(i)]))
      return 1;
  std::vector<bool> solved(need.size(), false);
  int count = 0;
  for (bool progress = true; progress;) {
    progress = false;
    for (std::size_t i = 0; i < need.size(); ++i)
      if (!solved[i] && need[i] <= level) {
        solved[i] = true;
        level += gain[i];
        ++count;
        progress = true;
        break;  // the smallest number that can be solved now, then look again from the start
      }
  }
  std::cout << count << "\n";
}
