// solving_validate < TEST: exit 0 when the test keeps the task's guarantees, else exit 1 with
// the broken rule on standard output.
#include <iostream>

#include "judging/validator.hpp"
#include "tasks/solving/validate/solving_validate.hpp"

int main() {
  return judge::validated(solving_validate::validate(judge::read_all(std::cin)));
}
