// Output validator of the exported dictionary problem: the dictionary checker's core behind the
// judge's interface, `output_validator input answer feedback_dir [args] < output`; exit 42
// accepted, 43 wrong answer, the reason in feedback_dir/judgemessage.txt.
#include "tasks/dictionary/check/dictionary_check.hpp"

int main(int argc, char** argv) {
  return judge::output_validator_main(argc, argv, dictionary_check::rules, dictionary_check::check);
}
