// generators/ of an exported problem: how each test a program makes is made again, and a README
// whose example is the problem's own.
#include <sstream>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/process.hpp"
#include "tools/package_run/commands/bundle.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/export/problem.hpp"

namespace fs = std::filesystem;

namespace {

// The problem's example line for the README, beside its statement and programs file.
constexpr const char* example_file = "generators_example";

// The words are joined with single spaces, so {"gen", "16"} becomes "gen 16". The first word is
// the program whose source add_generators bundles.
std::string recipe_command(const RecipeEntry& entry) {
  std::string line;
  for (const auto& word : entry.command) line += (line.empty() ? "" : " ") + word;
  return line;
}

}  // namespace

std::string read_generators_example(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as present and ends in the
  // read error below rather than passing for a problem without an example.
  if (fs::symlink_status(path, error).type() == fs::file_type::not_found) return "";
  const auto text = process::read_file(path.string());
  if (!text) throw UsageError("cannot read " + path.string());
  std::istringstream lines(*text);
  std::string example;
  for (std::string line; std::getline(lines, line);) {
    // Without this, the carriage return of a CRLF file would stay at the end of the example and
    // reach the README's command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The blank test comes first, so front() is never called on an empty line. A '#' marks a
    // comment only in the first column.
    if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#') continue;
    if (!example.empty()) throw UsageError(path.string() + " holds more than one example line");
    example = line;
  }
  if (example.empty()) throw UsageError(path.string() + " holds no example line");
  try {
    // The returned command is dropped: the call is here for its checks, so that a malformed line
    // is reported with the path of its file.
    example_shell_command(example);
  } catch (const std::runtime_error& e) {
    throw UsageError(path.string() + ": " + e.what());
  }
  return example;
}

// Reads made.samples and made.secret, so the tests must be in place before this runs. The set of
// programs names each generator or converter once, however many tests use it.
void add_generators(ProblemExport& made) {
  std::set<std::string> programs;
  std::string commands;
  for (const auto* group : {&made.samples, &made.secret})
    for (const auto& c : *group) {
      const std::string name =
          std::string("data/") + (c.entry.sample ? "sample/" : "secret/") + c.entry.test + ".in";
      std::string line;
      if (!c.entry.manual()) {
        line = recipe_command(c.entry);
        programs.insert(c.entry.command.front());
      } else if (c.converted) {
        // The manual file is the test as the task stores it, in its own layout. c.text is already
        // in the problem's layout, and the converter stage added below would convert it a second
        // time.
        const auto stored = process::read_file(test_path(made.task, c.entry).string());
        made.text("generators/manual/" + c.entry.test + ".in", stored ? *stored : "");
        line = "manual/" + c.entry.test + ".in";
      } else {
        continue;  // written by hand: the test itself
      }
      // Applies to generated and manual tests alike: the converter is one more stage, given the
      // layout it reads and the layout it writes, as in "gen 16 | convert a b".
      if (c.converted) {
        line += " | " + made.task.convert + " " + c.entry.layout + " " + made.problem.layout;
        programs.insert(made.task.convert);
      }
      commands += name + ": " + line + "\n";
    }
  // Read before the early return, so a malformed example file is reported even when no test is
  // made by a program.
  const std::string example = read_generators_example(made.sources / example_file);
  // A manual/ file is added only along with a command line, so at this point nothing has been
  // written under generators/ and the problem gets no such folder.
  if (commands.empty()) return;
  for (const auto& p : programs) made.text("generators/" + p + ".cpp", bundle_source(made.ctx, p));
  if (!made.task.recipe.empty())
    if (const auto recipe = process::read_file(made.task.recipe.string()))
      made.text("generators/tests.recipe", *recipe);
  made.text("generators/commands.txt", commands);
  made.text("generators/README.txt", generators_readme(programs, example));
}

std::string example_shell_command(const std::string& line) {
  // The first ": " separates test from command. Position 0 would mean an empty test name, so it is
  // refused like a missing separator.
  const auto colon = line.find(": ");
  if (colon == 0 || colon == std::string::npos)
    throw UsageError("'" + line + "' is not TEST: COMMAND");
  // Only the file name is kept, so "data/secret/16.in" is written as 16.in in the directory where
  // the command runs.
  const std::string test = fs::path(line.substr(0, colon)).filename().string();
  std::vector<std::string> stages;
  const std::string command = line.substr(colon + 2);
  // For "gen 16 | convert a b" the first bar is at 6, giving "gen 16", and start moves to 9. The
  // next search finds none, and substr clamps the huge count to the end, giving "convert a b". At
  // least one stage is always pushed, so front() below is valid.
  for (std::size_t start = 0;;) {
    const auto bar = command.find(" | ", start);
    stages.push_back(command.substr(start, bar - start));
    if (bar == std::string::npos) break;
    start = bar + 3;
  }
  // A test written by hand in another layout is the first converter's standard input.
  std::string input;
  // The file is not a program, so it leaves the stages and becomes a redirection: "manual/03.in |
  // convert a b" for 03.in turns into "./convert a b < manual/03.in > 03.in".
  if (stages.front().starts_with("manual/")) {
    input = stages.front();
    stages.erase(stages.begin());
  }
  std::string shell;
  for (const auto& stage : stages) {
    // Two separators in a row give an empty stage and an extra space gives one that starts with a
    // space; either would put a bare "./" in the command.
    if (stage.empty() || stage.front() == ' ')
      throw UsageError("'" + line + "' has an empty program");
    shell += (shell.empty() ? "./" : " | ./") + stage;
    // Cleared after its first use, so only the first program reads the file and the later ones
    // read the pipe.
    if (!input.empty()) {
      shell += " < " + input;
      input.clear();
    }
  }
  // The test is empty when its path ends in a slash, and the shell command is empty when a manual/
  // file was the only stage.
  if (test.empty() || shell.empty()) throw UsageError("'" + line + "' names no test or no program");
  return shell + " > " + test;
}

// The build lines follow the set's sorted order, and each names the PROGRAM.cpp that
// add_generators puts beside the README.
std::string generators_readme(const std::set<std::string>& programs, const std::string& example) {
  std::string build;
  for (const auto& p : programs) build += "    c++ -std=c++20 -O2 -o " + p + " " + p + ".cpp\n";
  const std::string how =
      example.empty()
          ? "\nthen run the COMMAND of a line of commands.txt with ./ before each program, a file "
            "of\nmanual/ as the standard input of the program after it: the last program's "
            "standard\noutput is the test.\n"
          : "\nthen, for example, for \"" + example + "\":\n\n    " +
                example_shell_command(example) + "\n";
  return "How the tests of this problem were made.\n\n"
         "commands.txt holds one line per test that a program makes, \"TEST: COMMAND\", where\n"
         "COMMAND is a program and its arguments, or a file of manual/ (a test written by hand\n"
         "in another layout), followed by \"| PROGRAM ARGS\" when that output is converted: the\n"
         "test is the last program's standard output, the same bytes at every run, with LF\n"
         "line ends. A test that commands.txt does not name was written by hand as it stands.\n"
         "tests.recipe is the package's own list of its tests (NN, the layout, \"sample\" or\n"
         "\"unexported\", and how each is made); its comments are the tests' descriptions.\n\n"
         "Build the programs, each one C++ source:\n\n" +
         build + how;
}
