// The one strict reader of a test, a reference answer or a contestant's output, by position and
// by token. By position, each call reads exactly at the current place (one blank here, a line
// end there, the end of the text), so a format can hold its files to one layout; by token,
// whitespace before the token is skipped. Integers are canonical decimals: an optional '-', no
// leading zero, no "-0", at most 18 digits, and inside the range the caller names.
//
// The reader has a role, and the role decides the blame: every fault throws ReadFault with the
// role, the line and column and what was expected, and a checker's main turns it into the
// role's verdict (a bad input or reference answer is a failure of the checker, a bad output is
// the contestant's). A reader of the input records every named bound it checks, for a
// validator's limits report.
//
// It reads a text in memory or a file as a stream through a window of 64 KiB, so memory stays
// bounded whatever the size of the file, and time is linear in the bytes read. Standard library
// only, C++17.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "judging/text.hpp"

namespace judge {

// Whose text is read: the test, the reference answer, or the output being judged.
enum class Role { input, answer, output };

inline const char* role_name(Role role) {
  switch (role) {
    case Role::input:
      return "input";
    case Role::answer:
      return "reference answer";
    default:
      return "output";
  }
}

class ReadFault : public std::runtime_error {
 public:
  explicit ReadFault(const std::string& what, Role role = Role::input)
      : std::runtime_error(what), role_(role) {}
  Role role() const { return role_; }

 private:
  Role role_;
};

// What counts as a line end: "\n" alone, or "\n" and "\r\n" alike.
enum class LineEnds { lf, lf_or_crlf };

// A named bound of a format. Its ends are fixed, or given by earlier numbers of the test: for
// r in [l, 10^18], the bound of r read after l is `r_bound.low_at("l", l)`. An end may also
// differ from test to test without a name (a piece's row in 2..n, with the test's n).
struct Bound {
  std::string name;
  std::int64_t low = 0, high = 0;
  // The earlier number that gives an end, by its name; empty for an end of its own.
  std::string low_by, high_by;

  // The bound with its low (high) end the earlier number `number`, whose value is `value`.
  Bound low_at(const std::string& number, std::int64_t value) const {
    Bound b = *this;
    b.low = value;
    b.low_by = number;
    return b;
  }
  Bound high_at(const std::string& number, std::int64_t value) const {
    Bound b = *this;
    b.high = value;
    b.high_by = number;
    return b;
  }

  bool relative() const { return !low_by.empty() || !high_by.empty(); }
  bool holds(std::int64_t value) const { return low <= value && value <= high; }

  // "between 1 and 10", "between l = 5 and 10": the range as a fault names it.
  std::string range_text() const {
    const auto end = [](const std::string& by, std::int64_t value) {
      return (by.empty() ? "" : by + " = ") + std::to_string(value);
    };
    return "between " + end(low_by, low) + " and " + end(high_by, high);
  }
};

// The values a test holds for one bound. Where its ends differ from value to value (a relative
// bound), `bound` has the widest of them, and an end counts as held when some value equals its
// own end.
struct BoundSeen {
  Bound bound;
  bool reached = false;
  std::int64_t min = 0, max = 0;
  bool low_held = false, high_held = false;
  bool varied = false;  // the ends were not the same for every value
};

// The bounds in the order first declared or checked.
class Bounds {
 public:
  void declare(const Bound& bound) { find(bound); }

  // Records a value of the bound. A value outside it is a broken rule of the test, named by the
  // bound, never a value recorded outside its range.
  void note(const Bound& bound, std::int64_t value) {
    if (!bound.holds(value))
      throw ReadFault(bound.name + " is " + std::to_string(value) + ", not " + bound.range_text());
    BoundSeen& seen = find(bound);
    if (!seen.reached || value < seen.min) seen.min = value;
    if (!seen.reached || value > seen.max) seen.max = value;
    seen.low_held = seen.low_held || value == bound.low;
    seen.high_held = seen.high_held || value == bound.high;
    seen.reached = true;
  }

  const std::vector<BoundSeen>& seen() const { return seen_; }

  // One line per bound: NAME, LOW, HIGH, MIN, MAX, separated by tabs; MIN and MAX empty for a
  // bound the test never reaches. A relative bound, or one whose ends differ within the test,
  // has a sixth field, the ends that some value equals ("low", "high", "low,high" or empty), and
  // an end given by an earlier number is written as that number's name ("l").
  void print(std::ostream& out) const {
    for (const auto& s : seen_) {
      const bool relative = s.bound.relative() || s.varied;
      out << s.bound.name << '\t';
      if (s.bound.low_by.empty())
        out << s.bound.low;
      else
        out << s.bound.low_by;
      out << '\t';
      if (s.bound.high_by.empty())
        out << s.bound.high;
      else
        out << s.bound.high_by;
      out << '\t';
      if (s.reached)
        out << s.min << '\t' << s.max;
      else
        out << '\t';
      if (relative)
        out << '\t' << (s.low_held ? "low" : "") << (s.low_held && s.high_held ? "," : "")
            << (s.high_held ? "high" : "");
      out << '\n';
    }
  }

 private:
  // The bound's record, its ends widened to take in the bound's.
  BoundSeen& find(const Bound& bound) {
    for (auto& s : seen_)
      if (s.bound.name == bound.name) {
        Bound& b = s.bound;
        if (bound.low != b.low || bound.high != b.high || bound.low_by != b.low_by ||
            bound.high_by != b.high_by)
          s.varied = true;
        b.low = std::min(b.low, bound.low);
        b.high = std::max(b.high, bound.high);
        if (b.low_by.empty()) b.low_by = bound.low_by;
        if (b.high_by.empty()) b.high_by = bound.high_by;
        return s;
      }
    seen_.push_back({bound});
    return seen_.back();
  }

  std::vector<BoundSeen> seen_;
};

class Reader {
 public:
  // The longest token or line kept by default; a longer one is still read to its end.
  static constexpr std::size_t default_keep = std::size_t{1} << 20;

  // Reads `text`, which must outlive the reader.
  explicit Reader(std::string_view text, Role role = Role::input, LineEnds ends = LineEnds::lf)
      : window_(text), role_(role), ends_(ends) {}
  Reader(std::string_view text, LineEnds ends) : Reader(text, Role::input, ends) {}

  // Reads an open file from where it stands; the file stays the caller's.
  Reader(std::FILE* file, Role role, LineEnds ends = LineEnds::lf)
      : file_(file), role_(role), ends_(ends) {}

  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  Role role() const { return role_; }
  Bounds& bounds() { return bounds_; }
  const Bounds& bounds() const { return bounds_; }

  // --- Bytes ---

  // The byte `ahead` places on as 0..255, or -1 past the end.
  int peek(std::size_t ahead = 0) {
    if (!have(ahead + 1)) return -1;
    return static_cast<unsigned char>(window_[at_ + ahead]);
  }

  // Takes one byte (nothing at the end).
  void skip() {
    if (!have(1)) return;
    if (window_[at_] == '\n') {
      ++line_;
      line_start_ = dropped_ + at_ + 1;
    }
    ++at_;
  }

  // --- By position ---

  bool at_end() { return !have(1); }
  bool at_line_end() { return line_end_length() > 0; }

  // Exactly one blank (' ').
  void blank() {
    if (peek() != ' ') fail("a blank");
    skip();
  }

  // Exactly one line end.
  void line_end() {
    const std::size_t length = line_end_length();
    if (length == 0) fail(ends_ == LineEnds::lf ? "a line end" : "a line end (LF or CR LF)");
    for (std::size_t i = 0; i < length; ++i) skip();
  }

  // The end of the text.
  void end() {
    if (!at_end()) fail("the end of the text");
  }

  // One or more bytes that are not whitespace; at most `keep` of them are returned, and
  // last_cut() tells whether there were more.
  std::string word(const std::string& what = "a word", std::size_t keep = default_keep) {
    std::string got;
    cut_ = false;
    for (int c = peek(); c >= 0 && !is_whitespace(static_cast<char>(c)); c = peek()) {
      if (got.size() < keep)
        got.push_back(static_cast<char>(c));
      else
        cut_ = true;
      skip();
    }
    if (got.empty() && !cut_) fail(what);
    return got;
  }

  // The word here, which must be one of `allowed` (given as "A|B|C"); a refused word is not read.
  std::string one_of(std::string_view allowed, const std::string& what) {
    std::size_t length = 0;
    for (int c = peek(); c >= 0 && !is_whitespace(static_cast<char>(c)); c = peek(++length))
      if (length > allowed.size()) break;
    std::string got;
    for (std::size_t i = 0; i < length; ++i) got.push_back(static_cast<char>(peek(i)));
    std::size_t from = 0;
    while (from <= allowed.size()) {
      std::size_t bar = allowed.find('|', from);
      if (bar == std::string_view::npos) bar = allowed.size();
      if (length > 0 && allowed.substr(from, bar - from) == got) {
        for (std::size_t i = 0; i < length; ++i) skip();
        return got;
      }
      from = bar + 1;
    }
    fail(what);
  }

  // A canonical decimal integer in [low, high], recorded under `name` for the limits report.
  std::int64_t integer(std::int64_t low, std::int64_t high, const std::string& name) {
    return integer(Bound{name, low, high});
  }

  // A canonical decimal integer within the bound, recorded under its name.
  std::int64_t integer(const Bound& bound) {
    const std::string& name = bound.name;
    // A canonical 64-bit integer has at most 20 bytes; a longer token is looked at only as far
    // as needed to tell a long number (out of range) from something else, so the window stays
    // small whatever its length.
    constexpr std::size_t longest = 64;
    std::size_t length = 0;
    for (int c = peek(); c >= 0 && !is_whitespace(static_cast<char>(c)); c = peek(++length))
      if (length > longest) break;
    std::string token;
    for (std::size_t i = 0; i < length; ++i) token.push_back(static_cast<char>(peek(i)));
    if (length == 0) fail(name);
    const std::string range = " " + bound.range_text();
    const auto decimal = canonical_decimal(token);
    if (decimal.form == DecimalForm::not_decimal) fail(name + " (a decimal integer)");
    if (decimal.form == DecimalForm::out_of_range) fail(name + range, "out of range");
    if (!bound.holds(decimal.value)) fail(name + range);
    for (std::size_t i = 0; i < length; ++i) skip();
    note(bound, decimal.value);
    return decimal.value;
  }

  // A value the format derives (a length, a sum, a corner) checked against its bound and
  // recorded like a read one; a value outside is a fault at the current place.
  void check(const Bound& bound, std::int64_t value) {
    if (!bound.holds(value))
      fault("line " + std::to_string(line_) + ": " + bound.name + " is " + std::to_string(value) +
            ", not " + bound.range_text());
    note(bound, value);
  }

  // The bytes up to the next line end or the end of the text (at most `keep` of them returned,
  // last_cut() tells whether there were more); the line end is not read.
  std::string rest_of_line(std::size_t keep = default_keep) {
    std::string got;
    cut_ = false;
    while (!at_end() && line_end_length() == 0) {
      if (got.size() < keep)
        got.push_back(static_cast<char>(peek()));
      else
        cut_ = true;
      skip();
    }
    return got;
  }

  // The text from here to its end, read into memory but not taken, for a format that must see
  // the whole test before it reads it; valid until the reader moves on. Linear in the bytes.
  std::string_view remaining() {
    while (have(window_.size() - at_ + 1)) {
    }
    return window_.substr(at_);
  }

  // Whether the last word, token or line read was longer than what it returned.
  bool last_cut() const { return cut_; }

  // --- By token: whitespace (line ends included) is skipped first ---

  std::string token(const std::string& what = "a token", std::size_t keep = default_keep) {
    skip_whitespace();
    return word(what, keep);
  }

  std::int64_t token_integer(std::int64_t low, std::int64_t high, const std::string& name) {
    skip_whitespace();
    return integer(low, high, name);
  }

  std::int64_t token_integer(const Bound& bound) {
    skip_whitespace();
    return integer(bound);
  }

  void skip_whitespace() {
    while (peek() >= 0 && is_whitespace(static_cast<char>(peek()))) skip();
  }

  // Nothing but whitespace up to the end of the text.
  void only_whitespace_left() {
    skip_whitespace();
    end();
  }

  // --- Where the reader stands, 1-based ---

  std::size_t line() const { return line_; }
  std::size_t column() const { return dropped_ + at_ - line_start_ + 1; }

  // Throws a ReadFault that names this place, what was expected and what stands here, and
  // why it does not do when that is not plain from the two (`why`, e.g. "out of range").
  [[noreturn]] void fail(const std::string& expected, const std::string& why = "") {
    std::string found = "the end of the text";
    if (!at_end()) {
      std::string piece;
      for (int c = peek(); c >= 0 && piece.size() < 21; c = peek(piece.size())) {
        if (!piece.empty() && is_whitespace(static_cast<char>(c))) break;
        piece.push_back(static_cast<char>(c));
        if (is_whitespace(static_cast<char>(c))) break;
      }
      found = shown(piece, 20);
    }
    fault("line " + std::to_string(line_) + ", column " + std::to_string(column()) + ": expected " +
          expected + ", found " + found + (why.empty() ? "" : " (" + why + ")"));
  }

  // Throws a ReadFault with this reader's role and the reason as given.
  [[noreturn]] void fault(const std::string& reason) const { throw ReadFault(reason, role_); }

  // The one decimal parser (read_decimal), held to the canonical form: no '+', no leading
  // zero, no "-0".
  static Decimal canonical_decimal(std::string_view token) {
    if (token.empty() || token[0] == '+') return {};
    const std::size_t sign = token[0] == '-' ? 1 : 0;
    if (token.size() > sign + 1 && token[sign] == '0') return {};  // "01", "-00"
    if (token == "-0") return {};
    return read_decimal(token);
  }

 private:
  static constexpr std::size_t chunk = std::size_t{1} << 16;

  // Whether `count` bytes from here are there, reading more of the file when needed. The
  // window keeps only what is not yet read, so it stays below `count` plus one chunk.
  bool have(std::size_t count) {
    if (at_ + count <= window_.size()) return true;
    if (file_ == nullptr || file_ended_) return false;
    buffer_.erase(0, at_);
    dropped_ += at_;
    at_ = 0;
    // Read straight into the buffer: a chunk-sized array on the stack would make every call,
    // the quick return above included, set up and clear that much stack under AddressSanitizer.
    while (buffer_.size() < count && !file_ended_) {
      const std::size_t kept = buffer_.size();
      buffer_.resize(kept + chunk);
      const std::size_t got = std::fread(buffer_.data() + kept, 1, chunk, file_);
      buffer_.resize(kept + got);
      if (got < chunk) file_ended_ = true;
    }
    if (std::ferror(file_)) fault(std::string("the ") + role_name(role_) + " cannot be read");
    window_ = buffer_;
    return count <= window_.size();
  }

  std::size_t line_end_length() {
    const int c = peek();
    if (c == '\n') return 1;
    if (ends_ == LineEnds::lf_or_crlf && c == '\r' && peek(1) == '\n') return 2;
    return 0;
  }

  void note(const Bound& bound, std::int64_t value) {
    // Only a test's bounds are reported; an output may name a value per line.
    if (role_ == Role::input) bounds_.note(bound, value);
  }

  std::string_view window_;
  std::string buffer_;
  std::FILE* file_ = nullptr;
  bool file_ended_ = false;
  Role role_;
  LineEnds ends_;
  Bounds bounds_;
  bool cut_ = false;
  std::size_t at_ = 0, dropped_ = 0, line_ = 1, line_start_ = 0;
};

}  // namespace judge
