// Text on the pictures page, whatever its bytes: the page and its strength section escape every
// name, reason and cell with this one rule, the one the SVG pictures use (the five XML special
// characters as entities, a byte outside valid UTF-8 or a control byte as \xNN), so the page is
// always well-formed.
#pragma once

#include <string>
#include <string_view>

#include "judging/svg.hpp"

inline std::string html_escape(std::string_view text) {
  return svg::escape(text);
}
