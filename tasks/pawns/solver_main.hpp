// The main flow every pawns solver shares: attach pawns.in and pawns.out (or standard input and
// output), run the solver's logic over the two streams, and turn an input beyond the solver's
// tables into a one-line message on standard error and exit code 1 with an empty answer.
// Cost: O(1) of its own.
#pragma once

#include <fstream>
#include <iostream>

#include "tasks/pawns/board_input.hpp"

namespace pawns {

// solve(std::istream&, std::ostream&) returns the exit code. The opens are not checked: a
// missing pawns.in reads as all zeros, as the task's programs have always done.
template <class Solve>
int run_solver(const char* program, Solve solve) {
  std::ifstream in("pawns.in");
  std::ofstream out("pawns.out");
  try {
    return solve(in, out);
  } catch (const InputError& error) {
    // The solvers read everything before they write, but truncate again so that no part
    // of an answer can survive the error whatever a solver has written.
    out.close();
    out.open("pawns.out", std::ios::trunc);
    std::cerr << program << ": " << error.what() << '\n';
    return 1;
  }
}

// The same flow on standard input and output, the form a judge runs. The solvers read the whole
// test before they write, so an input beyond the tables leaves standard output empty.
template <class Solve>
int run_solver_stdio(const char* program, Solve solve) {
  try {
    return solve(std::cin, std::cout);
  } catch (const InputError& error) {
    std::cerr << program << ": " << error.what() << '\n';
    return 1;
  }
}

}  // namespace pawns
