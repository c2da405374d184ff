// triangle_check INPUT OUTPUT ANSWER: exit 0 accepted, 1 wrong answer, 2 presentation error,
// 3 checker failure; the reason on standard output.
#include "judging/checker.hpp"
#include "tasks/triangle/check/triangle_check.hpp"

int main(int argc, char** argv) {
  return judge::checker_main(argc, argv, "triangle_check INPUT OUTPUT ANSWER",
                             [](const judge::CheckerFiles& files) {
                               return triangle_check::check(files.output, files.answer);
                             });
}
