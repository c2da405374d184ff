// The pictures page of ./package draw (BUILD/pictures/index.html): each task's part of it, kept
// in the task's pictures folder, and the page made of the parts. Every text on it is escaped
// (page/html.hpp); links and ids are made of the task's and test's names (page/draw.hpp).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "driver/recipe.hpp"
#include "driver/task_file.hpp"
#include "tools/package_run/engine/recorded_run.hpp"

// What the page says about one test.
struct Shown {
  RecipeEntry entry;
  std::string size;         // "12 bytes, 2 lines"; empty when the test could not be read
  std::string answer_line;  // the reference's first line
  std::string picture;      // the file's name in the task's folder; empty when not drawn
  std::string failure;      // why it was not drawn
};

// "1 test", "3 tests".
std::string plural(std::size_t n, const std::string& word);

// The task's part of the page, with links relative to the page: its tests, each with its picture
// or why it has none, its recipe line, size, the reference's first answer line and the verdicts
// of the recorded run, when there is one (results_name names its file), after the strength
// section (strength.hpp's HTML, or empty).
std::string task_section(const TaskFile& task, const std::vector<Shown>& tests,
                         const std::optional<RecordedRun>& run, const std::string& results_name,
                         const std::string& strength);

// The whole page: its head and style, then the tasks' parts in order.
std::string pictures_page(const std::vector<std::string>& sections);
