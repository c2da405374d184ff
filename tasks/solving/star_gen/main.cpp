// star_gen SEED N: prints the star test fixed by the two arguments to standard output.
#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "tasks/solving/star_gen/star_gen.hpp"

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A reader that goes away then shows as a failed write, reported like a full disk.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  // Unsynchronised, std::cout hands each block straight to the system in one write.
  std::ios::sync_with_stdio(false);
  const std::vector<std::string_view> args(argv, argv + argc);
  return run_star_gen(args, std::cout, std::cerr);
}
