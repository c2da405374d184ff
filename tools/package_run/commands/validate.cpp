#include "tools/package_run/commands/validate.hpp"

#include <future>
#include <iostream>
#include <stdexcept>

#include "tools/package_run/commands/format_check.hpp"
#include "tools/package_run/engine/checker_cases.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/engine/parallel.hpp"
#include "tools/package_run/engine/selection.hpp"

namespace fs = std::filesystem;

std::vector<LoadedTest> load_and_validate(const Context& ctx, const TaskFile& task) {
  std::vector<LoadedTest> tests;
  for (const auto& entry : all_tests(task)) {
    const auto path = test_path(task, entry);
    std::string why;
    auto text = process::read_test(path.string(), why);
    // A test that is not a regular file (a FIFO, a device, a folder) or is too large is an
    // invalid test, reported at that test; it is never opened for reading.
    if (!text) {
      tests.push_back({entry, "", "cannot read the test: " + why});
      continue;
    }
    tests.push_back({entry, std::move(*text), ""});
  }
  parallel_for(tests.size(), ctx.jobs, "validating " + task.name, [&](std::size_t i) {
    if (!tests[i].invalid.empty()) return;  // not read
    tests[i].invalid =
        validate_test(ctx, task, tests[i].entry.layout, tests[i].text, !tests[i].entry.exported);
  });
  return tests;
}

int validate_command(const Context& ctx, const ValidateOptions& options) {
  auto unformatted = std::async(std::launch::async, unformatted_files, ctx.root, ctx.build);
  int bad = 0, total = 0, misjudged = 0, cases = 0;
  for (const auto& s : select(read_package(ctx.root), options.words)) {
    for (const auto& t : load_and_validate(ctx, s.task)) {
      ++total;
      if (t.invalid.empty()) continue;
      ++bad;
      std::cout << fs::relative(test_path(s.task, t.entry), ctx.root).string() << ": " << t.invalid
                << "\n";
    }
    // The checker tests: each output judged as its folder says by every judge of the task.
    const auto judged = judge_checker_cases(ctx, s.task);
    const std::string folder = fs::relative(s.task.folder, ctx.root).string();
    for (const auto& line : judged.lines) std::cout << folder << "/" << line << "\n";
    cases += judged.total;
    misjudged += judged.misjudged;
  }
  std::cout << total - bad << " of " << total << " tests valid\n";
  // A package without checker tests has nothing to say of them.
  if (cases > 0)
    std::cout << cases - misjudged << " of " << cases
              << " checker tests judged as their folders say by every judge\n";
  std::cout.flush();
  std::cerr << format_warning(unformatted.get());
  return bad == 0 && misjudged == 0 ? 0 : 1;
}
