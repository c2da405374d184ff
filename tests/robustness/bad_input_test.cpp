// The one test of every bad-input table: run the row and check all it left behind.
#include <gtest/gtest.h>

#include "tests/robustness/expected_run.hpp"

namespace robustness {

TEST_P(BadInput, LeavesWhatItsConventionsPromise) {
  expect_run(GetParam()->run, GetParam()->expected);
}

}  // namespace robustness
