// The picture of a solving test as a summary card: its size (tasks, starting level, bytes), its
// first lines and the reference's count. The numbers are token numbers, read as the solver
// reads them. Linear in the test.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "common/token_number.hpp"
#include "judging/svg.hpp"

namespace solving_draw {

inline std::string picture(std::string_view test, std::string_view answer) {
  std::stringbuf in{std::string(test)};
  const auto n = read_token_number(in);
  const auto level = n ? read_token_number(in) : std::nullopt;
  svg::Summary s;
  s.title = "solving: " + (n ? std::to_string(*n) + " tasks" : std::string("no readable count"));
  if (level) s.title += ", starting level " + std::to_string(*level);
  s.facts = {{"test", std::to_string(svg::line_count(test)) + " lines, " +
                          std::to_string(test.size()) + " bytes"}};
  s.test_lines = svg::first_lines(test, 10, 30);
  s.answer_lines = svg::first_lines(answer, 10, 30);
  return svg::summary_card(s);
}

}  // namespace solving_draw
