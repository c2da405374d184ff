// What the checkers and validators of every task share: the verdict codes, reading whole
// files, splitting text into lines, and strict decimal integers. Linear in the text read.
#pragma once

#include <cstdint>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "judging/verdict.hpp"

namespace judge {

// Shorter names inside checkers.
inline constexpr Verdict accepted = Verdict::accepted;
inline constexpr Verdict wrong_answer = Verdict::wrong_answer;
inline constexpr Verdict presentation_error = Verdict::presentation_error;
inline constexpr Verdict checker_failure = Verdict::checker_failure;

// The one-line reason goes to standard output; the verdict is the exit code.
inline int report(Verdict verdict, const std::string& reason) {
  std::cout << reason << '\n' << std::flush;
  return checker_exit_code(verdict);
}

inline std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

inline std::string read_all(std::istream& in) {
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Lines of a text without their line ends. A line end is "\n" or "\r\n"; the text's last line
// end, when present, does not start another line. Sets `mixed_ends` when a bare '\r' appears
// anywhere but before '\n'.
struct Lines {
  std::vector<std::string> lines;
  bool ends_with_line_end = false;
  bool stray_carriage_return = false;
};

inline Lines split_lines(std::string_view text) {
  Lines result;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      result.lines.push_back(std::move(line));
      line.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // part of the line end
    } else {
      if (c == '\r') result.stray_carriage_return = true;
      line.push_back(c);
    }
  }
  result.ends_with_line_end = !text.empty() && text.back() == '\n';
  if (!result.ends_with_line_end && !text.empty()) result.lines.push_back(std::move(line));
  return result;
}

// A plain decimal integer: an optional '-' or '+' and 1 to 18 digits, nothing else.
inline std::optional<std::int64_t> parse_decimal(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
  if (i == token.size() || token.size() - i > 18) return std::nullopt;
  std::int64_t value = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return std::nullopt;
    value = value * 10 + (token[i] - '0');
  }
  return negative ? -value : value;
}

// Whitespace-separated tokens (blank, tab, line ends, vertical tab, form feed).
inline std::vector<std::string_view> split_tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && blank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !blank(text[i])) ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

// Reads every token of a test as a decimal integer; on the first that is not one, names it.
inline std::optional<std::vector<std::int64_t>> parse_integers(std::string_view text, std::string& why) {
  std::vector<std::int64_t> values;
  for (const auto token : split_tokens(text)) {
    const auto value = parse_decimal(token);
    if (!value) {
      why = "token " + std::to_string(values.size() + 1) + " '" + std::string(token.substr(0, 20)) +
            "' is not a decimal integer of at most 18 digits";
      return std::nullopt;
    }
    values.push_back(*value);
  }
  return values;
}

// For answers that the task fixes to the byte: equal bytes are accepted; the same lines with
// other line ends (or without the last one) are a presentation error; anything else is a wrong
// answer that names the first line that differs.
inline Verdict compare_exact(std::string_view output, std::string_view answer, std::string& reason) {
  if (output == answer) {
    reason = "the answer matches byte for byte";
    return accepted;
  }
  const auto got = split_lines(output).lines, expected = split_lines(answer).lines;
  const auto shown = [](const std::string& line) { return "'" + line.substr(0, 40) + (line.size() > 40 ? "...'" : "'"); };
  for (std::size_t i = 0; i < got.size() || i < expected.size(); ++i) {
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    if (i >= got.size()) {
      reason = where + "expected " + shown(expected[i]) + ", found the end of the output";
      return wrong_answer;
    }
    if (i >= expected.size()) {
      reason = where + "expected the end of the output, found " + shown(got[i]);
      return wrong_answer;
    }
    if (got[i] != expected[i]) {
      reason = where + "expected " + shown(expected[i]) + ", found " + shown(got[i]);
      return wrong_answer;
    }
  }
  reason = "the lines match, but their line ends differ";
  return presentation_error;
}

// The three arguments of a checker: input, output, answer. Returns false after reporting a
// checker failure when they are wrong or a file cannot be read.
struct CheckerFiles {
  std::string input, output, answer;
};

inline std::optional<CheckerFiles> read_checker_files(int argc, char** argv, const char* usage) {
  if (argc != 4) {
    report(checker_failure, std::string("usage: ") + usage);
    return std::nullopt;
  }
  CheckerFiles files;
  std::string* targets[] = {&files.input, &files.output, &files.answer};
  const char* names[] = {"input", "output", "answer"};
  for (int i = 0; i < 3; ++i) {
    auto bytes = read_file(argv[i + 1]);
    if (!bytes) {
      report(checker_failure, std::string("cannot read the ") + names[i] + " file " + argv[i + 1]);
      return std::nullopt;
    }
    *targets[i] = std::move(*bytes);
  }
  return files;
}

// The whole main routine of a checker whose task fixes the answer to the byte.
inline int exact_checker_main(int argc, char** argv, const std::string& name) {
  const auto files = read_checker_files(argc, argv, (name + " INPUT OUTPUT ANSWER").c_str());
  if (!files) return checker_exit_code(checker_failure);
  std::string reason;
  const auto verdict = compare_exact(files->output, files->answer, reason);
  return report(verdict, reason);
}

// A validator's end: exit 0 with no output, or exit 1 with the one-line reason on standard output.
inline int validated(const std::string& why) {
  if (why.empty()) return 0;
  std::cout << why << '\n' << std::flush;
  return 1;
}

}  // namespace judge
