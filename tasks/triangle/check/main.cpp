// triangle_check INPUT OUTPUT ANSWER: exit 0 accepted, 1 wrong answer, 3 checker failure; the
// reason on standard output.
#include "tasks/triangle/check/triangle_check.hpp"

int main(int argc, char** argv) {
  return judge::checker_main(argc, argv, "triangle_check INPUT OUTPUT ANSWER",
                             triangle_check::rules, triangle_check::check);
}
