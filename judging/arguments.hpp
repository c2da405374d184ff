// The command line of a test generator, read strictly and in order. A missing, extra,
// non-numeric or out-of-range argument or an unknown word stops the generator before it
// writes anything: the fault and the usage line on standard error, exit code 2.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "judging/text.hpp"

namespace judge {

class GeneratorArguments {
 public:
  // usage: the arguments after the program's name, e.g. "KIND SEED SIZE".
  GeneratorArguments(int argc, char** argv, std::string usage)
      : args_(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)),
        name_(argc > 0 ? program_name(argv[0]) : "generator"),
        usage_(std::move(usage)) {}

  // A seed: a decimal from 0 to 2^64 - 1.
  std::uint64_t seed(const char* what) {
    const std::string& arg = next(what);
    const Digits seed = read_digits(arg, UINT64_MAX);
    if (seed.form != DecimalForm::integer)
      refuse(std::string(what) + " " + quoted(arg) +
             " is not a whole number from 0 to 18446744073709551615");
    return seed.value;
  }

  // A decimal integer in [low, high] (an optional '-', digits, nothing else), in the whole
  // 64-bit range; a number past [low, high] or past 64 bits is out of range.
  std::int64_t integer(const char* what, std::int64_t low, std::int64_t high) {
    const std::string& arg = next(what);
    const Decimal decimal = arg.empty() || arg[0] == '+' ? Decimal{} : read_decimal(arg);
    const std::string range = "from " + std::to_string(low) + " to " + std::to_string(high);
    if (decimal.form == DecimalForm::not_decimal)
      refuse(std::string(what) + " " + quoted(arg) + " is not a whole number " + range);
    if (decimal.form == DecimalForm::out_of_range || decimal.value < low || decimal.value > high)
      refuse(std::string(what) + " " + quoted(arg) + " is out of range: not a whole number " +
             range);
    return decimal.value;
  }

  // One of the words in `allowed`.
  std::string word(const char* what, const std::vector<std::string>& allowed) {
    const std::string& arg = next(what);
    for (const auto& w : allowed)
      if (arg == w) return arg;
    refuse(std::string("unknown ") + what + " " + quoted(arg));
  }

  // True, and the word taken, when the next argument is `word`; false at the end. Any other
  // argument here is refused.
  bool optional_word(const char* word) {
    if (at_ == args_.size()) return false;
    if (args_[at_] != word) refuse("unknown word " + quoted(args_[at_]));
    ++at_;
    return true;
  }

  // Every argument has been read.
  void end() {
    if (at_ < args_.size()) refuse("unexpected argument " + quoted(args_[at_]));
  }

  [[noreturn]] void refuse(const std::string& fault) const {
    std::cerr << name_ << ": " << fault << "\nusage: " << name_ << ' ' << usage_ << '\n';
    std::exit(2);
  }

 private:
  const std::string& next(const char* what) {
    if (at_ == args_.size()) refuse(std::string("missing argument ") + what);
    return args_[at_++];
  }

  static std::string quoted(const std::string& arg) { return shown(arg, 40); }

  static std::string program_name(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  }

  std::vector<std::string> args_;
  std::string name_, usage_;
  std::size_t at_ = 0;
};

}  // namespace judge
