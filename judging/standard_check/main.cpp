// standard_check RULE... INPUT OUTPUT ANSWER: the package's standard checker (the rules in
// judging/standard_checkers.hpp), exit 0 accepted, 1 wrong answer, 3 checker failure, the
// reason on standard output. A "--layout L" the main job gives a task with layouts is ignored:
// the standard rules do not depend on the layout.
#include <string>
#include <vector>

#include "judging/standard_checkers.hpp"

int main(int argc, char** argv) {
  const std::string usage = "standard_check RULE... INPUT OUTPUT ANSWER";
  if (argc < 5) return judge::report(judge::checker_failure, "usage: " + usage);
  std::vector<std::string> words;
  for (int i = 1; i < argc - 3; ++i) {
    if (std::string(argv[i]) == "--layout" && i + 1 < argc - 3)
      ++i;
    else
      words.push_back(argv[i]);
  }
  std::string why;
  const auto rule = judge::standard_rule(words, why);
  if (!rule) return judge::report(judge::checker_failure, "standard_check: " + why);
  char* files[] = {argv[0], argv[argc - 3], argv[argc - 2], argv[argc - 1]};
  return judge::checker_main(4, files, usage, judge::standard_checker_rules(*rule),
                             [&](judge::Streams& s) { return judge::standard_check(s, *rule); });
}
