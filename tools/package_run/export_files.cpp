/*
 * Prepares the text, names and archives of an exported problem. The text and name functions work
 * on strings alone and report unfit input through their return value, while the functions that
 * touch the disk or start a program throw std::runtime_error. A folder travels as a map from
 * relative path to bytes: read_tree builds it, write_zip passes it to a zip process as input
 * files, and unpack_zip returns such a map from an archive.
 */
#include "tools/package_run/export_files.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "driver/process.hpp"

namespace fs = std::filesystem;

std::string as_lf_text(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size() + 1);
  // A CR is dropped only when an LF follows it, so "a\r\nb" ends up as "a\nb\n", while a lone CR
  // stays in the text.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
      text.push_back(bytes[i]);
  if (!text.empty() && text.back() != '\n') text.push_back('\n');
  return text;
}

std::string text_file_problem(const std::string& bytes) {
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return "starts with a byte-order mark";
  if (bytes.find('\r') != std::string::npos) return "holds a carriage return";
  if (!bytes.empty() && bytes.back() != '\n') return "does not end with a line end";
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // The lead byte gives the length of the sequence: 0xC3 starts two bytes, 0xE2 three. Zero
    // marks a byte that cannot start a character, such as a stray continuation byte.
    std::size_t length = c < 0x80                 ? 1
                         : c >= 0xc2 && c <= 0xdf ? 2
                         : c >= 0xe0 && c <= 0xef ? 3
                         : c >= 0xf0 && c <= 0xf4 ? 4
                                                  : 0;
    // Must come before the loop below, which reads up to bytes[i + length - 1]. With E2 0A as the
    // last two bytes, three are needed and two are left, so the lead byte's offset is reported.
    if (length == 0 || i + length > bytes.size())
      return "is not UTF-8 at byte " + std::to_string(i);
    for (std::size_t j = 1; j < length; ++j)
      if ((static_cast<unsigned char>(bytes[i + j]) & 0xc0) != 0x80)
        return "is not UTF-8 at byte " + std::to_string(i);
    i += length;
  }
  return "";
}

bool allowed_file_name(const std::string& name) {
  // Dots and hyphens are fine later in a name, but at the front they would make a hidden file or
  // look like a command option.
  if (name.empty() || name.size() > 255 || name[0] == '.' || name[0] == '-') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '.' || c == '-'))
      return false;
  return true;
}

bool allowed_problem_name(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::map<std::string, std::string> read_tree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    const auto bytes = process::read_file(e.path().string());
    if (!bytes) throw std::runtime_error("cannot read " + e.path().string());
    // generic_string gives forward slashes, so the keys have the form used for paths inside an
    // archive.
    files[fs::relative(e.path(), folder).generic_string()] = *bytes;
  }
  return files;
}

std::string find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "/usr/bin:/bin");
  // An empty entry in PATH stands for the current folder.
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    // access alone would also accept a folder, for which X_OK means that it can be searched.
    if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate))
      return candidate.string();
  }
  throw std::runtime_error("no program " + name + " on PATH (install the Debian package " + name +
                           ")");
}

void write_zip(const fs::path& folder, const fs::path& zip) {
  // The last path component becomes the archive's top folder, so the path must not end in a slash,
  // which would make this empty.
  const std::string name = folder.filename().string();
  process::Run request{.program = find_on_path("zip"),
                       .args = {"-q", "-r", "-X", "archive.zip", name},
                       .timeout_seconds = 120};
  for (const auto& [relative, bytes] : read_tree(folder))
    request.files[name + "/" + relative] = bytes;
  const auto r = process::run(request);
  const auto made = r.files.find("archive.zip");
  if (!r.exited(0) || made == r.files.end())
    throw std::runtime_error("zip failed on " + folder.string() + ": " + r.err);
  std::ofstream out(zip, std::ios::binary | std::ios::trunc);
  out << made->second;
  // Closing flushes the buffered bytes, so a failed last write shows up in the test that follows.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + zip.string());
}

std::map<std::string, std::string> unpack_zip(const fs::path& zip) {
  const auto bytes = process::read_file(zip.string());
  if (!bytes) throw std::runtime_error("cannot read " + zip.string());
  // Unpacked into a folder of its own inside the scratch folder.
  const auto r = process::run({.program = find_on_path("unzip"),
                               .args = {"-q", "archive.zip", "-d", "unpacked"},
                               .files = {{"archive.zip", *bytes}},
                               .timeout_seconds = 120});
  if (!r.exited(0))
    throw std::runtime_error("unzip failed on " + zip.string() + ": " + r.err + r.out);
  std::map<std::string, std::string> files;
  const std::string prefix = "unpacked/";
  // Keeps what came out of the archive and not archive.zip itself:
  // "unpacked/triangle/problem.yaml" is returned as "triangle/problem.yaml".
  for (const auto& [path, content] : r.files)
    if (path.compare(0, prefix.size(), prefix) == 0) files[path.substr(prefix.size())] = content;
  return files;
}
