// package_run --root DIR --bin DIR [TASK|SOLVER ...]
//
// The main job: for every task file under DIR/tasks, runs each of its solvers on each bundled
// test (in a fresh folder, with the task's file names) and prints one table per task file:
// a row per test, a column per solver, each cell the first line of the answer. A '*' marks a
// cell whose verdict differs from the reference solver's; '!' marks a crash or a time-out.
// Exit code 1 when a program could not be run properly, else 0.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/black_box.hpp"
#include "tools/package_run/task_file.hpp"

namespace fs = std::filesystem;

namespace {

struct Cell {
  std::string text;     // what the table shows
  std::string verdict;  // first word, lower case, for the comparison with the reference
  bool failed = false;  // crash, time-out or nonzero exit
};

std::string first_line_summary(const std::string& answer) {
  std::string first = answer.substr(0, answer.find('\n'));
  while (!first.empty() && (first.back() == '\r' || first.back() == ' ')) first.pop_back();
  const auto lines = std::count(answer.begin(), answer.end(), '\n');
  if (lines > 1) first += " (+" + std::to_string(lines - 1) + " lines)";
  return first.empty() ? "(empty)" : first;
}

Cell run_one(const TaskFile& task, const std::string& bin_dir, const std::string& solver,
             const std::string& test_bytes) {
  black_box::Run spec{.program = black_box::bin_path(solver, bin_dir)};
  if (task.input == "stdin") spec.stdin_data = test_bytes;
  else spec.files[task.input] = test_bytes;
  spec.timeout_seconds = 10;
  const auto r = black_box::run(spec);
  Cell cell;
  if (r.timed_out || r.signal != 0 || r.exit_code != 0) {
    cell.failed = true;
    cell.text = r.timed_out ? "time-out" : r.signal ? "signal " + std::to_string(r.signal)
                                                    : "exit " + std::to_string(r.exit_code);
    return cell;
  }
  const std::string answer =
      task.output == "stdout" ? r.out : (r.files.count(task.output) ? r.files.at(task.output) : "");
  cell.text = first_line_summary(answer);
  std::string word = answer.substr(0, answer.find_first_of(" \r\n"));
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  cell.verdict = word;
  return cell;
}

bool selected(const TaskFile& task, const std::string& task_dir,
              const std::vector<std::string>& filters) {
  if (filters.empty()) return true;
  for (const auto& f : filters) {
    if (f == task_dir || f == task.name) return true;
    if (std::find(task.solvers.begin(), task.solvers.end(), f) != task.solvers.end()) return true;
  }
  return false;
}

// Returns false when some program failed to run properly.
bool run_task(const TaskFile& task, const std::string& title, const std::string& bin_dir) {
  std::vector<fs::path> tests;
  if (fs::is_directory(task.tests))
    for (const auto& e : fs::directory_iterator(task.tests))
      if (e.path().extension() == ".in") tests.push_back(e.path());
  std::sort(tests.begin(), tests.end());

  std::vector<std::vector<Cell>> rows;
  bool ok = true;
  for (const auto& test : tests) {
    const std::string bytes = black_box::read_file(test.string()).value_or("");
    std::vector<Cell> row;
    for (const auto& solver : task.solvers) row.push_back(run_one(task, bin_dir, solver, bytes));
    const auto ref = std::find(task.solvers.begin(), task.solvers.end(), task.reference);
    const Cell& reference = row[static_cast<size_t>(ref - task.solvers.begin())];
    for (auto& cell : row) {
      if (cell.failed) {
        cell.text = "! " + cell.text;
        ok = false;
      } else if (!reference.failed && cell.verdict != reference.verdict) {
        cell.text = "* " + cell.text;
      }
    }
    rows.push_back(row);
  }

  std::vector<size_t> width;
  size_t test_width = 4;
  for (const auto& t : tests) test_width = std::max(test_width, t.filename().string().size());
  for (size_t c = 0; c < task.solvers.size(); ++c) {
    size_t w = task.solvers[c].size();
    for (const auto& row : rows) w = std::max(w, row[c].text.size());
    width.push_back(w);
  }
  std::cout << "\n" << title << "  (reference " << task.reference << "; * verdict differs, ! failed)\n";
  std::cout << std::left << std::setw(static_cast<int>(test_width)) << "test";
  for (size_t c = 0; c < task.solvers.size(); ++c)
    std::cout << "  " << std::setw(static_cast<int>(width[c])) << task.solvers[c];
  std::cout << "\n";
  for (size_t r = 0; r < rows.size(); ++r) {
    std::cout << std::setw(static_cast<int>(test_width)) << tests[r].filename().string();
    for (size_t c = 0; c < rows[r].size(); ++c)
      std::cout << "  " << std::setw(static_cast<int>(width[c])) << rows[r][c].text;
    std::cout << "\n";
  }
  if (rows.empty()) std::cout << "(no tests in " << task.tests.string() << ")\n";
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = ".", bin_dir;
  std::vector<std::string> filters;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--root" || arg == "--bin") && i + 1 < argc) (arg == "--root" ? root : bin_dir) = argv[++i];
    else filters.push_back(arg);
  }
  if (bin_dir.empty()) bin_dir = (fs::path(argv[0]).parent_path()).string();

  std::vector<fs::path> task_files;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(root) / "tasks"))
    if (e.path().extension() == ".task") task_files.push_back(e.path());
  std::sort(task_files.begin(), task_files.end());

  bool ok = true;
  try {
    for (const auto& path : task_files) {
      const TaskFile task = read_task_file(path);
      const std::string task_dir = path.parent_path().filename().string();
      if (!selected(task, task_dir, filters)) continue;
      const std::string title = task_dir == task.name ? task_dir : task_dir + "/" + task.name;
      ok = run_task(task, title, bin_dir) && ok;
    }
  } catch (const std::exception& e) {
    std::cerr << "package_run: " << e.what() << "\n";
    return 2;
  }
  return ok ? 0 : 1;
}
