// One row of a bad-input table: runs a built program through the black-box runner and checks
// everything it left behind: how it ended, both output streams, and the exact set of files in
// its folder (inputs unchanged, the listed outputs, nothing more). Each run is one process.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/process.hpp"

namespace robustness {

// Bytes that a stream or file must hold: exactly; exactly but for one code address, eight
// hexadecimal digits that a program may choose; or a whole match of a regular expression (for
// short texts only, such as one of two verdicts).
struct Bytes {
  enum Kind { exact, with_address, pattern } kind = exact;
  std::string text;  // with_address: "{address}" marks where the digits stand

  static constexpr std::string_view address_mark = "{address}";

  bool matches(const std::string& bytes) const {
    switch (kind) {
      case exact:
        return bytes == text;
      case pattern:
        return std::regex_match(bytes, std::regex(text));
      case with_address: {
        const std::size_t at = text.find(address_mark);
        if (at == std::string::npos) return bytes == text;
        const std::size_t rest = at + address_mark.size();
        if (bytes.size() != text.size() - address_mark.size() + 8) return false;
        if (bytes.compare(0, at, text, 0, at) != 0) return false;
        for (std::size_t i = at; i < at + 8; ++i) {
          if (!std::isxdigit(static_cast<unsigned char>(bytes[i]))) return false;
        }
        return bytes.compare(at + 8, std::string::npos, text, rest) == 0;
      }
    }
    return false;
  }
};

inline Bytes exactly(std::string text) {
  return Bytes{Bytes::exact, std::move(text)};
}
inline Bytes with_address(std::string text) {
  return Bytes{Bytes::with_address, std::move(text)};
}
inline Bytes matching(std::string pattern) {
  return Bytes{Bytes::pattern, std::move(pattern)};
}

// A string literal with every byte it holds, NUL bytes included.
template <std::size_t N>
std::string bytes_of(const char (&literal_bytes)[N]) {
  return std::string(literal_bytes, N - 1);
}

// text as a regular expression that matches only itself (no NUL bytes).
inline std::string literal(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// Bytes shown readably in a failure message: printable ASCII as is, the rest escaped.
inline std::string shown(const std::string& bytes, std::size_t limit = 300) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (std::isprint(c)) {
      out += static_cast<char>(c);
    } else {
      constexpr char digits[] = "0123456789abcdef";
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  if (bytes.size() > limit) out += "...(" + std::to_string(bytes.size()) + " bytes)";
  return out;
}

struct Expected {
  int exit_code = 0;
  int signal = 0;  // the signal that must end the program; 0 for a normal exit
  Bytes out = exactly("");
  Bytes err = exactly("");
  // Files the program must leave besides its unchanged inputs; no other file may exist.
  std::map<std::string, Bytes> outputs;
};

// Bad input must never make a program hang; a clean run of any of them takes well under this,
// sanitizers included.
inline constexpr double run_time_limit_seconds = 60;

inline void expect_run(process::Run run, const Expected& expected) {
  run.timeout_seconds = run_time_limit_seconds;
  const process::Result r = process::run(run);
  EXPECT_FALSE(r.timed_out) << "still running after " << run.timeout_seconds << " s";
  EXPECT_EQ(r.signal, expected.signal) << "stderr: " << shown(r.err);
  if (expected.signal == 0) {
    EXPECT_EQ(r.exit_code, expected.exit_code) << "stderr: " << shown(r.err);
  }
  EXPECT_TRUE(expected.out.matches(r.out))
      << "stdout: " << shown(r.out) << "\nwanted: " << shown(expected.out.text);
  EXPECT_TRUE(expected.err.matches(r.err))
      << "stderr: " << shown(r.err) << "\nwanted: " << shown(expected.err.text);

  std::map<std::string, Bytes> wanted = expected.outputs;
  for (const auto& [name, bytes] : run.files) wanted.emplace(name, exactly(bytes));
  for (const auto& [name, bytes] : r.files) {
    const auto w = wanted.find(name);
    if (w == wanted.end()) {
      ADD_FAILURE() << "unexpected file " << name << ": " << shown(bytes);
    } else {
      EXPECT_TRUE(w->second.matches(bytes))
          << name << ": " << shown(bytes) << "\nwanted: " << shown(w->second.text);
    }
  }
  for (const auto& [name, bytes] : wanted) {
    EXPECT_TRUE(r.files.count(name)) << "missing file " << name;
  }
}

// One row: what to run and what it must leave. The name is the test's name (letters, digits
// and underscores).
struct Row {
  std::string name;
  process::Run run;
  Expected expected;
};

// A row as its test takes it, shared: GoogleTest copies each parameter several times while it
// registers the tests, in every process that runs one of them, and some rows hold inputs of a
// megabyte. Shared, a process of one row starts in a tenth of the time under the sanitizers.
using SharedRow = std::shared_ptr<const Row>;

inline std::vector<SharedRow> shared(std::vector<Row> rows) {
  std::vector<SharedRow> out;
  out.reserve(rows.size());
  for (auto& row : rows) out.push_back(std::make_shared<const Row>(std::move(row)));
  return out;
}

// The test listing shows the row's name only; inputs may hold any bytes.
inline void PrintTo(const SharedRow& row, std::ostream* os) {
  *os << row->name;
}

inline std::string row_name(const testing::TestParamInfo<SharedRow>& info) {
  return info.param->name;
}

// Appends each of runs twice: with standard output closed and with it on a full device, the
// name followed by "_stdout_closed" or "_stdout_full". Nothing reaches such an output.
inline void add_broken_stdout_runs(std::vector<Row>& rows, const std::vector<Row>& runs) {
  const std::pair<process::Stdout, const char*> broken[] = {
      {process::Stdout::closed, "_stdout_closed"},
      {process::Stdout::full_device, "_stdout_full"},
  };
  for (const Row& run : runs) {
    for (const auto& [mode, suffix] : broken) {
      Row row = run;
      row.name += suffix;
      row.run.stdout_mode = mode;
      row.expected.out = exactly("");
      rows.push_back(std::move(row));
    }
  }
}

// Every table instantiates this suite with its rows; its one test runs a row.
class BadInput : public testing::TestWithParam<SharedRow> {};

}  // namespace robustness
