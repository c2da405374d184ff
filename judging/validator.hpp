// The mains of a test's validators. The package's: `NAME [OPTIONS] [--lax] [--limits] < TEST`,
// exit 0 and nothing printed for a good test (with --limits, the bounds it holds, one line each:
// NAME, LOW, HIGH, MIN, MAX, tab-separated), exit 1 and the first broken rule on standard output
// for a bad one, exit 2 and a usage line on standard error when called wrongly. OPTIONS are the
// task's own (task_options.hpp). --lax reads the test the way the solvers tolerate (the tests
// that pin their quirks); without it the statement's strict reading judges. The package's tests
// may end their lines with LF or CR LF. The judge's: `input_validator < test`, exit 42 valid,
// 43 not (the reason on standard output), LF only. Either way a test is valid only when the
// reading has taken all of it: whatever the reading leaves is a broken rule, so a format cannot
// forget the end of its input. Tests are read as streams. Standard library only, C++17.
#pragma once

#include <cstdio>
#include <iostream>
#include <string>
#include <type_traits>

#include "judging/reader.hpp"
#include "judging/task_options.hpp"
#include "judging/verdict.hpp"

namespace judge {

inline int validated(const std::string& why) {
  if (why.empty()) return 0;
  std::cout << why << '\n' << std::flush;
  return 1;
}

inline int validator_usage(const std::string& message) {
  std::cerr << message << '\n' << std::flush;
  return 2;
}

// Reads a test with `read`, which throws ReadFault at the first broken rule, then holds it to
// the end of the test. Exit code 0 or 1.
template <class Read>
int validate_test(Reader& in, Read&& read, bool limits) {
  try {
    read(in);
    in.end();
  } catch (const ReadFault& fault) {
    return validated(fault.what());
  }
  if (limits) {
    in.bounds().print(std::cout);
    std::cout << std::flush;
  }
  return 0;
}

// A task without a lax reading: every test of it keeps to the statement.
struct NoLaxReading {};

// Calls a reading with the task's arguments when it takes them.
template <class Read>
void read_with(Read& read, Reader& in, const TaskArguments& given) {
  if constexpr (std::is_invocable_v<Read&, Reader&, const TaskArguments&>)
    read(in, given);
  else
    read(in);
}

// The package's validator of a task with its own options. strict, lax: void(Reader&) or
// void(Reader&, const TaskArguments&), or lax a NoLaxReading. A reading may throw UsageFault.
template <class Strict, class Lax>
int validator_main(int argc, char** argv, const std::string& name, const TaskOptions& options,
                   Strict strict, Lax lax) {
  constexpr bool has_lax = !std::is_same_v<Lax, NoLaxReading>;
  const std::string usage = "usage: " + name + options_usage(options) +
                            (has_lax ? " [--lax]" : "") + " [--limits] < TEST";
  TaskArguments given;
  bool use_lax = false, limits = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (const TaskOption* option = task_option_at(options, given, arg, i + 1 < argc)) {
      const std::string word = argv[++i];
      if (!option->allows(word))
        return validator_usage(name + ": unknown " + option->name + " " + shown(word) + "\n" +
                               usage);
      given.set(option->name, word);
    } else if (arg == "--lax" && has_lax && !use_lax) {
      use_lax = true;
    } else if (arg == "--limits" && !limits) {
      limits = true;
    } else {
      return validator_usage(name + ": unexpected argument " + shown(arg) + "\n" + usage);
    }
  }
  Reader in(stdin, Role::input, LineEnds::lf_or_crlf);
  try {
    if constexpr (has_lax) {
      if (use_lax)
        return validate_test(
            in, [&](Reader& test) { read_with(lax, test, given); }, limits);
    }
    return validate_test(
        in, [&](Reader& test) { read_with(strict, test, given); }, limits);
  } catch (const UsageFault& fault) {
    return validator_usage(name + ": " + fault.what() + "\n" + usage);
  }
}

// The package's validator of a task without options of its own.
template <class Strict, class Lax>
int validator_main(int argc, char** argv, const std::string& name, Strict strict, Lax lax) {
  return validator_main(argc, argv, name, TaskOptions{}, strict, lax);
}

inline constexpr int judge_valid = judge_exit_accepted, judge_invalid = judge_exit_wrong;

// The judge's input validator. read: void(Reader&).
template <class Read>
int input_validator_main(Read read) {
  Reader in(stdin, Role::input, LineEnds::lf);
  return validate_test(in, read, false) == 0 ? judge_valid : judge_invalid;
}

}  // namespace judge
