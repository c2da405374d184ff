// solving_check INPUT OUTPUT ANSWER: the answer is one number, so the output's tokens must be
// the reference's, whatever the whitespace and line ends around them. Exit 0 accepted, 1 wrong
// answer, 3 checker failure; the reason on standard output.
#include "judging/checker.hpp"

int main(int argc, char** argv) {
  return judge::tokens_checker_main(argc, argv, "solving_check");
}
