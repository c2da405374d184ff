// The picture of a dictionary test as a summary card: its size (entries, translations in all,
// lines, bytes), its first lines and the first lines of the reference's inverted dictionary.
// The counts are read the way the validator reads them. Linear in the test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "judging/svg.hpp"
#include "tasks/dictionary/validate/dictionary_validate.hpp"

namespace dictionary_draw {

struct Counts {
  std::int64_t entries = 0, translations = 0;
  bool complete = false;  // every entry could be read
};

inline Counts counts(std::string_view test) {
  dictionary_validate::Reader in(test);
  std::string why;
  Counts c;
  if (!in.count(c.entries, "n", why)) return c;
  for (std::int64_t i = 0; i < c.entries; ++i) {
    std::int64_t k = 0;
    if (!in.word("source", why) || !in.count(k, "count", why)) return c;
    if (k > 0) c.translations += k;
    for (std::int64_t j = 0; j < k; ++j)
      if (!in.word("translation", why)) return c;
  }
  c.complete = true;
  return c;
}

inline std::string picture(std::string_view test, std::string_view answer) {
  const Counts c = counts(test);
  svg::Summary s;
  const auto count = [](std::int64_t n, const std::string& word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
  };
  s.title = "dictionary: " +
            (c.entries == 1 ? std::string("1 entry") : std::to_string(c.entries) + " entries") +
            ", " + count(c.translations, "translation");
  if (!c.complete) s.title += " (the test ends early)";
  s.facts = {{"test", std::to_string(svg::line_count(test)) + " lines, " +
                          std::to_string(test.size()) + " bytes"},
             {"answer", std::to_string(svg::line_count(answer)) + " lines, " +
                            std::to_string(answer.size()) + " bytes"}};
  s.test_lines = svg::first_lines(test, 10, 30);
  s.answer_lines = svg::first_lines(answer, 10, 30);
  return svg::summary_card(s);
}

}  // namespace dictionary_draw
