// A task file (tasks/<task>/<name>.task) tells the main job everything about one task, one key
// and its value per line:
//
//   input pawns.in
//   checker numbers 1e-6
//   solver board_sol_e four wrong-answer
//
// The keys, the form of each one's value and what it says are the table of task_file.cpp
// (task_file_keys()); README.md's table of task-file keys names the same keys, and a test holds
// the two to it. Blank lines and lines starting with '#' are ignored. The checker gets
// "--layout L" before its three files, and the validator "--layout L", when the task has layouts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "driver/task.hpp"

// One line of a task file while it is read, with the task read so far (task_file.cpp).
struct TaskFileLine;

// A key of the task file, as the reader knows it.
struct TaskFileKey {
  static constexpr std::size_t any_words = std::numeric_limits<std::size_t>::max();

  std::string_view name;
  std::string_view value;  // the form of the words after the key: "NAME UUID [LAYOUT]"
  std::size_t min_words = 1, max_words = 1;
  bool once = true;  // a key of one value: a second line would silently replace the first
  // The fault when the value has too few or too many words; empty: "'KEY' takes one value".
  std::string_view miscounted;
  std::string_view about;  // what the key says of the task, in a line
  // Reads the line's words, already counted, into the task; throws as read_task_file does.
  void (*read)(TaskFileLine& line) = nullptr;
};

// Every key a task file may hold.
std::span<const TaskFileKey> task_file_keys();

// Throws UsageError naming the file and line on an unknown key, a bad value, a key of
// one value given twice, two solvers or two problems of one name, or a name that is not a file
// name (empty, ".", ".." or holding a '/'): programs, tests and the input and output files are
// files of the package's folders, never paths.
TaskFile read_task_file(const std::filesystem::path& path);

// Every task file under ROOT/tasks, in path order; throws as read_task_file does, as read_recipe
// does on each task's recipe, and when two of them export problems of one name.
std::vector<TaskFile> read_task_files(const std::filesystem::path& root);
