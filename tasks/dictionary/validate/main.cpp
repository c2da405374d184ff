// dictionary_validate [--lax] [--limits] < TEST: exit 0 when the test keeps the statement's
// format and bounds (with --lax: when the solver reads it within its tables), else exit 1 with
// the broken rule on standard output (see judging/validator.hpp).
#include "judging/validator.hpp"
#include "tasks/dictionary/format.hpp"

int main(int argc, char** argv) {
  return judge::validator_main(
      argc, argv, "dictionary_validate",
      [](judge::Reader& in) { dictionary_format::read_test(in); },
      [](judge::Reader& in) { dictionary_format::read_test_lax(in); });
}
