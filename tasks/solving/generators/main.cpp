// solving_gen KIND SEED N ...: one solving test on standard output, every number within the
// contest bounds (0 <= N <= 100, every number in [-10^6, 10^6]). Kinds:
//   random SEED N START RANGE  the level starts at START; requirements and gains are drawn from
//                              [-RANGE, RANGE] (a small RANGE makes ties with the level common
//                              and the order of taking tasks decisive)
//   edges SEED N START         requirements and gains drawn from the ends of the bounds and
//                              the numbers next to zero
//   climb SEED N               the level climbs past 2^24 with gains of 10^6, gathers gains of 1
//                              there, and comes back down so that the last task's requirement
//                              equals the level exactly (N at least 40)
// SEED is 0 to 2^64 - 1. The same arguments always give the same bytes; arguments that cannot
// be honoured are refused with exit code 2 and nothing written. O(N).
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "judging/arguments.hpp"
#include "judging/random.hpp"

namespace {

constexpr std::int64_t bound = 1'000'000, max_tasks = 100;

struct Task {
  std::int64_t requirement, gain;
};

std::int64_t edge_value(TestRandom& r) {
  static constexpr std::int64_t values[] = {-bound, -bound + 1, -1, 0, 1, bound - 1, bound};
  return values[r.between(0, 6)];
}

// Climbs from START = 10^6 with gains of 10^6 to 2 * 10^7, picks up gains of 1 there (each lost
// to rounding in a 24-bit significand), comes back down to the gathered sum, and ends with a
// task whose requirement is exactly that sum. Every task but the last one is
// always solvable, so the rule takes them in order and the last one decides.
std::vector<Task> climb(TestRandom& r, std::int64_t n, std::int64_t start) {
  std::vector<Task> tasks;
  const std::int64_t steps = 19;  // start + 19 * 10^6 = 2 * 10^7 > 2^24
  for (std::int64_t i = 0; i < steps; ++i) tasks.push_back({-bound, bound});
  std::int64_t gathered = 0;
  for (std::int64_t i = 0; i < n - 2 * steps - 2; ++i) {
    tasks.push_back({-bound + r.between(0, 5), 1});
    ++gathered;
  }
  for (std::int64_t i = 0; i <= steps; ++i) tasks.push_back({-bound, -bound});
  // The level is now start + gathered - 10^6 = gathered.
  tasks.push_back({start + gathered - bound, -bound});
  return tasks;
}

}  // namespace

int main(int argc, char** argv) {
  judge::GeneratorArguments args(argc, argv,
                                 "random SEED N START RANGE | edges SEED N START | climb SEED N");
  const std::string kind = args.word("KIND", {"random", "edges", "climb"});
  TestRandom r(args.seed("SEED"));
  const std::int64_t n = args.integer("N", kind == "climb" ? 40 : 0, max_tasks);
  std::int64_t start = bound;
  std::vector<Task> tasks;
  if (kind == "climb") {
    args.end();
    tasks = climb(r, n, start);
  } else {
    start = args.integer("START", -bound, bound);
    const std::int64_t range = kind == "random" ? args.integer("RANGE", 0, bound) : 0;
    args.end();
    for (std::int64_t i = 0; i < n; ++i)
      tasks.push_back(kind == "random" ? Task{r.between(-range, range), r.between(-range, range)}
                                       : Task{edge_value(r), edge_value(r)});
  }
  std::string out = std::to_string(tasks.size()) + ' ' + std::to_string(start) + '\n';
  for (const Task& t : tasks)
    out += std::to_string(t.requirement) + ' ' + std::to_string(t.gain) + '\n';
  std::cout << out;
  return std::cout.flush() ? 0 : 1;
}
