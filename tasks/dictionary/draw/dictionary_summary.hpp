// The picture of a dictionary test as a summary card: its size (entries, translations in all,
// lines, bytes), its first lines and the first lines of the reference's inverted dictionary.
// The test is read as the solver reads it (the lax reading of the format). Linear in the test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "judging/svg.hpp"
#include "tasks/dictionary/format.hpp"

namespace dictionary_draw {

inline std::string picture(std::string_view test, std::string_view answer) {
  svg::Summary s;
  const auto count = [](std::size_t n, const std::string& word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
  };
  try {
    judge::Reader in(test, judge::Role::input, judge::LineEnds::lf_or_crlf);
    const dictionary_format::Test read = dictionary_format::read_test_lax(in);
    std::size_t translations = 0;
    for (const auto& entry : read) translations += entry.translations.size();
    s.title =
        "dictionary: " +
        (read.size() == 1 ? std::string("1 entry") : std::to_string(read.size()) + " entries") +
        ", " + count(translations, "translation");
  } catch (const judge::ReadFault& fault) {
    s.title = std::string("dictionary: not a test (") + fault.what() + ")";
  }
  s.facts = {{"test", std::to_string(svg::line_count(test)) + " lines, " +
                          std::to_string(test.size()) + " bytes"},
             {"answer", std::to_string(svg::line_count(answer)) + " lines, " +
                            std::to_string(answer.size()) + " bytes"}};
  s.test_lines = svg::first_lines(test, 10, 30);
  s.answer_lines = svg::first_lines(answer, 10, 30);
  return svg::summary_card(s);
}

}  // namespace dictionary_draw
