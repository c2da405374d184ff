// The standard checkers, chosen by name, so that a task writes a checker only when its rule is
// its own:
//   tokens         the tokens of the output and the answer, equal byte for byte; any amount
//                  and kind of white space between them
//   lines          the lines, equal byte for byte (LF or CR LF, the last line end optional)
//   yes-no         one word, YES or NO in any case, the answer's
//   numbers TOL    token by token; where the answer holds a number, the output's number may
//                  differ from it by TOL, absolutely or relative to the answer (whichever is
//                  larger); other tokens equal byte for byte
// A rule is given as words ("numbers 1e-6"): after the package's checker's name, and as the
// judge's output_validator_args. Standard library only, C++17, linear in the texts read.
#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "judging/checker.hpp"

namespace judge {

struct StandardRule {
  enum Kind { tokens, lines, yes_no, numbers } kind = tokens;
  double tolerance = 0;  // numbers only
};

// A finite decimal number in plain or exponent form ("-1.5", "2e-3"); no hexadecimal, no
// "inf" or "nan".
inline std::optional<double> decimal_number(const std::string& token) {
  if (token.empty() || token.size() > 400) return std::nullopt;
  bool digit = false;
  for (const char c : token) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E')
      return std::nullopt;
  }
  if (!digit) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(token.c_str(), &end);
  if (end != token.c_str() + token.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The rule the words name, or std::nullopt with `why` set.
inline std::optional<StandardRule> standard_rule(const std::vector<std::string>& words,
                                                 std::string& why) {
  const std::string usage = "a rule: tokens, lines, yes-no or numbers TOLERANCE";
  if (words.empty()) {
    why = "expected " + usage;
    return std::nullopt;
  }
  const std::string& name = words[0];
  StandardRule rule;
  if (name == "numbers") {
    rule.kind = StandardRule::numbers;
    const auto tolerance = words.size() == 2 ? decimal_number(words[1]) : std::nullopt;
    if (!tolerance || !(*tolerance >= 0 && *tolerance < 1)) {
      why = "numbers takes one tolerance from 0 to below 1, such as 1e-6";
      return std::nullopt;
    }
    rule.tolerance = *tolerance;
    return rule;
  }
  if (name == "tokens")
    rule.kind = StandardRule::tokens;
  else if (name == "lines")
    rule.kind = StandardRule::lines;
  else if (name == "yes-no")
    rule.kind = StandardRule::yes_no;
  else {
    why = "unknown rule " + shown(name) + ": expected " + usage;
    return std::nullopt;
  }
  if (words.size() != 1) {
    why = name + " takes no value";
    return std::nullopt;
  }
  return rule;
}

inline CheckerRules standard_checker_rules(const StandardRule& rule) {
  return {rule.kind == StandardRule::lines ? exact_lines : Comparison{true, false}};
}

namespace detail {

inline Judgement yes_no(Streams& s) {
  s.answer.skip_whitespace();
  std::string expected = s.answer.one_of("YES|NO|yes|no|Yes|No", "YES or NO");
  s.answer.only_whitespace_left();
  for (char& c : expected) c = folded(c);
  s.output.skip_whitespace();
  std::string got = s.output.word("YES or NO", 8);
  s.output.only_whitespace_left();
  for (char& c : got) c = folded(c);
  if (got != "yes" && got != "no") s.output.fault("expected YES or NO, found " + shown(got));
  if (got != expected) return {wrong_answer, "expected " + expected + ", found " + got};
  return {accepted, "the answer is " + got};
}

inline Judgement numbers(Streams& s, double tolerance) {
  std::string expected, got;
  for (std::size_t i = 1;; ++i) {
    const bool more_expected = next_item(s.answer, false, 4096, expected);
    if (more_expected && s.answer.last_cut())
      s.answer.fault("a token longer than the checker keeps");
    const bool more_got = next_item(s.output, false, expected.size() + 41, got);
    const std::string where = "token " + std::to_string(i) + ": expected ";
    if (!more_expected && !more_got) return {accepted, counted(i - 1, "token")};
    if (!more_got) return {wrong_answer, where + shown(expected) + ", found the end of the output"};
    if (!more_expected) return {wrong_answer, where + "the end of the output, found " + shown(got)};
    const auto want = decimal_number(expected);
    if (!want) {
      if (s.output.last_cut() || got != expected)
        return {wrong_answer, where + shown(expected) + ", found " + shown(got)};
      continue;
    }
    const auto have = s.output.last_cut() ? std::nullopt : decimal_number(got);
    if (!have) return {wrong_answer, where + "a number, found " + shown(got)};
    const double allowed = tolerance * std::fmax(1.0, std::fabs(*want));
    if (!(std::fabs(*have - *want) <= allowed))
      return {wrong_answer, where + shown(expected) + " within " + std::to_string(tolerance) +
                                ", found " + shown(got)};
  }
}

}  // namespace detail

// The core of every standard checker.
inline Judgement standard_check(Streams& s, const StandardRule& rule) {
  switch (rule.kind) {
    case StandardRule::yes_no:
      return detail::yes_no(s);
    case StandardRule::numbers:
      return detail::numbers(s, rule.tolerance);
    default:
      return compare_output(s.output, s.answer, s.comparison);
  }
}

}  // namespace judge
