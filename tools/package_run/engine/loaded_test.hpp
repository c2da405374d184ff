// One test of a task as a command takes it: the one shape of a test once it is read, for run,
// validate and the export alike.
#pragma once

#include <string>

#include "driver/recipe.hpp"

struct LoadedTest {
  RecipeEntry entry;       // the recipe's line: its name, layout, whether it is exported
  std::string text;        // in the layout the command reads it in: its own, or the problem's
  std::string invalid;     // why the task's validator (or a judge's input validator) rejects it
  std::string answer;      // the reference's, where the command takes it (the export's tests)
  bool converted = false;  // the text was converted from the layout it is stored in
};
