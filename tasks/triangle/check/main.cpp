// triangle_check INPUT OUTPUT ANSWER: exit 0 accepted, 1 wrong answer, 2 presentation error,
// 3 checker failure; the reason on standard output.
#include "tasks/triangle/check/triangle_check.hpp"

int main(int argc, char** argv) {
  const auto files = judge::read_checker_files(argc, argv, "triangle_check INPUT OUTPUT ANSWER");
  if (!files) return judge::checker_exit_code(judge::checker_failure);
  std::string reason;
  const auto verdict = triangle_check::check(files->output, files->answer, reason);
  return judge::report(verdict, reason);
}
