// Mistake: the level is kept in a float, whose 24-bit significand loses units once the level
// passes 2^24.
#include <iostream>
#include <vector>

// Takes the lowest-numbered unsolved task within the level, adds its gain and searches again from
// the first task, until a full pass finds none.
int main() {
  long long n = 0, level = 0;
  if (!(std::cin >> n >> level) || n < 0 || n > 100) return 1;
  std::vector<long long> need(static_cast<std::size_t>(n)), gain(static_cast<std::size_t>(n));
  for (long long i = 0; i < n; ++i)
    if (!(std::cin >> need[static_cast<std::size_t>(i)] >> gain[static_cast<std::size_t>(i)]))
      return 1;
  std::vector<bool> solved(need.size(), false);
  int count = 0;
  float exact_enough = static_cast<float>(level);
  for (bool progress = true; progress;) {
    progress = false;
    for (std::size_t i = 0; i < need.size(); ++i)
      if (!solved[i] && static_cast<float>(need[i]) <= exact_enough) {
        solved[i] = true;
        // At 16777216 a gain of 1 rounds away, so two such gains leave a task needing 16777218 out
        // of reach.
        exact_enough += static_cast<float>(gain[i]);
        ++count;
        progress = true;
        break;
      }
  }
  std::cout << count << "\n";
}
