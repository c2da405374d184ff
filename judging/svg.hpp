// Writing the pictures of tests as SVG: text made safe for XML, a small writer of the shapes the
// drawing programs use, and the summary card of a task whose tests are best read as text (sizes,
// the first lines of the test and of the reference's answer). Linear in what is written.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "judging/text.hpp"

namespace svg {

// Text for an XML attribute or element: the five special characters as entities, every byte
// that is not part of valid UTF-8 or is a control character shown as \xNN, so any test or
// answer, whatever its bytes, gives a well-formed document.
inline std::string escape(std::string_view text) {
  std::string out;
  const auto hex = [&](unsigned char c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
    out += buffer;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '"':
          out += "&quot;";
          break;
        case '\'':
          out += "&apos;";
          break;
        default:
          if (c < 0x20 || c == 0x7F)
            hex(c);
          else
            out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    // A multi-byte sequence is copied only when it is well-formed UTF-8 (utf8_code) of a
    // character XML allows: not U+FFFE or U+FFFF.
    const std::size_t start = i;
    const auto code = judge::utf8_code(text, i);
    if (code && *code != 0xFFFE && *code != 0xFFFF) {
      out.append(text.substr(start, i - start));
    } else {
      hex(c);
      i = start + 1;
    }
  }
  return out;
}

// A length or coordinate with at most two decimals, without trailing zeros ("12", "3.5").
inline std::string number(double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

// Attributes as written: name="value", the value escaped.
using Attributes = std::vector<std::pair<std::string, std::string>>;

class Writer {
 public:
  Writer(double width, double height) : width_(width), height_(height) {}

  double width() const { return width_; }
  double height() const { return height_; }

  void element(std::string_view name, const Attributes& attributes) {
    open(name, attributes);
    body_ += "/>\n";
  }
  // An element with text content.
  void text_element(std::string_view name, const Attributes& attributes, std::string_view text) {
    open(name, attributes);
    body_ += '>' + escape(text) + "</" + std::string(name) + ">\n";
  }
  void begin(std::string_view name, const Attributes& attributes) {
    open(name, attributes);
    body_ += ">\n";
    open_.emplace_back(name);
  }
  void end() {
    body_ += "</" + open_.back() + ">\n";
    open_.pop_back();
  }

  void rect(double x, double y, double w, double h, const Attributes& style) {
    Attributes a{{"x", number(x)}, {"y", number(y)}, {"width", number(w)}, {"height", number(h)}};
    a.insert(a.end(), style.begin(), style.end());
    element("rect", a);
  }
  void line(double x1, double y1, double x2, double y2, const Attributes& style) {
    Attributes a{{"x1", number(x1)}, {"y1", number(y1)}, {"x2", number(x2)}, {"y2", number(y2)}};
    a.insert(a.end(), style.begin(), style.end());
    element("line", a);
  }
  void circle(double cx, double cy, double r, const Attributes& style) {
    Attributes a{{"cx", number(cx)}, {"cy", number(cy)}, {"r", number(r)}};
    a.insert(a.end(), style.begin(), style.end());
    element("circle", a);
  }
  void polygon(const std::vector<std::pair<double, double>>& points, const Attributes& style) {
    std::string list;
    for (const auto& [x, y] : points)
      list += (list.empty() ? "" : " ") + number(x) + "," + number(y);
    Attributes a{{"points", list}};
    a.insert(a.end(), style.begin(), style.end());
    element("polygon", a);
  }
  void text(double x, double y, std::string_view content, const Attributes& style) {
    Attributes a{{"x", number(x)}, {"y", number(y)}};
    a.insert(a.end(), style.begin(), style.end());
    text_element("text", a, content);
  }

  // The whole document; elements still open are closed.
  std::string str() {
    while (!open_.empty()) end();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           number(width_) + "\" height=\"" + number(height_) + "\" viewBox=\"0 0 " +
           number(width_) + " " + number(height_) +
           "\" font-family=\"sans-serif\">\n"
           "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n" +
           body_ + "</svg>\n";
  }

 private:
  void open(std::string_view name, const Attributes& attributes) {
    body_ += '<';
    body_ += name;
    for (const auto& [key, value] : attributes) body_ += ' ' + key + "=\"" + escape(value) + '"';
  }

  double width_, height_;
  std::string body_;
  std::vector<std::string> open_;
};

// The first `count` lines of a text without their line ends ("\r\n" or "\n"), each cut to
// `width` bytes with "..." appended when cut; a last line is marked when more lines follow.
inline std::vector<std::string> first_lines(std::string_view text, std::size_t count,
                                            std::size_t width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size() && lines.size() < count) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line.size() > width ? std::string(line.substr(0, width)) + "..."
                                        : std::string(line));
    start = end + 1;
  }
  if (lines.size() == count && start < text.size()) lines.push_back("...");
  return lines;
}

// Lines of a text: the line ends, plus one when the last line has none.
inline std::size_t line_count(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) n += c == '\n';
  return n + (!text.empty() && text.back() != '\n');
}

// A summary card: a title, facts as "name: value" lines, then two framed columns of text, the
// test's first lines and the answer's first lines, in a fixed-width font.
struct Summary {
  std::string title;
  std::vector<std::pair<std::string, std::string>> facts;
  std::vector<std::string> test_lines, answer_lines;
};

inline std::string summary_card(const Summary& s) {
  constexpr double width = 520, line_height = 16, margin = 12, column = 250;
  const std::size_t rows = std::max(s.test_lines.size(), s.answer_lines.size());
  const double table_top = margin + 28 + line_height * static_cast<double>(s.facts.size()) + 8;
  const double height = table_top + 22 + line_height * static_cast<double>(rows) + margin + 4;
  Writer w(width, height);
  w.text(margin, margin + 16, s.title,
         {{"font-size", "16"}, {"font-weight", "bold"}, {"fill", "#1b1b1b"}});
  double y = margin + 28 + 12;
  for (const auto& [name, value] : s.facts) {
    w.text(margin, y, name + ": " + value, {{"font-size", "13"}, {"fill", "#333333"}});
    y += line_height;
  }
  const auto column_of = [&](double x, const std::string& heading,
                             const std::vector<std::string>& lines, const std::string& colour) {
    w.rect(x, table_top, column, height - table_top - margin,
           {{"fill", colour}, {"stroke", "#9aa5b1"}, {"stroke-width", "1"}});
    w.text(x + 6, table_top + 15, heading,
           {{"font-size", "12"}, {"font-weight", "bold"}, {"fill", "#333333"}});
    double line_y = table_top + 15 + line_height + 2;
    for (const auto& line : lines) {
      w.text(x + 6, line_y, line,
             {{"font-size", "12"},
              {"font-family", "monospace"},
              {"fill", "#1b1b1b"},
              {"xml:space", "preserve"}});
      line_y += line_height;
    }
  };
  column_of(margin, "test", s.test_lines, "#f3f6fa");
  column_of(width - margin - column, "reference answer", s.answer_lines, "#f4faf3");
  return w.str();
}

}  // namespace svg
