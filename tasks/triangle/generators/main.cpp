// triangle_gen KIND SEED SIZE: one triangle test on standard output. KIND is random, touching,
// collinear, inside, crossing, far, near, precision-leg, precision-hypotenuse, precision-segment
// or precision-near (legs of about 32 SIZE, up to the bounds); SEED is 0 to 2^64 - 1; SIZE,
// which scales the coordinates, is 1 to 2^20. The same arguments always give the same bytes; any
// other arguments are refused with exit code 2 and nothing written.
#include <iostream>

#include "judging/arguments.hpp"
#include "tasks/triangle/generators/triangle_gen.hpp"

int main(int argc, char** argv) {
  judge::GeneratorArguments args(argc, argv, "KIND SEED SIZE");
  const std::string kind = args.word(
      "KIND", {"random", "touching", "collinear", "inside", "crossing", "far", "near",
               "precision-leg", "precision-hypotenuse", "precision-segment", "precision-near"});
  TestRandom random(args.seed("SEED"));
  const std::int64_t size = args.integer("SIZE", 1, triangle_gen::max_size);
  args.end();
  const auto test = triangle_gen::make(kind, random, size);
  if (!test) args.refuse("unknown KIND '" + kind + "'");
  std::cout << triangle_gen::format(*test);
  return std::cout.flush() ? 0 : 1;
}
