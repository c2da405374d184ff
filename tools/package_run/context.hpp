// What every command of package_run gets: where the package, its built programs and the build
// folder are, and the words of its command line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct Context {
  std::filesystem::path root;   // the package's folder
  std::filesystem::path bin;    // where the built programs are
  std::filesystem::path build;  // the build folder (compile database, results, pictures)
  double time_scale = 1;        // multiplies every time limit (slow builds, e.g. sanitizers)
};

// A command's options and words, as main parses them; each command reads its own.
struct Options {
  int jobs = 2;                     // programs run at a time
  std::vector<std::string> words;   // tasks (or solvers, for run)
  std::string solver;               // stress, bundle
  bool check = false;               // run, generate: --check-generated; export: --check
  bool painter = false;             // draw: the painter's BMP pictures
  bool stdio = false;               // bundle: the standard-I/O form
  std::string export_out;           // export: the folder (default BUILD/export)
  std::string export_for;           // export: "domjudge" or "kattis", the judge of the form
  double seconds = 10;              // stress: how long to search
  std::filesystem::path out = ".";  // stress: the folder for SOLVER-failure.in
  bool exported = false;            // mutate: the exported tests only
  double hunt_seconds = 0;          // mutate: stress each survivor this long for a killing test
  double slow_factor = 5;    // mutate: a mutant this many times the solver's CPU time is slow
  double slow_floor = 0.05;  // mutate: ... when it uses at least this many seconds
};
