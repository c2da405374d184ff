// A pawns answer: whether the board was cleared and by which moves, each move the moving pawn's
// cell before the move and its letter (F forward, R capture to the right, L capture to the left),
// and its writer. Writing is O(size of the answer): one buffer, filled with std::to_chars.
#pragma once

#include <charconv>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pawns {

struct Move {
  int row = 0;
  int column = 0;
  char letter = 'F';
  friend bool operator==(const Move& a, const Move& b) {
    return a.row == b.row && a.column == b.column && a.letter == b.letter;
  }
  friend bool operator!=(const Move& a, const Move& b) { return !(a == b); }
};

struct BoardAnswer {
  bool cleared = false;
  std::vector<Move> moves;  // empty when not cleared
};

namespace detail {
inline void append_number(std::string& text, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}
}  // namespace detail

// "<verdict>\n<number of moves>\n" and then "row column letter\n" for every move, in order.
inline void write_positive_answer(std::ostream& out, std::string_view verdict,
                                  const std::vector<Move>& moves) {
  std::string text;
  text.reserve(verdict.size() + 16 + moves.size() * 12);
  text.append(verdict);
  text.push_back('\n');
  detail::append_number(text, static_cast<long long>(moves.size()));
  text.push_back('\n');
  for (const Move& move : moves) {
    detail::append_number(text, move.row);
    text.push_back(' ');
    detail::append_number(text, move.column);
    text.push_back(' ');
    text.push_back(move.letter);
    text.push_back('\n');
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The positive answer, or the negative verdict exactly as given (with its line end, if any).
inline void write_answer(std::ostream& out, const BoardAnswer& answer, std::string_view yes,
                         std::string_view no) {
  if (answer.cleared)
    write_positive_answer(out, yes, answer.moves);
  else
    out.write(no.data(), static_cast<std::streamsize>(no.size()));
}

}  // namespace pawns
