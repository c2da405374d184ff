// The pictures of ./package draw, in BUILD/pictures/<task>/: the SVG picture of each test with
// the reference's answer (page/svg.cpp), or the painter's BMP picture of it (page/painter.cpp).
// Each kind is drawn into a new folder that keeps the other kind and is swapped in whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/files.hpp"
#include "driver/task_file.hpp"
#include "tools/package_run/engine/context.hpp"
#include "tools/package_run/engine/selection.hpp"
#include "tools/package_run/page/page.hpp"

// The folder of a task's pictures: its name, unless that cannot be a folder of its own (then
// UsageError).
std::filesystem::path pictures_folder(const Context& ctx, const TaskFile& task);

// Copies the files of the folder's target into the new folder, but those with the extension:
// the kind of picture that is drawn again (the SVG pictures and the BMP ones share a folder).
void keep_all_but(const files::NewFolder& folder, const std::string& extension);

// Every test of the task validated, answered by the reference and drawn into folder as NN.svg,
// `jobs` at a time; one test's failure is said in its Shown and stops no other.
std::vector<Shown> draw_svg_pictures(const Context& ctx, const TaskFile& task,
                                     const std::filesystem::path& folder, int jobs);

// The painter's BMP of each test of the selected tasks whose file says "pictures painter", as
// the window saves it. Says each failure and the count; returns 0 when all were drawn, else 1.
int draw_painter_pictures(const Context& ctx, const std::vector<Selected>& selected);
