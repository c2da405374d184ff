// Checker of the pawns task: reads the program's answer line by line, replays its moves under
// the rules of play and accepts any legal sequence that clears the board when the reference
// says the board can be cleared. Both verdict spellings ("Yes"/"YES", "No"/"NO") are accepted.
// The replay is the rules referee the pawns tests use. Linear in the answer and the board.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "tasks/pawns/check/pawns_board.hpp"
#include "tasks/pawns/rules_of_play.hpp"
#include "judging/judge.hpp"

namespace pawns_check {

// +1 positive, -1 negative, 0 not a verdict word.
inline int verdict_word(std::string_view word) {
  if (word == "Yes" || word == "YES") return 1;
  if (word == "No" || word == "NO") return -1;
  return 0;
}

// One move of an answer: the pawn's cell before the move and the letter F, R or L.
struct Move {
  std::int64_t row, column;
  char letter;
};

// A move line: row, blank, column, blank, letter, nothing else.
inline std::optional<Move> parse_move(std::string_view line) {
  const auto first = line.find(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = line.find(' ', first + 1);
  if (second == std::string_view::npos || second + 2 != line.size()) return std::nullopt;
  const auto row = judge::parse_decimal(line.substr(0, first));
  const auto column = judge::parse_decimal(line.substr(first + 1, second - first - 1));
  const char letter = line[second + 1];
  if (!row || !column || (letter != 'F' && letter != 'R' && letter != 'L')) return std::nullopt;
  return Move{*row, *column, letter};
}

inline judge::Verdict check(const pawns::BoardInput& test, std::string_view output, std::string_view answer,
                            std::string& reason) {
  const auto expected_lines = judge::split_lines(answer);
  const int expected = expected_lines.lines.empty() ? 0 : verdict_word(expected_lines.lines.front());
  if (expected == 0) {
    reason = "the reference answer does not start with a verdict word";
    return judge::checker_failure;
  }

  const auto got = judge::split_lines(output);
  if (got.lines.empty()) {
    reason = "empty output";
    return judge::presentation_error;
  }
  if (got.stray_carriage_return) {
    reason = "a carriage return that does not end a line";
    return judge::presentation_error;
  }
  const auto& lines = got.lines;
  const int verdict = verdict_word(lines.front());
  if (verdict == 0) {
    reason = "the first line '" + lines.front().substr(0, 20) + "' is not Yes, YES, No or NO";
    return judge::presentation_error;
  }
  if (verdict < 0) {
    if (lines.size() > 1) {
      reason = "text after the negative verdict";
      return judge::presentation_error;
    }
    if (expected > 0) {
      reason = "the board can be cleared, the answer says it cannot";
      return judge::wrong_answer;
    }
    reason = "the board cannot be cleared";
    return judge::accepted;
  }

  if (lines.size() < 2) {
    reason = "no move count after the positive verdict";
    return judge::presentation_error;
  }
  const auto count = judge::parse_decimal(lines[1]);
  if (!count || *count < 0) {
    reason = "the move count '" + lines[1].substr(0, 20) + "' is not a number of 0 or more";
    return judge::presentation_error;
  }
  const auto moves_listed = static_cast<std::int64_t>(lines.size() - 2);
  auto board = pawns::rules::start_position(test);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string number = "move " + std::to_string(i - 1);
    const auto move = parse_move(lines[i]);
    if (!move) {
      reason = number + ": '" + lines[i].substr(0, 30) + "' is not 'row column letter'";
      return judge::presentation_error;
    }
    const bool on_board = move->row >= 1 && move->row <= test.n && move->column >= 1 && move->column <= test.m;
    const std::string why = on_board ? pawns::rules::apply_move(board, static_cast<int>(move->row), static_cast<int>(move->column), move->letter)
                                     : lines[i] + ": no own pawn there";
    if (!why.empty()) {
      reason = number + " " + why;
      return judge::wrong_answer;
    }
  }
  if (moves_listed != *count) {
    reason = "the move count says " + std::to_string(*count) + ", but " + std::to_string(moves_listed) + " moves follow";
    return judge::wrong_answer;
  }
  if (!board.clear()) {
    const auto left = std::count(board.squares.begin(), board.squares.end(), static_cast<char>(pawns::rules::Square::piece));
    reason = "the board is not cleared: " + std::to_string(left) + " opponent pieces are left";
    return judge::wrong_answer;
  }
  if (expected < 0) {
    reason = "the moves clear the board, but the reference says it cannot be cleared";
    return judge::checker_failure;
  }
  reason = "the board is cleared in " + std::to_string(moves_listed) + " moves";
  return judge::accepted;
}

}  // namespace pawns_check
