// Mistake: a pawn is taken to capture straight ahead as well, so a piece right in front of a
// pawn counts as taken from below.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Cell {
  int row, column;  // from 1
};

struct Board {
  int n = 0, m = 0;
  std::vector<Cell> pieces;
};

// The three-number form: n m k, then k pieces.
bool read_board(Board& board) {
  long long n = 0, m = 0, k = 0;
  if (!(std::cin >> n >> m >> k) || n < 1 || n > 108 || m < 1 || m > 108 || k < 0 || k > 1200)
    return false;
  board.n = static_cast<int>(n);
  board.m = static_cast<int>(m);
  for (long long i = 0; i < k; ++i) {
    long long r = 0, c = 0;
    if (!(std::cin >> r >> c) || r < 2 || r > n || c < 1 || c > m) return false;
    board.pieces.push_back({static_cast<int>(r), static_cast<int>(c)});
  }
  return true;
}

// Kuhn's augmenting paths: each piece gets its own departure point.
struct Matching {
  const std::vector<std::vector<int>>& candidates;
  std::vector<int> owner;
  std::vector<char> seen;

  bool augment(int u) {
    for (const int v : candidates[static_cast<std::size_t>(u)]) {
      if (seen[static_cast<std::size_t>(v)]) continue;
      seen[static_cast<std::size_t>(v)] = 1;
      if (owner[static_cast<std::size_t>(v)] < 0 || augment(owner[static_cast<std::size_t>(v)])) {
        owner[static_cast<std::size_t>(v)] = u;
        return true;
      }
    }
    return false;
  }
};

}  // namespace

int main() {
  Board board;
  if (!read_board(board)) {
    std::cout << "No\n";
    return 0;
  }
  const int n = board.n, m = board.m, k = static_cast<int>(board.pieces.size());
  // Points: the pieces, then the pawns' starting cells; a piece is taken from a point one column
  // beside it and lower on the board.
  std::vector<Cell> points = board.pieces;
  for (int c = 1; c <= m; ++c) points.push_back({1, c});
  std::vector<std::vector<int>> candidates(static_cast<std::size_t>(k));
  for (int u = 0; u < k; ++u)
    for (int v = 0; v < static_cast<int>(points.size()); ++v) {
      const Cell& piece = points[static_cast<std::size_t>(u)];
      const Cell& from = points[static_cast<std::size_t>(v)];
      const bool beside = from.column >= piece.column - 1 && from.column <= piece.column + 1;
      if (beside && from.row < piece.row) candidates[static_cast<std::size_t>(u)].push_back(v);
    }
  Matching matching{candidates, std::vector<int>(points.size(), -1), {}};
  for (int u = 0; u < k; ++u) {
    matching.seen.assign(points.size(), 0);
    if (!matching.augment(u)) {
      std::cout << "No\n";
      return 0;
    }
  }
  // The board: 0 empty, 1 own pawn, 2 a piece taken from its left, 3 from its right, 4 from below.
  std::vector<std::vector<int>> cell(static_cast<std::size_t>(n + 1),
                                     std::vector<int>(static_cast<std::size_t>(m + 2), 0));
  for (int c = 1; c <= m; ++c) cell[1][static_cast<std::size_t>(c)] = 1;
  for (std::size_t v = 0; v < points.size(); ++v) {
    const int u = matching.owner[v];
    if (u < 0) continue;
    const Cell& piece = points[static_cast<std::size_t>(u)];
    const int from = points[v].column;
    cell[static_cast<std::size_t>(piece.row)][static_cast<std::size_t>(piece.column)] =
        from < piece.column   ? 2
        : from > piece.column ? 3
                              : 4;
  }
  // Row by row from the bottom: each piece by the highest pawn below it in its partner's column.
  std::vector<std::string> moves;
  for (int i = 2; i <= n; ++i)
    for (int j = 1; j <= m; ++j) {
      const int code = cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      if (code < 2) continue;
      const int s = code == 2 ? j - 1 : code == 3 ? j + 1 : j;
      int q = i - 1;
      while (q >= 1 && cell[static_cast<std::size_t>(q)][static_cast<std::size_t>(s)] != 1) --q;
      if (q < 1) continue;
      cell[static_cast<std::size_t>(q)][static_cast<std::size_t>(s)] = 0;
      cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
      for (int r = q; r < i - 1; ++r)
        moves.push_back(std::to_string(r) + " " + std::to_string(s) + " F");
      moves.push_back(std::to_string(i - 1) + " " + std::to_string(s) + " " +
                      (code == 2   ? "R"
                       : code == 3 ? "L"
                                   : "F"));
    }
  std::string out = "Yes\n" + std::to_string(moves.size()) + "\n";
  for (const auto& move : moves) out += move + "\n";
  std::cout << out;
}
