// Input validator of the exported pawns problem in the four-number layout. Exit 42 valid, 43 not.
#include "tasks/pawns/export/pawns_judging.hpp"

int main() {
  return pawns::validate_input(pawns::Layout::four);
}
