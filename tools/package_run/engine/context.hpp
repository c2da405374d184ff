// What every command of package_run gets: where the package, its built programs and the build
// folder are, and how many programs may run at once. Each command's own options and words are
// a struct of its own, declared with the command.
#pragma once

#include <filesystem>

struct Context {
  std::filesystem::path root;   // the package's folder
  std::filesystem::path bin;    // where the built programs are
  std::filesystem::path build;  // the build folder (compile database, results, pictures)
  double time_scale = 1;        // multiplies every time limit (slow builds, e.g. sanitizers)
  int jobs = 2;                 // programs run at a time
  // Every run measured again, none taken from the cache of judged runs (BUILD/judged), which
  // keeps the new outcomes all the same.
  bool fresh = false;
};

// package_run's exit codes.
enum ExitCode {
  exit_ok = 0,
  exit_findings = 1,  // the command found a fault: a solver against its expectation, an invalid
                      // test, a failed check
  exit_usage = 2,     // the command cannot be done as asked: its words and options, or a task
                      // file or folder it cannot read as asked
  exit_failure = 3,   // the tool itself failed, or a program it runs: a program not built or
                      // broken, a file it cannot write, a statement LaTeX cannot typeset
};
