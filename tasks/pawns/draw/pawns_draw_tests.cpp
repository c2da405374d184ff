// The pawns pictures: the marks on the cells of the test in either layout, the reference's moves
// numbered on a board it clears, and the largest boards drawn whole.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tasks/pawns/draw/pawns_picture.hpp"
#include "tests/support/svg_reading.hpp"

namespace {

svg_reading::Document draw(const std::string& test, pawns::Layout layout,
                           const std::string& answer) {
  std::string why;
  const auto picture = pawns_draw::picture(test, layout, answer, why);
  EXPECT_TRUE(picture) << why;
  auto d = svg_reading::read(picture.value_or(""));
  EXPECT_EQ(d.error, "");
  return d;
}

std::set<std::string> cells(const svg_reading::Document& d, const std::string& kind) {
  std::set<std::string> found;
  for (const auto& e : d.with_class(kind)) found.insert(e.at("data-cell"));
  return found;
}

std::vector<std::string> texts(const svg_reading::Document& d) {
  std::vector<std::string> found;
  for (const auto& e : d.elements)
    if (e.name == "text") found.push_back(e.text);
  return found;
}

bool has_text(const svg_reading::Document& d, const std::string& text) {
  for (const auto& t : texts(d))
    if (t.find(text) != std::string::npos) return true;
  return false;
}

TEST(PawnsPicture, MarksPawnsAndPiecesOnTheirCellsAndNumbersTheMoves) {
  // Pawns on row 1 columns 1 and 2; pieces at (2, 1) and (4, 2). The moves: the pawn of
  // column 2 takes (2, 1), walks to (3, 1) and takes (4, 2).
  const auto d = draw("4 2 2\n2 1\n4 2\n", pawns::Layout::three, "Yes\n3\n1 2 L\n2 1 F\n3 1 R\n");
  EXPECT_EQ(cells(d, "pawn"), (std::set<std::string>{"1 1", "1 2"}));
  EXPECT_EQ(cells(d, "piece"), (std::set<std::string>{"2 1", "4 2"}));
  EXPECT_TRUE(has_text(d, "layout three"));
  // Row 1 is drawn at the bottom: the pawns lie below the pieces.
  EXPECT_GT(d.with_class("pawn")[0].number("cy"), d.with_class("piece")[0].number("y"));
  const auto moves = d.with_class("move");
  ASSERT_EQ(moves.size(), 3u);
  // Move 2 goes straight up column 1 from row 2 to row 3.
  EXPECT_EQ(moves[1].at("x1"), moves[1].at("x2"));
  EXPECT_GT(moves[1].number("y1"), moves[1].number("y2"));
  for (const char* number : {"1", "2", "3"}) EXPECT_TRUE(has_text(d, number)) << number;
}

TEST(PawnsPicture, ReadsTheFourNumberLayoutAndDrawsNoMovesForANegativeAnswer) {
  const auto d = draw("3 3 3 1\n3 1 2\n2 2\n", pawns::Layout::four, "No\n");
  EXPECT_EQ(cells(d, "pawn"), (std::set<std::string>{"1 3", "1 1", "1 2"}));
  EXPECT_EQ(cells(d, "piece"), (std::set<std::string>{"2 2"}));
  EXPECT_TRUE(d.with_class("move").empty());
  EXPECT_TRUE(has_text(d, "layout four"));
}

TEST(PawnsPicture, StopsAtAnIllegalMoveAndSaysSo) {
  const auto d = draw("4 2 2\n2 1\n4 2\n", pawns::Layout::three, "Yes\n2\n1 2 L\n1 1 R\n");
  EXPECT_EQ(d.with_class("move").size(), 1u);
  EXPECT_TRUE(has_text(d, "drawing stops at move 2"));
}

TEST(PawnsPicture, TheLargestBoardsAreDrawnWhole) {
  for (const int side : {3, 108}) {
    // A piece in each corner of the board but row 1.
    const std::string s = std::to_string(side);
    const std::string test = s + " " + s + " 3\n2 1\n" + s + " 1\n" + s + " " + s + "\n";
    const auto d = draw(test, pawns::Layout::three, "No\n");
    const double width = d.elements[0].number("width"), height = d.elements[0].number("height");
    EXPECT_LE(std::max(width, height), 1200) << side;
    ASSERT_EQ(d.with_class("pawn").size(), static_cast<std::size_t>(side));
    ASSERT_EQ(d.with_class("piece").size(), 3u);
    for (const auto& piece : d.with_class("piece")) {
      EXPECT_GE(piece.number("x"), 0);
      EXPECT_LE(piece.number("x") + piece.number("width"), width);
      EXPECT_GE(piece.number("y"), 0);
      EXPECT_LE(piece.number("y") + piece.number("height"), height);
    }
    const auto board = d.with_class("board");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_LE(board[0].number("x") + board[0].number("width"), width);
    EXPECT_LE(board[0].number("y") + board[0].number("height"), height);
  }
}

TEST(PawnsPicture, RefusesATestNotInTheNamedLayout) {
  std::string why;
  EXPECT_FALSE(pawns_draw::picture("4 2 2\n2 1\n4 2\n", pawns::Layout::four, "No\n", why));
  EXPECT_NE(why, "");
}

}  // namespace
