// triangle_gen KIND SEED SIZE: one triangle test on standard output. KIND is random, touching,
// collinear, inside, crossing, far or near; the same arguments always give the same bytes.
#include <iostream>

#include "tasks/triangle/generators/triangle_gen.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: triangle_gen KIND SEED SIZE\n";
    return 2;
  }
  TestRandom random(static_cast<std::uint64_t>(generator_argument(argc, argv, 2, "SEED")));
  const auto test = triangle_gen::make(argv[1], random, generator_argument(argc, argv, 3, "SIZE"));
  if (!test) {
    std::cerr << "triangle_gen: unknown kind '" << argv[1] << "'\n";
    return 2;
  }
  std::cout << triangle_gen::format(*test);
  return std::cout.flush() ? 0 : 1;
}
