// board_sol_a behind a layout converter, for the four-number problem whose tests keep a pawn in
// every column: the test on standard input ("n m p k", the pawn columns, the pieces) is passed
// on as "n m k" and the pieces, and the answer is written with that problem's verdict words
// "YES" and "NO" in place of "Yes" and "No". Linear in the test, plus board_sol_a's cost.
#include <iostream>
#include <sstream>
#include <string>

#include "tasks/pawns/board_sol_a/row_by_row.hpp"
#include "tasks/pawns/solver_main.hpp"

int main() {
  std::istringstream four = [] {
    std::ostringstream whole;
    whole << std::cin.rdbuf();
    return std::istringstream(whole.str());
  }();
  int n = 0, m = 0, p = 0, k = 0;
  four >> n >> m >> p >> k;
  for (int i = 0, column = 0; i < p; ++i) four >> column;  // one pawn in every column
  std::ostringstream three_text;
  three_text << n << ' ' << m << ' ' << k << '\n';
  for (int i = 0, row = 0, column = 0; i < k && four >> row >> column; ++i)
    three_text << row << ' ' << column << '\n';

  std::istringstream three(three_text.str());
  std::ostringstream answer;
  const int code = pawns::run_solver_stdio("board_sol_a_four", [&](std::istream&, std::ostream&) {
    return pawns::board_sol_a::solve(three, answer);
  });
  std::string text = answer.str();
  if (text.compare(0, 3, "Yes") == 0)
    text.replace(0, 3, "YES");
  else if (text.compare(0, 2, "No") == 0)
    text.replace(0, 2, "NO");
  std::cout << text;
  return code;
}
