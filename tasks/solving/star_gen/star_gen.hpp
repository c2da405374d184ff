// The whole run of the generator over its arguments: argument checks, the test, and the
// reports of a bad argument or a failed write. Returns the exit code. O(n) time, O(1) memory.
#pragma once

#include <cstring>
#include <ostream>
#include <span>
#include <string_view>

#include "tasks/solving/star_gen/block_writer.hpp"
#include "tasks/solving/star_gen/star_arguments.hpp"
#include "tasks/solving/star_gen/star_test.hpp"

// One line on the error stream; the reason is added when the system gave one.
inline void report_write_failure(std::ostream& err, std::string_view module, int error) {
  err << module << ": cannot write to standard output";
  if (error != 0) err << ": " << std::strerror(error);
  err << "\r\n";
  err.flush();
}

// args[0] is the program's path, args[1] the seed, args[2] the size; the rest is ignored.
inline int run_star_gen(std::span<const std::string_view> args, std::ostream& out,
                        std::ostream& err) {
  const std::string_view module =
      args.empty() ? std::string_view{"star_gen"} : module_name(args[0]);
  BlockWriter writer(out);
  const auto finish = [&](bool written) {
    if (written && writer.finish()) return 0;
    report_write_failure(err, module, writer.error());
    return 1;
  };

  if (args.size() < 3) return finish(writer.put(piece_of("Too few params\r\n")));
  // Both arguments are checked before any output, the seed first.
  const auto seed = convert_argument(args[1]);
  if (!seed) {
    report_invalid_argument(err, module, args[1]);
    return 1;
  }
  const auto n = convert_argument(args[2]);
  if (!n) {
    report_invalid_argument(err, module, args[2]);
    return 1;
  }
  return finish(write_star_test(*seed, *n, writer));
}
