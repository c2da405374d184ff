// What the programs a judge runs beside the solutions share: a strict reader of a test by
// position (a number here, a blank there, a line end, the end of the file) for the input
// validators, and the output validators' side of the judge's interface (the three files, the
// verdict as exit code 42 or 43, the reason in judgemessage.txt). Standard C++17 only; each
// read is linear in the bytes it takes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace judge_interface {

// The judge's exit codes: accepted (or a valid test) and wrong answer (or an invalid test).
inline constexpr int accept_code = 42, reject_code = 43;

// A rule of the test format that the text breaks; what() says which and where.
struct FormatError {
  std::string what;
};

// Reads a whole test from the front; every read either takes exactly what the format says or
// throws FormatError naming the line.
class StrictReader {
 public:
  explicit StrictReader(std::string text) : text_(std::move(text)) {}

  // A decimal integer in [low, high]: an optional '-' and digits, no '+', no leading zero,
  // no "-0".
  std::int64_t integer(std::int64_t low, std::int64_t high, const std::string& name) {
    const std::size_t start = pos_;
    const bool negative = peek() == '-';
    if (negative) ++pos_;
    const std::size_t digits = pos_;
    std::uint64_t value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      if (pos_ - digits >= 18) fail(name + " has too many digits");
      value = value * 10 + static_cast<std::uint64_t>(text_[pos_] - '0');
      ++pos_;
    }
    if (pos_ == digits) fail("expected " + name + " (a decimal integer)" + found(start));
    if (text_[digits] == '0' && pos_ - digits > 1) fail(name + " has a leading zero");
    if (negative && value == 0) fail(name + " is written \"-0\"");
    const std::int64_t number =
        negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    if (number < low || number > high)
      fail(name + " = " + std::to_string(number) + " is outside [" + std::to_string(low) + ", " +
           std::to_string(high) + "]");
    return number;
  }

  void space() { expect(' ', "a single blank"); }
  void line_end() { expect('\n', "a line end (LF)"); }

  // The bytes up to the next LF, which is taken too; the LF must be there.
  std::string line() {
    const std::size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) fail("a line without its line end (LF)");
    std::string result = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++line_number_;
    return result;
  }

  void end_of_file() {
    if (pos_ != text_.size()) fail("more text after the end of the test" + found(pos_));
  }

  [[noreturn]] void fail(const std::string& why) const {
    throw FormatError{"line " + std::to_string(line_number_) + ": " + why};
  }

 private:
  int peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1; }

  void expect(char c, const std::string& what) {
    if (peek() != static_cast<unsigned char>(c)) fail("expected " + what + found(pos_));
    ++pos_;
    if (c == '\n') ++line_number_;
  }

  std::string found(std::size_t at) const {
    if (at >= text_.size()) return ", found the end of the file";
    const unsigned char c = static_cast<unsigned char>(text_[at]);
    if (c == '\n') return ", found a line end";
    if (c == '\r') return ", found a carriage return";
    if (c < 32 || c >= 127) return ", found the byte " + std::to_string(c);
    return std::string(", found '") + static_cast<char>(c) + "'";
  }

  std::string text_;
  std::size_t pos_ = 0;
  int line_number_ = 1;
};

inline std::string read_all(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An input validator's main: the test on standard input; `check` reads it through a
// StrictReader (and may call fail). Exit 42 for a valid test, 43 with the reason on standard
// output otherwise.
template <class Check>
int validate_input(Check check) {
  StrictReader reader(read_all(std::cin));
  try {
    check(reader);
    reader.end_of_file();
  } catch (const FormatError& error) {
    std::cout << error.what << '\n';
    return reject_code;
  }
  return accept_code;
}

// An output validator's side of the interface: `input answer feedback_dir < output`.
class OutputJudging {
 public:
  // Reads the two files and the output; a missing file is a failure of the judging itself
  // (exit 1, which the judge reports as an error of the validator).
  OutputJudging(int argc, char** argv) {
    if (argc < 4) {
      std::cerr << "usage: " << (argc > 0 ? argv[0] : "output_validator")
                << " input answer feedback_dir < output\n";
      std::exit(1);
    }
    input = read_file(argv[1]);
    answer = read_file(argv[2]);
    feedback_dir = argv[3];
    output = read_all(std::cin);
  }

  // Write the reason to judgemessage.txt and return the exit code to end with.
  int accept(const std::string& why) const { return finish(accept_code, why); }
  int reject(const std::string& why) const { return finish(reject_code, why); }
  // The input or the answer is not what this validator expects: an error of the judging.
  [[noreturn]] void judge_error(const std::string& why) const {
    std::cerr << why << '\n';
    std::exit(1);
  }

  std::string input, answer, output, feedback_dir;

 private:
  static std::string read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << path << '\n';
      std::exit(1);
    }
    return read_all(in);
  }

  int finish(int code, const std::string& why) const {
    std::string path = feedback_dir;
    if (!path.empty() && path.back() != '/') path += '/';
    std::ofstream message(path + "judgemessage.txt", std::ios::binary | std::ios::app);
    message << why << '\n';
    return code;
  }
};

// The lines of a text, each without its LF and a CR directly before that LF. A text that does
// not end with LF has a last line without a line end.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    const bool ended = end != std::string::npos;
    if (!ended) end = text.size();
    std::string line = text.substr(start, end - start);
    if (ended && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Printable form of a line for a message: control bytes escaped, cut at 40 bytes.
inline std::string shown(const std::string& line) {
  std::string out = "'";
  for (std::size_t i = 0; i < line.size() && i < 40; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c < 32 || c == 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else
      out += static_cast<char>(c);
  }
  return out + (line.size() > 40 ? "...'" : "'");
}

}  // namespace judge_interface
