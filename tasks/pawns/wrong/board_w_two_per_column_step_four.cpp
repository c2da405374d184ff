// Mistake: a flow in which at most two pawns go up any one column step, from a cell to the one
// ahead of it ("one to capture left, one to capture right"), though a stack of pawns in a
// column may all have to pass it: a board that needs three to is answered NO. The
// four-number form.
#include <algorithm>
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

// The four-number form: n m p k, the p columns of the pawns (p = m, each column once), then k
// pieces.
bool read_board(Board& board) {
  long long n = 0, m = 0, p = 0, k = 0;
  if (!(std::cin >> n >> m >> p >> k) || n < 1 || n > 108 || m < 1 || m > 108 || p != m || k < 0 ||
      k > 1200)
    return false;
  board.n = static_cast<int>(n);
  board.m = static_cast<int>(m);
  for (long long i = 0; i < p; ++i) {
    long long column = 0;
    if (!(std::cin >> column) || column < 1 || column > m) return false;
  }
  for (long long i = 0; i < k; ++i) {
    long long r = 0, c = 0;
    if (!(std::cin >> r >> c) || r < 2 || r > n || c < 1 || c > m) return false;
    board.pieces.push_back({static_cast<int>(r), static_cast<int>(c)});
  }
  return true;
}

// Dinic's maximum flow.
struct Flow {
  struct Edge {
    int to, cap;
  };
  std::vector<Edge> edges;
  std::vector<std::vector<int>> out;
  std::vector<int> level, next;

  explicit Flow(int nodes) : out(static_cast<std::size_t>(nodes)) {}

  int add(int from, int to, int cap) {
    out[static_cast<std::size_t>(from)].push_back(static_cast<int>(edges.size()));
    edges.push_back({to, cap});
    out[static_cast<std::size_t>(to)].push_back(static_cast<int>(edges.size()));
    edges.push_back({from, 0});
    return static_cast<int>(edges.size()) - 2;
  }

  bool levels(int s, int t) {
    level.assign(out.size(), -1);
    std::vector<int> queue{s};
    level[static_cast<std::size_t>(s)] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i)
      for (const int e : out[static_cast<std::size_t>(queue[i])]) {
        const Edge& edge = edges[static_cast<std::size_t>(e)];
        if (edge.cap > 0 && level[static_cast<std::size_t>(edge.to)] < 0) {
          level[static_cast<std::size_t>(edge.to)] = level[static_cast<std::size_t>(queue[i])] + 1;
          queue.push_back(edge.to);
        }
      }
    return level[static_cast<std::size_t>(t)] >= 0;
  }

  int push(int u, int t, int amount) {
    if (u == t) return amount;
    for (int& i = next[static_cast<std::size_t>(u)];
         i < static_cast<int>(out[static_cast<std::size_t>(u)].size()); ++i) {
      const int e = out[static_cast<std::size_t>(u)][static_cast<std::size_t>(i)];
      Edge& edge = edges[static_cast<std::size_t>(e)];
      if (edge.cap <= 0 ||
          level[static_cast<std::size_t>(edge.to)] != level[static_cast<std::size_t>(u)] + 1)
        continue;
      const int pushed = push(edge.to, t, std::min(amount, edge.cap));
      if (pushed > 0) {
        edge.cap -= pushed;
        edges[static_cast<std::size_t>(e ^ 1)].cap += pushed;
        return pushed;
      }
    }
    return 0;
  }

  int run(int s, int t) {
    int total = 0;
    while (levels(s, t)) {
      next.assign(out.size(), 0);
      while (const int pushed = push(s, t, 1 << 30)) total += pushed;
    }
    return total;
  }
};

}  // namespace

int main() {
  Board board;
  if (!read_board(board)) {
    std::cout << "NO\n";
    return 0;
  }
  const int n = board.n, m = board.m, k = static_cast<int>(board.pieces.size());
  // Nodes: a node per cell (the pawns that stand there on their way), a node per piece (the
  // piece taken), the source and the sink.
  const auto cell = [&](int r, int c) { return (r - 1) * m + (c - 1); };
  const int taken = n * m, source = taken + k, sink = source + 1;
  Flow flow(sink + 1);
  std::vector<std::vector<int>> piece_at(static_cast<std::size_t>(n + 1),
                                         std::vector<int>(static_cast<std::size_t>(m + 2), -1));
  for (int i = 0; i < k; ++i)
    piece_at[static_cast<std::size_t>(board.pieces[static_cast<std::size_t>(i)].row)]
            [static_cast<std::size_t>(board.pieces[static_cast<std::size_t>(i)].column)] = i;
  for (int c = 1; c <= m; ++c) flow.add(source, cell(1, c), 1);
  for (int i = 0; i < k; ++i) {
    const Cell& p = board.pieces[static_cast<std::size_t>(i)];
    flow.add(taken + i, sink, 1);
    flow.add(source, cell(p.row, p.column), 1);  // the pawn that took it goes on from there
  }
  // Each piece: the edges that can take it, and whether from its left (2) or its right (3).
  std::vector<std::vector<std::pair<int, int>>> into(static_cast<std::size_t>(k));
  for (int r = 1; r < n; ++r)
    for (int c = 1; c <= m; ++c) {
      flow.add(cell(r, c), cell(r + 1, c), 2);  // one to capture left, one to capture right
      for (const int side : {-1, 1}) {
        const int target =
            piece_at[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c + side)];
        if (target >= 0)
          into[static_cast<std::size_t>(target)].push_back(
              {flow.add(cell(r, c), taken + target, 1), side < 0 ? 3 : 2});
      }
    }
  if (flow.run(source, sink) < k) {
    std::cout << "NO\n";
    return 0;
  }
  // The board: 0 empty, 1 own pawn, 2 a piece taken from its left, 3 from its right.
  std::vector<std::vector<int>> code(static_cast<std::size_t>(n + 1),
                                     std::vector<int>(static_cast<std::size_t>(m + 2), 0));
  for (int c = 1; c <= m; ++c) code[1][static_cast<std::size_t>(c)] = 1;
  for (int i = 0; i < k; ++i)
    for (const auto& [edge, from] : into[static_cast<std::size_t>(i)])
      if (flow.edges[static_cast<std::size_t>(edge)].cap == 0) {
        const Cell& p = board.pieces[static_cast<std::size_t>(i)];
        code[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(p.column)] = from;
      }
  // Row by row from the bottom: each piece by the highest pawn below it in its partner's column.
  std::vector<std::string> moves;
  for (int i = 2; i <= n; ++i)
    for (int j = 1; j <= m; ++j) {
      const int here = code[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      if (here < 2) continue;
      const int s = here == 2 ? j - 1 : j + 1;
      int q = i - 1;
      while (q >= 1 && code[static_cast<std::size_t>(q)][static_cast<std::size_t>(s)] != 1) --q;
      if (q < 1) continue;
      code[static_cast<std::size_t>(q)][static_cast<std::size_t>(s)] = 0;
      code[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
      for (int r = q; r < i - 1; ++r)
        moves.push_back(std::to_string(r) + " " + std::to_string(s) + " F");
      moves.push_back(std::to_string(i - 1) + " " + std::to_string(s) + " " +
                      (here == 2 ? "R" : "L"));
    }
  std::string out = "YES\n" + std::to_string(moves.size()) + "\n";
  for (const auto& move : moves) out += move + "\n";
  std::cout << out;
}
