// ./package draw: each test of the tasks with pictures, drawn as the test painter draws it (the
// text of the test as if typed into its field), headless, as BUILD/pictures/<task>/NN.bmp, so the
// source tree stays clean.
#pragma once

#include <string>
#include <vector>

#include "tools/package_run/judging.hpp"

// Exit code 0 when every picture was drawn, 1 when one stays empty.
int command_draw(const Context& ctx, const std::vector<std::string>& words);
