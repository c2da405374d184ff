// Kuhn's matching in its plain recursive form, every candidate tried in list order and the
// visited flags cleared before every top-level search. O(left * edges). The reference that the
// fast matching is compared with, and the baseline of its benchmark.
#pragma once

#include <cstddef>
#include <vector>

namespace pawns::literal {

struct KuhnResult {
  std::vector<int> owner;       // right vertex -> left vertex, or -1
  std::vector<char> succeeded;  // per top-level search, in order
};

inline KuhnResult kuhn_matching(const std::vector<std::vector<int>>& candidates,
                                std::size_t right_count) {
  KuhnResult result{std::vector<int>(right_count, -1), {}};
  std::vector<char> visited(candidates.size());
  const auto search = [&](const auto& self, int u) -> bool {
    if (visited[static_cast<std::size_t>(u)]) return false;
    visited[static_cast<std::size_t>(u)] = 1;
    for (int v : candidates[static_cast<std::size_t>(u)]) {
      int& owner = result.owner[static_cast<std::size_t>(v)];
      if (owner == -1 || self(self, owner)) {
        owner = u;
        return true;
      }
    }
    return false;
  };
  for (std::size_t u = 0; u < candidates.size(); ++u) {
    visited.assign(candidates.size(), 0);
    result.succeeded.push_back(search(search, static_cast<int>(u)));
  }
  return result;
}

}  // namespace pawns::literal
