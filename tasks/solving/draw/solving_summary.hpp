// The picture of a solving test as a summary card: its size (tasks, starting level, bytes), its
// first lines and the reference's count. The test is read as the solver reads it (the lax
// reading of the format). Linear in the test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "judging/svg.hpp"
#include "tasks/solving/format.hpp"

namespace solving_draw {

inline std::string picture(std::string_view test, std::string_view answer) {
  svg::Summary s;
  try {
    judge::Reader in(test, judge::Role::input, judge::LineEnds::lf_or_crlf);
    const solving_format::Test read = solving_format::read_test_lax(in);
    s.title = "solving: " + std::to_string(read.tasks.size()) + " tasks, starting level " +
              std::to_string(read.start);
  } catch (const judge::ReadFault& fault) {
    s.title = std::string("solving: not a test (") + fault.what() + ")";
  }
  s.facts = {{"test", std::to_string(svg::line_count(test)) + " lines, " +
                          std::to_string(test.size()) + " bytes"}};
  s.test_lines = svg::first_lines(test, 10, 30);
  s.answer_lines = svg::first_lines(answer, 10, 30);
  return svg::summary_card(s);
}

}  // namespace solving_draw
