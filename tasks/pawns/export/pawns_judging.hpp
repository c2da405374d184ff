// The judge's side of the exported pawns problems, one for each input layout: the strict input
// validator and the output validator, which replays the moves of a positive answer. The layout
// and the verdict words are fixed by each problem's main, never guessed. Standard C++17 only.
// Validating is linear in the test; judging is linear in the answer plus n * m for the board.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "judging/judge_interface.hpp"

namespace pawns_judging {

enum class Layout { three, four };  // "n m k" and the pieces, or "n m p k", the pawns, the pieces

// The task's bounds: every solver's tables hold such a board.
inline constexpr std::int64_t max_side = 108, max_points = 1200;  // n, m; k + m

struct Test {
  int n = 0, m = 0;
  std::vector<int> pawn_columns;            // input order
  std::vector<std::pair<int, int>> pieces;  // (row, column), input order
};

// Reads a test of the layout, checking every rule of the statement; throws FormatError.
inline Test read_test(judge_interface::StrictReader& in, Layout layout) {
  Test t;
  t.n = static_cast<int>(in.integer(1, max_side, "n"));
  in.space();
  t.m = static_cast<int>(in.integer(1, max_side, "m"));
  in.space();
  if (layout == Layout::four) {
    in.integer(t.m, t.m, "p (one pawn in every column)");
    in.space();
  }
  const auto k = static_cast<int>(in.integer(0, max_points - t.m, "k (k + m is at most 1200)"));
  in.line_end();
  std::vector<char> taken(static_cast<std::size_t>(t.n + 1) * static_cast<std::size_t>(t.m + 1), 0);
  const auto cell = [&](int row, int column) -> char& {
    return taken[static_cast<std::size_t>(row) * static_cast<std::size_t>(t.m + 1) +
                 static_cast<std::size_t>(column)];
  };
  if (layout == Layout::four) {
    for (int i = 0; i < t.m; ++i) {
      if (i > 0) in.space();
      const int c =
          static_cast<int>(in.integer(1, t.m, "the column of pawn " + std::to_string(i + 1)));
      if (cell(1, c)) in.fail("two pawns in column " + std::to_string(c));
      cell(1, c) = 1;
      t.pawn_columns.push_back(c);
    }
    in.line_end();
  } else {
    for (int c = 1; c <= t.m; ++c) t.pawn_columns.push_back(c);
  }
  for (int i = 0; i < k; ++i) {
    const std::string piece = "piece " + std::to_string(i + 1);
    const int row = static_cast<int>(in.integer(2, t.n, "the row of " + piece));
    in.space();
    const int column = static_cast<int>(in.integer(1, t.m, "the column of " + piece));
    in.line_end();
    if (cell(row, column)) in.fail(piece + " stands on the cell of an earlier piece");
    cell(row, column) = 1;
    t.pieces.emplace_back(row, column);
  }
  return t;
}

inline int validate_input(Layout layout) {
  return judge_interface::validate_input(
      [layout](judge_interface::StrictReader& in) { read_test(in, layout); });
}

// A decimal number of at most nine digits without sign or leading zero, or -1.
inline std::int64_t plain_number(const std::string& text) {
  if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1)) return -1;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// `output_validator input answer feedback_dir < output` for the layout, with the statement's
// verdict words, spelled exactly.
inline int judge_output(int argc, char** argv, Layout layout, const std::string& yes,
                        const std::string& no) {
  const judge_interface::OutputJudging judging(argc, argv);
  Test test;
  try {
    judge_interface::StrictReader reader(judging.input);
    test = read_test(reader, layout);
  } catch (const judge_interface::FormatError& error) {
    judging.judge_error("the input is not a valid test: " + error.what);
  }
  const auto answer = judge_interface::lines_of(judging.answer);
  if (answer.empty() || (answer[0] != yes && answer[0] != no))
    judging.judge_error("the answer file does not start with " + yes + " or " + no);
  const bool clearable = answer[0] == yes;

  const auto lines = judge_interface::lines_of(judging.output);
  if (lines.empty()) return judging.reject("empty output");
  if (lines[0] != yes && lines[0] != no)
    return judging.reject("the first line " + judge_interface::shown(lines[0]) + " is neither " +
                          yes + " nor " + no);
  if (lines[0] == no) {
    if (lines.size() > 1) return judging.reject("text after " + no);
    if (clearable) return judging.reject("the board can be cleared, the output says " + no);
    return judging.accept("the board cannot be cleared");
  }
  if (lines.size() < 2) return judging.reject("no move count after " + yes);
  const std::int64_t count = plain_number(lines[1]);
  if (count < 0)
    return judging.reject("the move count " + judge_interface::shown(lines[1]) +
                          " is not a number");
  if (count != static_cast<std::int64_t>(lines.size()) - 2)
    return judging.reject("the move count says " + std::to_string(count) + ", but " +
                          std::to_string(lines.size() - 2) + " lines follow");

  // The board: 0 empty, 1 own pawn, 2 opponent piece; rows 1..n, columns 1..m.
  const int n = test.n, m = test.m;
  std::vector<char> board(static_cast<std::size_t>(n + 2) * static_cast<std::size_t>(m + 2), 0);
  const auto at = [&](int row, int column) -> char& {
    return board[static_cast<std::size_t>(row) * static_cast<std::size_t>(m + 2) +
                 static_cast<std::size_t>(column)];
  };
  for (const int c : test.pawn_columns) at(1, c) = 1;
  std::size_t pieces_left = test.pieces.size();
  for (const auto& piece : test.pieces) at(piece.first, piece.second) = 2;

  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string move = "move " + std::to_string(i - 1) + " " + judge_interface::shown(line);
    const std::size_t blank1 = line.find(' '),
                      blank2 = blank1 == std::string::npos ? blank1 : line.find(' ', blank1 + 1);
    if (blank2 == std::string::npos || blank2 + 2 != line.size())
      return judging.reject(move + " is not \"row column letter\"");
    const std::int64_t row = plain_number(line.substr(0, blank1));
    const std::int64_t column = plain_number(line.substr(blank1 + 1, blank2 - blank1 - 1));
    const char letter = line[blank2 + 1];
    if (row < 0 || column < 0 || (letter != 'F' && letter != 'R' && letter != 'L'))
      return judging.reject(move + " is not \"row column letter\"");
    if (row < 1 || row > n || column < 1 || column > m ||
        at(static_cast<int>(row), static_cast<int>(column)) != 1)
      return judging.reject(move + ": no own pawn stands there");
    const int r = static_cast<int>(row), c = static_cast<int>(column);
    const int target = letter == 'F' ? c : letter == 'R' ? c + 1 : c - 1;
    if (r == n) return judging.reject(move + ": the pawn stands in the last row");
    char& to = at(r + 1, target);  // columns 0 and m + 1 stay empty
    if (letter == 'F' && to != 0) return judging.reject(move + ": the cell ahead is not empty");
    if (letter != 'F' && to != 2) return judging.reject(move + ": no opponent piece to take there");
    if (letter != 'F') --pieces_left;
    to = 1;
    at(r, c) = 0;
  }
  if (pieces_left > 0)
    return judging.reject("the moves leave " + std::to_string(pieces_left) +
                          " opponent pieces on the board");
  if (!clearable) judging.judge_error("the moves clear the board, but the answer file says " + no);
  return judging.accept("the board is cleared in " + std::to_string(count) + " moves");
}

}  // namespace pawns_judging
