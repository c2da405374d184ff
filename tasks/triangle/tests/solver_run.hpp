// Black-box run of one triangle solver: writes trian.in (or none), runs the program in a fresh
// folder and checks what every triangle solver must do whatever it answers: exit with 0, print
// nothing, leave no file but trian.out. Returns the bytes of trian.out.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "driver/process.hpp"

namespace triangle_tests {

// input: the whole trian.in; nullopt runs the program without one.
inline std::string run_solver(const std::string& program, const std::optional<std::string>& input) {
  process::Run run{.program = process::bin_path(program, PACKAGE_BIN_DIR)};
  if (input) run.files["trian.in"] = *input;
  const auto r = process::run(run);
  EXPECT_TRUE(r.exited(0)) << program << " exit " << r.exit_code << " signal " << r.signal;
  EXPECT_EQ(r.out, "") << program;
  EXPECT_EQ(r.err, "") << program;
  std::map<std::string, std::string> others = r.files;
  const auto out = others.find("trian.out");
  const std::string answer = out == others.end() ? "<no trian.out>" : out->second;
  if (out != others.end()) others.erase(out);
  EXPECT_EQ(others, run.files) << program << " touched files other than trian.out";
  return answer;
}

}  // namespace triangle_tests
