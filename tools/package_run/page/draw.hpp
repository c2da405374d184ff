// ./package draw [--painter] [TASK ...]: the pictures of the tests. For every selected task whose
// file names a drawing program, each test is validated (an unexported test by the task's lax
// validator, when it names one), the reference solver answers it, and the program draws the
// two as SVG. A task's pictures are drawn into a new folder beside BUILD/pictures/<task> and
// swapped in whole when done, with the task's part of the page (section.html). The page,
// BUILD/pictures/index.html, is then made from the parts of every task of the package that has
// one, so drawing some tasks keeps the others on it. It shows each test's picture, name, recipe
// line, size, the reference's first answer line and the verdicts of the last recorded run
// (BUILD/results/<task>.tsv), or at that test why it was not drawn ("invalid: REASON", ...).
// Every path and id on the page is made of the task's and test's names: links percent-encode
// every byte outside the unreserved set and are relative to the page, ids use [A-Za-z0-9_-].
// With painter_style, the tasks whose file says "pictures painter" get instead the painter's
// picture of each test, BUILD/pictures/<task>/NN.bmp, from the painter_picture program.
#pragma once

#include <string>
#include <vector>

#include "tools/package_run/engine/context.hpp"

// 0 when every picture was drawn, 1 when some test could not be drawn (after the page is
// written, showing why at that test).
struct DrawOptions {
  bool painter = false;            // the test painter's BMP pictures instead
  std::vector<std::string> words;  // tasks
};

int draw_command(const Context& ctx, const DrawOptions& options);

// A path segment for a link: every byte but the unreserved A-Z a-z 0-9 - . _ ~ as %XX.
std::string percent_encoded(const std::string& segment);

// An id made of A-Z a-z 0-9 and '-': every other byte, '_' included, as _XX (so two names never
// share an id).
std::string safe_id(const std::string& name);
