// triangle_validate [--limits] < TEST: exit 0 when the test keeps the statement's format and
// bounds, else exit 1 with the broken rule on standard output (see judging/validator.hpp).
#include "judging/validator.hpp"
#include "tasks/triangle/format.hpp"

int main(int argc, char** argv) {
  return judge::validator_main(
      argc, argv, "triangle_validate", [](judge::Reader& in) { triangle_format::read_test(in); },
      judge::NoLaxReading{});
}
