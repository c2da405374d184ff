// mutant_points --root ROOT --build BUILD TARGET: the mutation points of a program of the
// package on standard output, as a mutant list (see mutant_list.hpp).
// Exit 0; 1 and one line on standard error when the program cannot be found or parsed; 2 on a
// usage error.
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/mutant_points/mutant_points.hpp"

int main(int argc, char** argv) {
  std::string root, build, target;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--root" || arg == "--build") && i + 1 < argc)
      (arg == "--root" ? root : build) = argv[++i];
    else if (target.empty() && !arg.starts_with("-"))
      target = arg;
    else
      target.clear(), root.clear();
  }
  if (root.empty() || build.empty() || target.empty()) {
    std::cerr << "usage: mutant_points --root ROOT --build BUILD TARGET\n";
    return 2;
  }
  try {
    std::cout << mutation::write_list(mutation::find_mutants(root, build, target));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "mutant_points: " << e.what() << "\n";
    return 1;
  }
}
