// The greedy count of the solving task: while some unsolved task has a requirement within the
// current level, solve the one with the smallest number and add its gain (wrapping at 32 bits).
// O(n^2) for n tasks: at most n searches of at most n tasks each.
#pragma once

#include <cstdint>
#include <vector>

struct Task {
  std::int32_t requirement = 0;
  std::int32_t gain = 0;
};

inline std::int32_t count_solved(std::int32_t level, const std::vector<Task>& tasks) {
  std::vector<bool> solved(tasks.size(), false);
  std::int32_t count = 0;
  for (;;) {
    std::size_t i = 0;
    while (i < tasks.size() && (solved[i] || tasks[i].requirement > level)) ++i;
    if (i == tasks.size()) return count;
    ++count;
    // The level wraps around modulo 2^32, as in 32-bit two's-complement addition.
    level = static_cast<std::int32_t>(static_cast<std::uint32_t>(level) +
                                      static_cast<std::uint32_t>(tasks[i].gain));
    solved[i] = true;
  }
}
