// Files of an exported problem: text with LF line ends, the names the problem package format
// allows, reproducible zips, and what an export may write: only what an earlier export made
// (listed in the output folder's manifest) is ever replaced, every file written whole and a
// problem folder swapped in whole (driver/files.hpp). Each is linear in the bytes involved. The
// zips are made and unpacked in export/zip.cpp, the rest in export/files.cpp.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "driver/failure.hpp"

// CR LF turned into LF and a final LF added to a non-empty text that lacks one.
std::string as_lf_text(const std::string& bytes);

// Empty when the bytes are a text file as the format wants one (UTF-8 without a byte-order
// mark, LF line ends only, a final LF unless empty), else why not.
std::string text_file_problem(const std::string& bytes);

// A file or folder name the format allows: [a-zA-Z0-9_][a-zA-Z0-9_.-]{0,254}.
bool allowed_file_name(const std::string& name);

// Every regular file under folder, by its path relative to folder ("data/secret/01.in"). Names
// that start with '.' are left out, as judges ignore them, but for .timelimit at the top, the
// limit DOMjudge reads from a problem of the legacy form.
std::map<std::string, std::string> read_tree(const std::filesystem::path& folder);

// A zip archive of the files (path in the archive -> bytes), the same bytes for the same files:
// entries sorted by path, stored uncompressed, every time the one of SOURCE_DATE_EPOCH when that
// is set (else 1980-01-01 00:00), permissions rw-r--r--.
std::string zip_archive(const std::map<std::string, std::string>& files);

// What the zip unpacks to (by the system's unzip): every file by its path in the archive.
std::map<std::string, std::string> unpack_zip(const std::filesystem::path& zip);

// The program of that name in a folder of PATH. Throws ToolFailure when there is none.
std::string find_on_path(const std::string& name);

// The output folder cannot be written: it holds or lies in the package's sources, or a path in
// it that the export would replace was not made by an export: a usage error (exit code 2).
struct ExportRefused : UsageError {
  using UsageError::UsageError;
};

// Throws ExportRefused when out (absolute) is the package's folder or holds it, or lies in one
// of the package's own folders (anything in root but the build folders and folders exports
// made). Folders are compared by device and inode, not by the text of their paths.
void check_export_folder(const std::filesystem::path& root, const std::filesystem::path& build,
                         const std::filesystem::path& out);

// The output folder of an export and what exports wrote into it (its manifest,
// out/.export-manifest: one name per line). The folder is made at the first write. Exports into
// one folder at the same time each read and rewrite the manifest under the folder's lock (an
// advisory flock of out/.export-lock), so none loses what another recorded.
class ExportFolder {
 public:
  explicit ExportFolder(std::filesystem::path out);

  // Throws ExportRefused when out/name exists (even as a broken symlink) and no export made it.
  void claim(const std::string& name) const;

  // Writes out/name whole: a temporary name in out, then renamed over what was there (a
  // symlink is replaced, never followed). Records name in the manifest. Claims it first.
  void write_file(const std::string& name, const std::string& bytes);

  // Makes the folder out/name with exactly the files (relative path -> bytes): written into a
  // fresh folder beside it, then swapped in for the old one, which is removed. Claims it first.
  void write_folder(const std::string& name, const std::map<std::string, std::string>& files);

 private:
  void claim(const std::string& name, const std::set<std::string>& owned) const;
  void record(const std::string& name);
  std::filesystem::path out_;
};
