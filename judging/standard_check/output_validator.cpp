// standard_output_validator input answer feedback_dir RULE... [FLAGS] < output: the judge's
// form of the standard checkers (judging/standard_checkers.hpp), exit 42 accepted, 43 wrong
// answer. The rule comes first among the output validator's arguments; the judge's flags
// (case_sensitive, space_change_sensitive) may follow it. An exported problem names it in its
// programs file, with the rule as output_validator_args.
#include <iostream>
#include <string>
#include <vector>

#include "judging/standard_checkers.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg != "case_sensitive" && arg != "space_change_sensitive") words.push_back(arg);
  }
  std::string why;
  const auto rule = judge::standard_rule(words, why);
  if (argc >= 4 && !rule) {
    std::cerr << "standard_output_validator: " << why << '\n';
    return judge::judge_error;
  }
  const judge::StandardRule in_force = rule ? *rule : judge::StandardRule{};
  return judge::output_validator_main(
      argc, argv, judge::standard_checker_rules(in_force),
      [&](judge::Streams& s) { return judge::standard_check(s, in_force); });
}
