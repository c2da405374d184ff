// Input validator of the exported solving problem: the test as the statement gives it, LF line
// ends. Exit 42 valid, 43 not.
#include "judging/validator.hpp"
#include "tasks/solving/format.hpp"

int main() {
  return judge::input_validator_main([](judge::Reader& in) { solving_format::read_test(in); });
}
