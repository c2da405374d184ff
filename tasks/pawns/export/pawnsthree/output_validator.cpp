// Output validator of the exported pawns problem in the three-number layout. Exit 42 accepted,
// 43 wrong answer, the reason in judgemessage.txt.
#include "tasks/pawns/export/pawns_judging.hpp"

int main(int argc, char** argv) {
  return pawns::judge_output(argc, argv, pawns::Layout::three);
}
