// solving_validate [--lax] [--limits] < TEST: exit 0 when the test keeps the statement's format
// and bounds (with --lax: when the solver reads it within its table), else exit 1 with the
// broken rule on standard output (see judging/validator.hpp).
#include "judging/validator.hpp"
#include "tasks/solving/format.hpp"

int main(int argc, char** argv) {
  return judge::validator_main(
      argc, argv, "solving_validate", [](judge::Reader& in) { solving_format::read_test(in); },
      [](judge::Reader& in) { solving_format::read_test_lax(in); });
}
