// The two mains of one checker core. The package's: `NAME [OPTIONS] INPUT OUTPUT ANSWER`
// (OPTIONS the task's own, task_options.hpp), exit 0 accepted, 1 wrong answer, 2 presentation
// error, 3 checker failure, the reason on one line of standard output. The judge's:
// `output_validator input answer feedback_dir [args] < output`, exit 42 accepted, 43 wrong answer,
// the reason in feedback_dir/judgemessage.txt as valid UTF-8; a failure of the judging itself is
// exit 1 with the reason on standard error.
//
// The core reads the three texts through readers with roles and returns a Judgement; a fault
// anywhere becomes the verdict of the role it belongs to: a bad input or reference answer is a
// checker failure, a bad output is the problem's verdict for a fault of form (a wrong answer,
// or a presentation error where the package keeps one). A core may also end the judging at once
// with quit(). Files are read as streams. Standard library only, C++17.
#pragma once

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "judging/compare.hpp"
#include "judging/judgement.hpp"
#include "judging/reader.hpp"
#include "judging/task_options.hpp"
#include "judging/text.hpp"

namespace judge {

// What the problem declares about judging an output.
struct CheckerRules {
  Comparison comparison;                // how output and answer are compared
  Verdict output_fault = wrong_answer;  // what a fault of form in the output earns
};

// The three texts a core reads, and the comparison in force.
struct Streams {
  Reader& input;
  Reader& output;
  Reader& answer;
  Comparison comparison;
};

// Ends the judging with this verdict, from anywhere inside a core.
struct Quit {
  Judgement judgement;
};

[[noreturn]] inline void quit(Verdict verdict, const std::string& reason) {
  throw Quit{{verdict, reason}};
}

// Runs the core on the streams; every fault is given to the role it belongs to.
template <class Check>
Judgement judge_streams(Streams& streams, const CheckerRules& rules, Check& check) {
  try {
    return check(streams);
  } catch (const Quit& stop) {
    return stop.judgement;
  } catch (const ReadFault& fault) {
    if (fault.role() == Role::output) return {rules.output_fault, fault.what()};
    return {checker_failure, std::string(role_name(fault.role())) + ": " + fault.what()};
  }
}

// An open file closed at the end of its scope.
class OpenFile {
 public:
  explicit OpenFile(const char* path) : file_(std::fopen(path, "rb")) {}
  ~OpenFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
};

// The package's main of a task with its own options (task_options.hpp), given before the
// three files. A missing or empty input or reference answer is a checker failure, a missing
// output a wrong answer (the program did not write it). check: Judgement(Streams&) or
// Judgement(Streams&, const TaskArguments&).
template <class Check>
int checker_main(int argc, char** argv, const std::string& usage, const CheckerRules& rules,
                 const TaskOptions& options, Check check) {
  TaskArguments given;
  int at = 1;
  while (at < argc) {
    const TaskOption* option = task_option_at(options, given, argv[at], at + 1 < argc);
    if (option == nullptr) break;
    const std::string word = argv[at + 1];
    if (!option->allows(word))
      return report(checker_failure,
                    "unknown " + option->name + " " + shown(word) + "; usage: " + usage);
    given.set(option->name, word);
    at += 2;
  }
  if (argc - at != 3) return report(checker_failure, "usage: " + usage);
  const OpenFile input(argv[at]), output(argv[at + 1]), answer(argv[at + 2]);
  const std::string in_name = argv[at], out_name = argv[at + 1], ans_name = argv[at + 2];
  if (input.get() == nullptr)
    return report(checker_failure, "cannot read the input file " + in_name);
  if (answer.get() == nullptr)
    return report(checker_failure, "cannot read the reference answer file " + ans_name);
  if (output.get() == nullptr)
    return report(wrong_answer,
                  "cannot read the output file " + out_name + ": the program did not write it");
  Reader in(input.get(), Role::input, LineEnds::lf_or_crlf);
  Reader out(output.get(), Role::output, LineEnds::lf_or_crlf);
  Reader ans(answer.get(), Role::answer, LineEnds::lf_or_crlf);
  Streams streams{in, out, ans, rules.comparison};
  auto checked = [&](Streams& s) {
    if (s.input.at_end()) quit(checker_failure, "empty input file " + in_name);
    if (s.answer.at_end()) quit(checker_failure, "empty reference answer file " + ans_name);
    if constexpr (std::is_invocable_v<Check&, Streams&, const TaskArguments&>)
      return check(s, given);
    else
      return check(s);
  };
  return report(judge_streams(streams, rules, checked));
}

// The package's main of a task without options of its own: `NAME INPUT OUTPUT ANSWER`.
template <class Check>
int checker_main(int argc, char** argv, const std::string& usage, const CheckerRules& rules,
                 Check check) {
  return checker_main(argc, argv, usage, rules, TaskOptions{}, check);
}

// The judge's exit codes.
inline constexpr int judge_accepted = judge_exit_accepted, judge_wrong_answer = judge_exit_wrong,
                     judge_error = judge_exit_error;

// The judge's main. The comparison is the problem's, with the flags the judge passes added.
template <class Check>
int output_validator_main(int argc, char** argv, const CheckerRules& rules, Check check) {
  if (argc < 4) {
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "output_validator")
              << " input answer feedback_dir [args] < output\n";
    return judge_error;
  }
  const OpenFile input(argv[1]), answer(argv[2]);
  if (input.get() == nullptr || answer.get() == nullptr) {
    std::cerr << "cannot read " << (input.get() == nullptr ? argv[1] : argv[2]) << '\n';
    return judge_error;
  }
  Reader in(input.get(), Role::input, LineEnds::lf_or_crlf);
  Reader out(stdin, Role::output, LineEnds::lf_or_crlf);
  Reader ans(answer.get(), Role::answer, LineEnds::lf_or_crlf);
  CheckerRules in_force = rules;
  in_force.comparison =
      with_args(rules.comparison, std::vector<std::string>(argv + 4, argv + argc));
  Streams streams{in, out, ans, in_force.comparison};
  const Judgement judgement = judge_streams(streams, in_force, check);
  std::string path = argv[3];
  if (!path.empty() && path.back() != '/') path += '/';
  std::ofstream message(path + "judgemessage.txt", std::ios::binary | std::ios::app);
  message << valid_utf8(judgement.reason) << '\n';
  message.close();
  switch (judgement.verdict) {
    case Verdict::accepted:
      return judge_accepted;
    case Verdict::wrong_answer:
    case Verdict::presentation_error:
      return judge_wrong_answer;
    default:
      std::cerr << valid_utf8(judgement.reason) << '\n';
      return judge_error;
  }
}

// The output compared with an answer the core has read and checked (a verdict word, a number).
inline Judgement compare_with(Streams& s, const std::string& expected) {
  Reader answer(expected, Role::answer);
  return compare_output(s.output, answer, s.comparison);
}

// The core of a problem judged by its comparison alone.
inline Judgement compare_only(Streams& s) {
  return compare_output(s.output, s.answer, s.comparison);
}

}  // namespace judge
