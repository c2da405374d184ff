// dictionary_check INPUT OUTPUT ANSWER: exit 0 accepted, 1 wrong answer naming the first line
// that differs, 3 checker failure; the reason on standard output.
#include "tasks/dictionary/check/dictionary_check.hpp"

int main(int argc, char** argv) {
  return judge::checker_main(argc, argv, "dictionary_check INPUT OUTPUT ANSWER",
                             dictionary_check::rules, dictionary_check::check);
}
