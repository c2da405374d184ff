// A pawns test: its two input layouts, the task's bounds, the one reading of a test (strict, as
// the statement writes it, or lax, as the solvers read it) and the one writer. Every program
// that reads or writes a test (validator, converter, checker, drawing program, generators,
// exported validators) goes through here. Linear in the test plus n * m. C++17.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "judging/reader.hpp"
#include "judging/text.hpp"
#include "tasks/pawns/board_input.hpp"

namespace pawns {

// three: "n m k" and the pieces, with a pawn in every column of row 1.
// four: "n m p k", the p pawn columns in any order, then the pieces.
enum class Layout { three, four };

inline const char* layout_name(Layout layout) {
  return layout == Layout::three ? "three" : "four";
}

inline std::optional<Layout> layout_from_name(std::string_view name) {
  if (name == "three") return Layout::three;
  if (name == "four") return Layout::four;
  return std::nullopt;
}

// The task's bounds, which every solver's tables hold: the 110 by 110 boards used from 1, and
// the reference's table of 1200 pieces and pawns.
inline constexpr std::int64_t max_side = 108;     // n and m
inline constexpr std::int64_t max_points = 1200;  // k + m

// strict: the statement's form, single blanks between the numbers of a line, the line ends the
// reader takes (LF for judges), the last line ended, canonical decimals. lax: the numbers as the
// solvers read them, any white space between them and around them, an optional sign and leading
// zeros. Both hold the test to the same rules and bounds.
enum class Reading { strict, lax };

namespace detail {

// The fields of a test in one reading.
class Fields {
 public:
  Fields(judge::Reader& in, Reading reading) : in_(in), lax_(reading == Reading::lax) {}

  std::int64_t number(std::int64_t low, std::int64_t high, const std::string& name) {
    if (!lax_) return in_.integer(low, high, name);
    const std::string token(in_.token(name, 40));
    const auto value = judge::parse_decimal(token);
    if (!value)
      in_.fault("line " + std::to_string(in_.line()) + ": " + name + " " + judge::shown(token, 20) +
                " is not a decimal integer");
    in_.check({name, low, high}, *value);
    return *value;
  }
  void blank() {
    if (!lax_) in_.blank();
  }
  void line_end() {
    if (!lax_) in_.line_end();
  }
  void end() {
    if (lax_)
      in_.only_whitespace_left();
    else
      in_.end();
  }

 private:
  judge::Reader& in_;
  bool lax_;
};

}  // namespace detail

// Reads a test of the layout and holds it to the task's rules: 1 <= n, m <= 108; in the
// four-number layout p = m and the pawns stand in distinct columns; 0 <= k and k + m <= 1200;
// every piece in rows 2..n and columns 1..m, no two on one cell; nothing after the last piece.
// The first broken rule throws judge::ReadFault. The reader records the bounds under the
// statement's names: n, m, p, k, k + m, pawn column, r and c (a piece's row and column).
inline BoardInput read_test(judge::Reader& in, Layout layout, Reading reading = Reading::strict) {
  detail::Fields f(in, reading);
  BoardInput test;
  test.n = static_cast<int>(f.number(1, max_side, "n"));
  f.blank();
  test.m = static_cast<int>(f.number(1, max_side, "m"));
  f.blank();
  if (layout == Layout::four) {
    f.number(test.m, test.m, "p");
    f.blank();
  }
  const auto k = static_cast<int>(f.number(0, max_points - test.m, "k"));
  in.check({"k + m", 1, max_points}, k + test.m);
  f.line_end();
  // Row by row from row 1, one flag per cell: whether a pawn or a piece stands there.
  std::vector<bool> taken(static_cast<std::size_t>(test.n) * static_cast<std::size_t>(test.m));
  const auto take = [&](int row, int column) {
    const std::size_t cell = static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(test.m) +
                             static_cast<std::size_t>(column - 1);
    const bool was = taken[cell];
    taken[cell] = true;
    return !was;
  };
  if (layout == Layout::four) {
    for (int i = 0; i < test.m; ++i) {
      if (i > 0) f.blank();
      const auto column = static_cast<int>(f.number(1, test.m, "pawn column"));
      if (!take(1, column))
        in.fault("line " + std::to_string(in.line()) + ": two pawns in column " +
                 std::to_string(column));
      test.pawn_columns.push_back(column);
    }
    f.line_end();
  } else {
    for (int column = 1; column <= test.m; ++column) test.pawn_columns.push_back(column);
  }
  // The cells of the pieces are bounds of the test even where it has no piece.
  in.bounds().declare({"r", 2, test.n});
  in.bounds().declare({"c", 1, test.m});
  for (int i = 0; i < k; ++i) {
    const auto row = static_cast<int>(f.number(2, test.n, "r"));
    f.blank();
    const auto column = static_cast<int>(f.number(1, test.m, "c"));
    if (!take(row, column))
      in.fault("line " + std::to_string(in.line()) + ": piece " + std::to_string(i + 1) +
               " stands on (" + std::to_string(row) + ", " + std::to_string(column) +
               "), which holds a piece already");
    f.line_end();
    test.pieces.push_back(Cell{row, column});
  }
  f.end();
  return test;
}

// The test of a whole text, or std::nullopt with the first broken rule in `why`.
inline std::optional<BoardInput> parse_test(std::string_view text, Layout layout, Reading reading,
                                            std::string& why) {
  judge::Reader in(text, judge::Role::input, judge::LineEnds::lf_or_crlf);
  try {
    return read_test(in, layout, reading);
  } catch (const judge::ReadFault& fault) {
    why = fault.what();
    return std::nullopt;
  }
}

// Whether the numbers of a text fit a layout: every token a decimal integer, the header complete
// with counts of 0 or more, and exactly as many numbers as the counts call for, whether or not
// the test keeps the task's rules.
inline bool numbers_fit(std::string_view text, Layout layout) {
  const std::vector<std::string_view> tokens = judge::split_tokens(text);
  const std::size_t header = layout == Layout::three ? 3 : 4;
  std::vector<std::int64_t> counts;
  for (const auto token : tokens) {
    const auto value = judge::parse_decimal(token);
    if (!value) return false;
    if (counts.size() < header) counts.push_back(*value);
  }
  if (counts.size() < header) return false;
  const std::int64_t p = layout == Layout::three ? 0 : counts[2], k = counts[header - 1];
  const auto size = static_cast<std::int64_t>(tokens.size());
  // Both counts below the number of tokens, so the sum cannot overflow.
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

// The test as text in a layout, in the statement's form. The three-number form lists no pawns,
// so it is the test only when a pawn stands in every column.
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
