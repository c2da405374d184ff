#include "tools/package_run/commands/format_check.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

#include "driver/files.hpp"
#include "driver/process.hpp"
#include "tools/package_run/engine/judged_cache.hpp"

namespace fs = std::filesystem;

std::string clang_format_program() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "/usr/bin" : path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / "clang-format";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

namespace {

// The files ./package test checks: every *.cpp and *.hpp below the source folders, hidden
// folders and build folders left out.
std::vector<fs::path> format_checked_files(const fs::path& root) {
  std::vector<fs::path> found;
  for (const char* top : {"common", "judging", "driver", "tasks", "tests", "tools"}) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root / top, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      const std::string base = it->path().filename().string();
      if (it->is_directory() && (base.starts_with(".") || base.starts_with("build"))) {
        it.disable_recursion_pending();
        continue;
      }
      const auto kind = it->path().extension();
      if ((kind == ".cpp" || kind == ".hpp") && it->is_regular_file()) found.push_back(it->path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The files clang-format names as ones it would change, of FILES, relative to ROOT.
std::set<std::string> files_named_by(const std::string& program, const std::vector<fs::path>& files,
                                     const fs::path& root) {
  std::set<std::string> named;
  // clang-format names each place it would change as "FILE:LINE:COLUMN: error: ..."; a few
  // hundred files per run keep the command line short.
  static const std::regex place(R"re(^(.+):[0-9]+:[0-9]+: (error|warning): )re");
  constexpr std::size_t per_run = 200;
  for (std::size_t from = 0; from < files.size(); from += per_run) {
    std::vector<std::string> args = {"--dry-run", "--Werror", "--style=file"};
    for (std::size_t i = from; i < std::min(files.size(), from + per_run); ++i)
      args.push_back(files[i].string());
    const auto r = process::run({.program = program, .args = args, .timeout_seconds = 120});
    std::istringstream lines(r.err);
    std::smatch m;
    for (std::string line; std::getline(lines, line);)
      if (std::regex_search(line, m, place))
        named.insert(fs::path(m[1].str()).lexically_relative(root).string());
  }
  return named;
}

// What decides whether clang-format keeps a file as it is: SETTING (the program and the style
// file), the file's path and bytes. Empty when a part cannot be read (the file is then asked).
std::string format_digest(const judged::Key& setting, const fs::path& root, const fs::path& file) {
  const auto bytes = process::read_file(file.string());
  if (!bytes) return "";
  judged::Key key = setting;
  key.add("path", file.lexically_relative(root).string()).add("bytes", *bytes);
  return key.whole() ? key.digest() : "";
}

}  // namespace

std::vector<std::string> unformatted_files(const fs::path& root, const fs::path& build) {
  const std::string program = clang_format_program();
  if (program.empty()) return {};
  const auto files = format_checked_files(root);
  const fs::path kept_path = build / "format-checked";
  std::set<std::string> kept;
  if (!build.empty()) {
    std::istringstream lines(process::read_file(kept_path.string()).value_or(""));
    for (std::string line; std::getline(lines, line);) kept.insert(line);
  }
  judged::Key setting("formatted");
  setting.add_file("clang-format", program)
      .add("style", process::read_file((root / ".clang-format").string()).value_or(""));
  std::vector<std::string> digests(files.size());
  std::vector<fs::path> asked;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!build.empty()) digests[i] = format_digest(setting, root, files[i]);
    if (digests[i].empty() || !kept.count(digests[i])) asked.push_back(files[i]);
  }
  const std::set<std::string> named = files_named_by(program, asked, root);
  if (!build.empty() && !asked.empty()) {
    // The files found formatted now, and no others: a file changed since drops out.
    std::string formatted;
    for (std::size_t i = 0; i < files.size(); ++i)
      if (!digests[i].empty() && !named.count(files[i].lexically_relative(root).string()))
        formatted += digests[i] + "\n";
    // A folder that cannot be written leaves the files to be asked again next time.
    std::error_code ignored;
    fs::create_directories(build, ignored);
    files::try_write_whole(kept_path, formatted);
  }
  return {named.begin(), named.end()};
}

std::string format_warning(const std::vector<std::string>& files) {
  if (files.empty()) return "";
  std::string line = "warning: " + std::to_string(files.size()) +
                     (files.size() == 1 ? " C++ file fails" : " C++ files fail") +
                     " the format check ./package test runs first (clang-format -i FILE puts it "
                     "right):";
  for (const auto& file : files) line += " " + file;
  return line + "\n";
}
