// Black-box runs of a pawns solver for the tests: pawns.in in a fresh folder, and the check
// that input beyond a solver's tables stops it with one line and an empty pawns.out.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "driver/process.hpp"

namespace pawns_tests {

// Runs the program with the given pawns.in, or with none.
inline process::Result run_solver(const std::string& program,
                                  const std::optional<std::string>& pawns_in) {
  process::Run request{.program = process::bin_path(program)};
  if (pawns_in) request.files["pawns.in"] = *pawns_in;
  return process::run(request);
}

inline std::string out_file(const process::Result& result) {
  const auto found = result.files.find("pawns.out");
  return found == result.files.end() ? "<no pawns.out>" : found->second;
}

// message: the whole of standard error after "<program>: ".
inline void expect_refused(const std::string& program, const std::string& input,
                           const std::string& message) {
  SCOPED_TRACE(program + " on \"" + input + "\"");
  const auto result = run_solver(program, input);
  EXPECT_TRUE(result.exited(1));
  EXPECT_EQ(result.err, program + ": " + message + "\n");
  EXPECT_EQ(out_file(result), "");
  EXPECT_EQ(result.out, "");
}

}  // namespace pawns_tests
