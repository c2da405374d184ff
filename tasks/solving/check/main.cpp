// solving_check INPUT OUTPUT ANSWER: exit 0 accepted, 1 wrong answer, 3 checker failure; the
// reason on standard output.
#include "tasks/solving/check/solving_check.hpp"

int main(int argc, char** argv) {
  return judge::checker_main(argc, argv, "solving_check INPUT OUTPUT ANSWER", solving_check::rules,
                             solving_check::check);
}
