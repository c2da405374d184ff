// Output validator of the exported pawns problem in the three-number layout, verdicts "Yes" and
// "No" spelled exactly. Exit 42 accepted, 43 wrong answer, the reason in judgemessage.txt.
#include "tasks/pawns/export/pawns_judging.hpp"

int main(int argc, char** argv) {
  return pawns_judging::judge_output(argc, argv, pawns_judging::Layout::three, "Yes", "No");
}
