// The matching solvers at their table limits, in-process, and Kuhn's matching in its fast form
// against the recursive form on the same graphs.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "tasks/pawns/board_sol_a/row_by_row.hpp"
#include "tasks/pawns/board_sol_c/column_passes.hpp"
#include "tasks/pawns/departure_points.hpp"
#include "tasks/pawns/kuhn_matching.hpp"
#include "tasks/pawns/literal/crowded_boards.hpp"
#include "tasks/pawns/literal/kuhn_literal.hpp"

namespace {

// board_sol_a: k + m = 1200 on two full columns. board_sol_c: 108 by 108, k + m = 2010, and a
// narrower board of the same count that cannot be cleared, where many searches fail.
const std::string a_limit = pawns::boards::full_column_pairs(600, 2, 1198, 1);
// 1902 pieces and 108 pawns make the 2010 points.
const std::string c_limit = pawns::boards::full_column_pairs(108, 108, 1902, 2);
// 1990 pieces and 20 pawns, again 2010 points, but on only 20 columns.
const std::string c_limit_no = pawns::boards::random_pieces(108, 20, 1990, 1);

// Times a whole solve from text to text: parsing, graph building, matching and writing the answer
// all count. The return value is dropped, and an InputError is not caught here.
void run_solver(benchmark::State& state, int (*solve)(std::istream&, std::ostream&),
                const std::string& input) {
  for (auto _ : state) {
    // Solving consumes the stream, so each iteration needs a new one over the same text.
    std::istringstream in(input);
    std::ostringstream out;
    solve(in, out);
    benchmark::DoNotOptimize(out.str().size());
  }
}

void BM_BoardSolA_FullColumns(benchmark::State& state) {
  run_solver(state, pawns::board_sol_a::solve, a_limit);
}
void BM_BoardSolC_FullColumnPairs(benchmark::State& state) {
  run_solver(state, pawns::board_sol_c::solve, c_limit);
}
void BM_BoardSolC_CrowdedNo(benchmark::State& state) {
  run_solver(state, pawns::board_sol_c::solve, c_limit_no);
}

// The matching graph of each solver, as it builds it.
struct Graph {
  // lists[u] holds the right-hand vertices that left-hand vertex u may be matched with.
  std::vector<std::vector<int>> lists;
  std::size_t right_count;
};

// Left are the k pieces, right all k + m points: for a_limit, 1198 lists over 1200 points.
Graph board_sol_a_graph(const std::string& text) {
  std::istringstream in(text);
  const auto board = pawns::read_three_number_form(in, pawns::board_sol_a::limits);
  const auto points = pawns::board_sol_a::points_of(board);
  return {pawns::neighbour_lists(points, board.pieces.size(), pawns::Look::below), points.size()};
}

// Unlike the graph above, every point is on both sides here, and the lists look above instead of
// below.
Graph board_sol_c_graph(const std::string& text) {
  std::istringstream in(text);
  const auto board = pawns::read_three_number_form(in, pawns::board_sol_c::limits);
  const auto points = pawns::board_sol_c::points_of(board);
  return {pawns::neighbour_lists(points, points.size(), pawns::Look::above), points.size()};
}

// Only the matching is timed, since the graph is passed in ready-made.
void kuhn_fast(benchmark::State& state, const Graph& g) {
  for (auto _ : state) {
    // Searches change the matching, so it must be built inside the loop; a reused one would start
    // from the previous iteration's partners.
    pawns::KuhnMatching matching(g.lists, g.right_count);
    for (std::size_t u = 0; u < g.lists.size(); ++u) matching.search_from(static_cast<int>(u));
    benchmark::DoNotOptimize(matching.owner().data());
  }
}

void kuhn_literal(benchmark::State& state, const Graph& g) {
  for (auto _ : state)
    benchmark::DoNotOptimize(pawns::literal::kuhn_matching(g.lists, g.right_count));
}

// Must stay below a_limit and c_limit_no: globals of one file are initialised in order of
// definition. Built once, each graph serves both the fast and the literal run.
const Graph a_graph = board_sol_a_graph(a_limit);
const Graph c_graph_no = board_sol_c_graph(c_limit_no);

void BM_Kuhn_Fast_BoardSolAGraph(benchmark::State& s) {
  kuhn_fast(s, a_graph);
}
void BM_Kuhn_Literal_BoardSolAGraph(benchmark::State& s) {
  kuhn_literal(s, a_graph);
}
void BM_Kuhn_Fast_BoardSolCGraphNo(benchmark::State& s) {
  kuhn_fast(s, c_graph_no);
}
void BM_Kuhn_Literal_BoardSolCGraphNo(benchmark::State& s) {
  kuhn_literal(s, c_graph_no);
}

}  // namespace

BENCHMARK(BM_BoardSolA_FullColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardSolC_FullColumnPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardSolC_CrowdedNo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kuhn_Fast_BoardSolAGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kuhn_Literal_BoardSolAGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kuhn_Fast_BoardSolCGraphNo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kuhn_Literal_BoardSolCGraphNo)->Unit(benchmark::kMillisecond);
