// A pawns test read strictly from either input layout (every token a decimal integer, the
// counts matching the numbers given, the task's guarantees kept) into the solvers' BoardInput,
// and the one writer of a test in either layout. Linear in the test. C++17.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "judging/text.hpp"
#include "tasks/pawns/board_input.hpp"

namespace pawns {

// three: "n m k" and the pieces, with a pawn in every column of row 1.
// four: "n m p k", the p pawn columns, then the pieces.
enum class Layout { three, four };

inline const char* layout_name(Layout layout) {
  return layout == Layout::three ? "three" : "four";
}

inline std::optional<Layout> layout_from_name(std::string_view name) {
  if (name == "three") return Layout::three;
  if (name == "four") return Layout::four;
  return std::nullopt;
}

// Bounds that keep every number of a test an int and the replay's board small.
inline constexpr std::int64_t max_side = 1'000'000, max_cells = 100'000'000, max_count = 10'000'000;

inline std::uint64_t cell_key(std::int64_t row, std::int64_t column) {
  return (static_cast<std::uint64_t>(row) << 32) ^ static_cast<std::uint64_t>(column);
}

// Reads a test and checks the task's guarantees (not the solvers' table limits): a board of at
// least one row and column (and at most the bounds above); distinct pawn columns inside it;
// distinct piece cells inside it and not on a pawn's cell. On failure returns std::nullopt and the
// first broken rule in `why`.
inline std::optional<BoardInput> parse_test(std::string_view text, Layout layout,
                                            std::string& why) {
  const auto values = judge::parse_integers(text, why);
  if (!values) return std::nullopt;
  const std::size_t header = layout == Layout::three ? 3 : 4;
  if (values->size() < header) {
    why = "expected a header of " + std::to_string(header) + " numbers, found " +
          std::to_string(values->size()) + " numbers";
    return std::nullopt;
  }
  const auto& v = *values;
  BoardInput test;
  const std::int64_t p = layout == Layout::three ? 0 : v[2];
  const std::int64_t k = v[header - 1];
  // The replay keeps the whole board, so it stays below 10^8 cells.
  if (v[0] < 1 || v[1] < 1 || v[0] > max_side || v[1] > max_side || v[0] * v[1] > max_cells) {
    why = "board " + std::to_string(v[0]) + " by " + std::to_string(v[1]) +
          " is not 1 to 10^6 on each side and at most 10^8 cells";
    return std::nullopt;
  }
  test.n = static_cast<int>(v[0]);
  test.m = static_cast<int>(v[1]);
  if (p < 0 || k < 0 || p > max_count || k > max_count) {
    why = "counts p = " + std::to_string(p) + ", k = " + std::to_string(k) +
          " are not between 0 and 10^7";
    return std::nullopt;
  }
  const auto expected = header + static_cast<std::size_t>(p + 2 * k);
  if (v.size() != expected) {
    why = "expected " + std::to_string(expected) + " numbers for these counts, found " +
          std::to_string(v.size());
    return std::nullopt;
  }
  std::unordered_set<std::uint64_t> taken;
  if (layout == Layout::three)
    for (int c = 1; c <= test.m; ++c) test.pawn_columns.push_back(c);
  for (std::int64_t i = 0; i < p; ++i) {
    const std::int64_t c = v[static_cast<std::size_t>(4 + i)];
    if (c < 1 || c > test.m) {
      why = "pawn column " + std::to_string(c) + " is outside 1.." + std::to_string(test.m);
      return std::nullopt;
    }
    test.pawn_columns.push_back(static_cast<int>(c));
  }
  for (const int c : test.pawn_columns)
    if (!taken.insert(cell_key(1, c)).second) {
      why = "two pawns in column " + std::to_string(c);
      return std::nullopt;
    }
  for (std::int64_t i = 0; i < k; ++i) {
    const auto at = header + static_cast<std::size_t>(p + 2 * i);
    const std::int64_t row = v[at], column = v[at + 1];
    const std::string name = "piece " + std::to_string(i + 1) + " at (" + std::to_string(row) +
                             ", " + std::to_string(column) + ")";
    if (row < 1 || row > test.n || column < 1 || column > test.m) {
      why = name + " is outside the board";
      return std::nullopt;
    }
    if (!taken.insert(cell_key(row, column)).second) {
      why = name + (row == 1 && layout == Layout::three ? " is in row 1, which holds the pawns"
                                                        : " is on an occupied cell");
      return std::nullopt;
    }
    test.pieces.push_back(Cell{static_cast<int>(row), static_cast<int>(column)});
  }
  return test;
}

// Whether the numbers of a text parse in a layout: every token a decimal integer, the header
// complete with counts of 0 or more, and exactly as many numbers as the counts call for,
// whether or not the test is valid there.
inline bool numbers_fit(std::string_view text, Layout layout) {
  std::string why;
  const auto values = judge::parse_integers(text, why);
  const std::size_t header = layout == Layout::three ? 3 : 4;
  if (!values || values->size() < header) return false;
  const std::int64_t p = layout == Layout::three ? 0 : (*values)[2], k = (*values)[header - 1];
  const auto size = static_cast<std::int64_t>(values->size());
  // Both counts below the number of values, so the sum cannot overflow.
  return p >= 0 && k >= 0 && p < size && k < size &&
         static_cast<std::int64_t>(header) + p + 2 * k == size;
}

// The layouts whose numbers a text fits. Only a text that fits exactly one of them can be
// judged without being told its layout.
enum class Fit { neither, three, four, both };

inline Fit layouts_that_fit(std::string_view text) {
  const bool three = numbers_fit(text, Layout::three), four = numbers_fit(text, Layout::four);
  if (three && four) return Fit::both;
  if (three) return Fit::three;
  return four ? Fit::four : Fit::neither;
}

// True when a pawn stands in every column, so the test can be written in the three-number form.
inline bool fills_first_row(const BoardInput& test) {
  if (test.m < 1 ||
      static_cast<std::int64_t>(test.pawn_columns.size()) != static_cast<std::int64_t>(test.m))
    return false;
  std::vector<bool> seen(static_cast<std::size_t>(test.m) + 1, false);
  for (const int c : test.pawn_columns) {
    if (c < 1 || c > test.m || seen[static_cast<std::size_t>(c)]) return false;
    seen[static_cast<std::size_t>(c)] = true;
  }
  return true;
}

// The test as text in a layout; the three-number form needs fills_first_row.
inline std::string write_test(const BoardInput& test, Layout layout) {
  std::string out = std::to_string(test.n) + ' ' + std::to_string(test.m) + ' ';
  if (layout == Layout::four) {
    out +=
        std::to_string(test.pawn_columns.size()) + ' ' + std::to_string(test.pieces.size()) + '\n';
    for (std::size_t i = 0; i < test.pawn_columns.size(); ++i)
      out +=
          std::to_string(test.pawn_columns[i]) + (i + 1 == test.pawn_columns.size() ? "\n" : " ");
  } else {
    out += std::to_string(test.pieces.size()) + '\n';
  }
  for (const auto& piece : test.pieces)
    out += std::to_string(piece.row) + ' ' + std::to_string(piece.column) + '\n';
  return out;
}

}  // namespace pawns
