// A test of the solving task. As the statement gives it: a line "n s", then n lines "r g",
// single blanks, 0 <= n <= 100 (the size of the task table) and every other number within
// 10^6 in magnitude. As the solver reads it (the lax reading, for the tests that pin what it
// tolerates): token numbers in its own syntax spread over lines in any way, n at most 100 (n of
// 0 or less means no pairs), and nothing after the last pair. Read by the package's validator,
// the exported input validator and the drawing program; written by write_test. Linear. C++17.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "judging/reader.hpp"
#include "tasks/solver_reading.hpp"

namespace solving_format {

inline constexpr std::int64_t max_tasks = 100, value_limit = 1000000;

inline const judge::Bound n{"n", 0, max_tasks};
inline const judge::Bound s{"s", -value_limit, value_limit};
inline const judge::Bound r{"r", -value_limit, value_limit};
inline const judge::Bound g{"g", -value_limit, value_limit};

struct Task {
  std::int64_t requirement = 0, gain = 0;
};

struct Test {
  std::int64_t start = 0;
  std::vector<Task> tasks;
};

inline Test read_test(judge::Reader& in) {
  for (const auto* bound : {&n, &s, &r, &g}) in.bounds().declare(*bound);
  Test test;
  const std::int64_t count = in.integer(n);
  in.blank();
  test.start = in.integer(s);
  in.line_end();
  for (std::int64_t i = 0; i < count; ++i) {
    Task task;
    task.requirement = in.integer(r);
    in.blank();
    task.gain = in.integer(g);
    in.line_end();
    test.tasks.push_back(task);
  }
  in.end();
  return test;
}

inline Test read_test_lax(judge::Reader& in) {
  constexpr std::int64_t least = std::numeric_limits<std::int32_t>::min();
  const judge::Bound lax_n{"n", least, max_tasks};
  Test test;
  std::int64_t count = solver_reading::token_number(in, "n");
  in.check(lax_n, count);
  test.start = solver_reading::token_number(in, "the starting level");
  for (std::int64_t i = 1; i <= count; ++i) {
    Task task;
    task.requirement =
        solver_reading::token_number(in, "the requirement of task " + std::to_string(i));
    task.gain = solver_reading::token_number(in, "the gain of task " + std::to_string(i));
    test.tasks.push_back(task);
  }
  solver_reading::only_blanks_left(in, "text after the last pair");
  return test;
}

inline std::string write_test(const Test& test) {
  std::string text = std::to_string(test.tasks.size()) + " " + std::to_string(test.start) + "\n";
  for (const Task& t : test.tasks)
    text += std::to_string(t.requirement) + " " + std::to_string(t.gain) + "\n";
  return text;
}

}  // namespace solving_format
