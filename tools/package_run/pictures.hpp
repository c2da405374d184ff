// The pictures of the tests (./package draw): for every task whose file names a drawing program,
// the reference solver's answer to each test and the program's SVG picture of the two, saved as
// BUILD/pictures/<task>/NN.svg, and one page, BUILD/pictures/index.html, that shows them all
// with each test's name, recipe line, size, the reference's first answer line and the verdicts
// of the last recorded run (BUILD/results/<task>.tsv, when there is one).
// With painter_style, the tasks whose file says "pictures painter" get instead the painter's
// picture of each test, BUILD/pictures/<task>/NN.bmp, from the painter_picture program.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "judging/task_file.hpp"
#include "tools/package_run/judging.hpp"

// Returns 0 when every picture was drawn, 1 when some test could not be drawn (the page still
// shows every test and says what went wrong).
int draw_pictures(const Context& ctx, const std::vector<TaskFile>& tasks, bool painter_style,
                  int jobs = 2);

// The verdicts of a recorded run: a first line "test" and the solver names, then a line per test,
// its name and one short verdict per solver, all separated by tabs.
struct RecordedRun {
  std::vector<std::string> solvers;
  std::map<std::string, std::vector<std::string>> verdicts;  // test name -> one per solver
};

// Empty when the file does not exist. Lines whose number of fields differs from the first
// line's are left out, each named in `warnings`.
std::optional<RecordedRun> read_recorded_run(const std::filesystem::path& path,
                                             std::vector<std::string>& warnings);
