// dictionary_check INPUT OUTPUT ANSWER: every line of the output must equal the reference's
// line, byte for byte; the line ends may be LF or CR LF and the last one may be missing. Exit 0
// accepted, 1 wrong answer naming the first line that differs, 3 checker failure; the reason
// on standard output.
#include "judging/checker.hpp"

int main(int argc, char** argv) {
  return judge::lines_checker_main(argc, argv, "dictionary_check");
}
