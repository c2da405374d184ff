// The picture of a pawns test as SVG: the board as a grid with row 1 at the bottom, the own
// pawns as blue discs and the opponent pieces as red squares, the layout the test is stored in,
// and, when the reference clears the board, each of its moves as an arrow from the pawn's cell
// to the cell it moves to, numbered in order. The cell size shrinks with the board so that the
// largest boards fit whole (about a thousand pixels a side); on cells too small for them the
// numbers are left out, on the smallest the grid lines too. O(n + m + pawns + pieces + moves)
// elements, plus the n * m replay board.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "judging/judge.hpp"
#include "judging/svg.hpp"
#include "tasks/pawns/check/pawns_answer.hpp"
#include "tasks/pawns/format.hpp"
#include "tasks/pawns/rules_of_play.hpp"

namespace pawns_draw {

inline constexpr const char* pawn_colour = "#1c64c8";
inline constexpr const char* piece_colour = "#c92a2a";
inline constexpr const char* move_colour = "#2b8a3e";
inline constexpr const char* board_colour = "#f6f1e7";
inline constexpr const char* grid_colour = "#c9bfa9";

// Side of a cell in pixels: about 1000 pixels for the longer side of the board, at most 40.
inline double cell_size(int n, int m) {
  return std::clamp(static_cast<double>(static_cast<int>(1000 / std::max(n, m))), 2.0, 40.0);
}

// The smallest of 1, 2, 5, 10, 20, 50, ... whose labels lie at least `gap` pixels apart.
inline int label_step(double cell, double gap) {
  for (int step = 1;; step *= 10)
    for (const int k : {1, 2, 5})
      if (step * k * cell >= gap || step * k >= 100'000'000) return step * k;
}

struct Move {
  int row, column, to_row, to_column;
};

// What the picture shows of the reference's answer: its verdict word as written, and for a
// positive one the legal moves from the start up to the first that is not one; `fault` says why
// the drawing stops early: a fault of form or that move.
struct Reference {
  std::string verdict;
  bool positive = false;
  std::vector<Move> moves;
  std::string fault;
};

inline Reference read_reference(const pawns::BoardInput& test, std::string_view answer) {
  Reference reference;
  const auto tokens = judge::split_tokens(answer);
  if (!tokens.empty()) reference.verdict = std::string(tokens.front().substr(0, 20));
  pawns::Answer read;
  try {
    judge::Reader in(answer, judge::Role::answer);
    read = pawns::read_answer(in, test);
  } catch (const judge::ReadFault& e) {
    reference.fault = std::string("the answer (") + e.what() + ")";
    return reference;
  }
  reference.positive = read.positive;
  reference.fault = read.illegal;
  const std::size_t legal = read.moves.size() - (read.illegal.empty() ? 0 : 1);
  for (std::size_t i = 0; i < legal; ++i) {
    const pawns::rules::Move& move = read.moves[i];
    const int row = static_cast<int>(move.row), column = static_cast<int>(move.column);
    const int to_column = column + (move.letter == 'R' ? 1 : move.letter == 'L' ? -1 : 0);
    reference.moves.push_back({row, column, row + 1, to_column});
  }
  return reference;
}

// The picture of a test in the given layout with the reference's answer; empty with `why` set
// when the test is not one in that layout.
inline std::optional<std::string> picture(std::string_view text, pawns::Layout layout,
                                          std::string_view answer, std::string& why) {
  const auto parsed = pawns::parse_test(text, layout, pawns::Reading::lax, why);
  if (!parsed) return std::nullopt;
  const pawns::BoardInput& test = *parsed;
  const Reference reference = read_reference(test, answer);
  const std::string& verdict = reference.verdict;
  const bool positive = reference.positive;
  const std::string& fault = reference.fault;
  const std::vector<Move>& moves = reference.moves;

  const double cell = cell_size(test.n, test.m);
  const bool numbered = cell >= 16, grid = cell >= 5;
  constexpr double left = 48, top = 64, bottom = 58, right = 16;
  const double board_width = cell * test.m, board_height = cell * test.n;
  const double width = std::max(left + board_width + right, 480.0);
  const double height = top + board_height + bottom;
  svg::Writer w(width, height);

  w.text(12, 22,
         "board " + std::to_string(test.n) + " rows x " + std::to_string(test.m) + " columns, " +
             std::to_string(test.pawn_columns.size()) + " pawns, " +
             std::to_string(test.pieces.size()) + " pieces; layout " + pawns::layout_name(layout),
         {{"font-size", "13"}, {"font-weight", "bold"}, {"fill", "#1b1b1b"}});
  std::string said = "reference: " + (verdict.empty() ? std::string("(no answer)") : verdict);
  if (positive) {
    said += ", " + std::to_string(moves.size()) + " moves";
    if (!moves.empty() && !numbered) said += " (arrows without numbers: the cells are small)";
  }
  if (!fault.empty()) said += "; drawing stops at " + fault;
  w.text(12, 42, said, {{"font-size", "12"}, {"fill", "#333333"}});

  // Cell (row, column) has its lower left corner at x(column - 1), y(row - 1).
  const auto x = [&](double column) { return left + column * cell; };
  const auto y = [&](double row) { return top + board_height - row * cell; };
  w.rect(
      left, top, board_width, board_height,
      {{"fill", board_colour}, {"stroke", "#8a7f6a"}, {"stroke-width", "1.5"}, {"class", "board"}});
  if (grid) {
    for (int c = 1; c < test.m; ++c)
      w.line(x(c), top, x(c), top + board_height, {{"stroke", grid_colour}, {"stroke-width", "1"}});
    for (int r = 1; r < test.n; ++r)
      w.line(left, y(r), left + board_width, y(r),
             {{"stroke", grid_colour}, {"stroke-width", "1"}});
  }
  const svg::Attributes label{{"font-size", "10"}, {"fill", "#555555"}};
  const int row_step = label_step(cell, 14), column_step = label_step(cell, 26);
  // Row and column 1 are always labelled, the multiples of the step when not too close to 1.
  const auto labelled = [&](int i, int step, double gap) {
    return i == 1 || (i % step == 0 && (i - 1) * cell >= gap);
  };
  for (int r = 1; r <= test.n; ++r)
    if (labelled(r, row_step, 14)) {
      svg::Attributes a = label;
      a.push_back({"text-anchor", "end"});
      w.text(left - 5, y(r - 0.5) + 3.5, std::to_string(r), a);
    }
  for (int c = 1; c <= test.m; ++c)
    if (labelled(c, column_step, 26)) {
      svg::Attributes a = label;
      a.push_back({"text-anchor", "middle"});
      w.text(x(c - 0.5), top + board_height + 13, std::to_string(c), a);
    }

  for (const int c : test.pawn_columns)
    w.circle(x(c - 0.5), y(0.5), cell * 0.36,
             {{"fill", pawn_colour}, {"class", "pawn"}, {"data-cell", "1 " + std::to_string(c)}});
  for (const auto& p : test.pieces)
    w.rect(x(p.column - 0.82), y(p.row - 0.18), cell * 0.64, cell * 0.64,
           {{"fill", piece_colour},
            {"class", "piece"},
            {"data-cell", std::to_string(p.row) + " " + std::to_string(p.column)}});

  const std::string stroke = svg::number(std::max(1.0, cell * 0.12));
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const Move& m = moves[i];
    const double x1 = x(m.column - 0.5), y1 = y(m.row - 0.5), x2 = x(m.to_column - 0.5),
                 y2 = y(m.to_row - 0.5);
    w.line(x1, y1, x2, y2,
           {{"stroke", move_colour},
            {"stroke-width", stroke},
            {"stroke-linecap", "round"},
            {"stroke-opacity", "0.85"},
            {"class", "move"}});
    // The arrow's head: a short stroke back from the end on each side.
    const double dx = (x2 - x1) / cell, dy = (y2 - y1) / cell, head = cell * 0.22;
    for (const double side : {-1.0, 1.0})
      w.line(x2, y2, x2 - head * (dx - side * dy * 0.6), y2 - head * (dy + side * dx * 0.6),
             {{"stroke", move_colour}, {"stroke-width", stroke}, {"stroke-linecap", "round"}});
    if (numbered)
      w.text((x1 + x2) / 2 + cell * 0.12, (y1 + y2) / 2 + 4, std::to_string(i + 1),
             {{"font-size", svg::number(std::min(12.0, cell * 0.4))},
              {"font-weight", "bold"},
              {"fill", move_colour},
              {"stroke", "#ffffff"},
              {"stroke-width", "3"},
              {"paint-order", "stroke"}});
  }

  // The legend.
  const double legend = height - 16;
  w.circle(18, legend - 4, 6, {{"fill", pawn_colour}});
  w.text(30, legend, "own pawn", {{"font-size", "12"}, {"fill", "#333333"}});
  w.rect(108, legend - 10, 12, 12, {{"fill", piece_colour}});
  w.text(126, legend, "opponent piece", {{"font-size", "12"}, {"fill", "#333333"}});
  w.line(232, legend - 4, 256, legend - 4, {{"stroke", move_colour}, {"stroke-width", "3"}});
  w.text(262, legend, numbered ? "move (numbered in order)" : "move",
         {{"font-size", "12"}, {"fill", "#333333"}});
  return w.str();
}

}  // namespace pawns_draw
