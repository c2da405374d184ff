// solving_sol: reads "solving.in", writes the greedy count to "solving.out", and reports a
// failed open, a bad number or an overfull task table as a one-line run-time error with the
// error code as exit code. Linear in the input, O(n^2) in the search.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ios>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "common/token_number.hpp"
#include "tasks/solving/solving_sol/greedy_count.hpp"

// Run-time error codes: the number in the report and the exit code.
enum RuntimeErrorCode : int {
  file_not_found = 2,
  path_not_found = 3,
  too_many_open_files = 4,
  access_denied = 5,
  disk_read_error = 100,
  disk_write_error = 101,
  invalid_numeric_format = 106,
  range_check_error = 201,
};

// The task table holds 100 tasks.
inline constexpr std::int32_t task_table_size = 100;

// "Runtime error   2 at 0040B1E4" and a line end: the code right-aligned in three places and
// a code address, fixed here, as eight upper-case hexadecimal digits.
inline std::string runtime_error_line(int code) {
  char line[48];
  std::snprintf(line, sizeof line, "Runtime error %3d at %08X\r\n", code, 0x0040B1E4u);
  return line;
}

// The run-time error code for a file that could not be opened, from the system's error number.
// A failure without a more precise code counts as access denied.
inline int open_error_code(int error_number) {
  switch (error_number) {
    case ENOENT:
      return file_not_found;
    case ENOTDIR:
      return path_not_found;
    case EMFILE:
    case ENFILE:
      return too_many_open_files;
    default:
      return access_denied;
  }
}

// Reads n, the starting level and n pairs, and writes the count and a line end. Returns 0 or
// the run-time error code, having written nothing: invalid_numeric_format for a token that is
// not a 32-bit integer, range_check_error when a pair would be stored past the 100th task (the
// first 100 pairs are read first, so a bad number among them is reported as such).
inline int solve_solving(std::streambuf& in, std::ostream& out) {
  const auto n = read_token_number(in);
  if (!n) return invalid_numeric_format;
  const auto level = read_token_number(in);
  if (!level) return invalid_numeric_format;
  std::vector<Task> tasks;
  for (std::int32_t i = 1; i <= *n; ++i) {
    if (i > task_table_size) return range_check_error;
    const auto requirement = read_token_number(in);
    if (!requirement) return invalid_numeric_format;
    const auto gain = read_token_number(in);
    if (!gain) return invalid_numeric_format;
    tasks.push_back({*requirement, *gain});
  }
  out << count_solved(*level, tasks) << "\r\n";
  return 0;
}

// The whole run in the current folder. Writes the run-time error line to console on failure
// and returns the exit code. "solving.out" is created only once "solving.in" is open, and
// stays empty after any later error.
inline int run_solving_files(std::ostream& console) {
  const auto fail = [&console](int code) {
    console << runtime_error_line(code) << std::flush;
    return code;
  };

  errno = 0;
  std::ifstream in("solving.in", std::ios::binary);
  if (!in) return fail(open_error_code(errno));
  std::error_code ec;
  // A folder opens for reading here but cannot be read as a file.
  if (std::filesystem::is_directory("solving.in", ec)) return fail(access_denied);

  errno = 0;
  std::ofstream out("solving.out", std::ios::binary | std::ios::trunc);
  if (!out) return fail(open_error_code(errno));

  int code = 0;
  try {
    code = solve_solving(*in.rdbuf(), out);
  } catch (const std::ios_base::failure&) {
    code = disk_read_error;
  }
  if (code != 0) return fail(code);
  out.close();
  if (out.fail()) return fail(disk_write_error);
  return 0;
}
