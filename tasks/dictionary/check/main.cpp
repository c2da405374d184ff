// dictionary_check INPUT OUTPUT ANSWER: the task fixes its answer to the byte, so the output must equal
// the reference answer. Exit 0 accepted, 1 wrong answer, 2 presentation error (only the line
// ends differ), 3 checker failure; the reason on standard output.
#include "judging/judge.hpp"

int main(int argc, char** argv) { return judge::exact_checker_main(argc, argv, "dictionary_check"); }
