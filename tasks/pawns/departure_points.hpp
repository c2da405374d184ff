// The edges of the matching both matching solvers build: a piece can be taken from a point one
// column beside it and lower on the board. O(count * points) time.
#pragma once

#include <cstddef>
#include <vector>

#include "tasks/pawns/board_input.hpp"

namespace pawns {

enum class Look { below, above };

// For each of the first `count` points, every point in a neighbour column and a lower (below)
// or higher (above) row, in increasing point number.
inline std::vector<std::vector<int>> neighbour_lists(const std::vector<Cell>& points,
                                                     std::size_t count, Look look) {
  std::vector<std::vector<int>> lists(count);
  for (std::size_t u = 0; u < count; ++u)
    for (std::size_t v = 0; v < points.size(); ++v) {
      const int gap = points[v].column - points[u].column;
      const bool ordered =
          look == Look::below ? points[v].row < points[u].row : points[v].row > points[u].row;
      if (ordered && (gap == 1 || gap == -1)) lists[u].push_back(static_cast<int>(v));
    }
  return lists;
}

}  // namespace pawns
