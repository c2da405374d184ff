// Files of an exported problem: text with LF line ends, the names the problem package format
// allows, and the zip of a problem folder, made and unpacked by the system's zip and unzip
// (run with argument vectors in a scratch folder). Each is linear in the bytes involved.
#pragma once

#include <filesystem>
#include <map>
#include <string>

// CR LF turned into LF and a final LF added to a non-empty text that lacks one.
std::string as_lf_text(const std::string& bytes);

// Empty when the bytes are a text file as the format wants one (UTF-8 without a byte-order
// mark, LF line ends only, a final LF unless empty), else why not.
std::string text_file_problem(const std::string& bytes);

// A file or folder name the format allows: [a-zA-Z0-9_][a-zA-Z0-9_.-]{0,254}.
bool allowed_file_name(const std::string& name);

// A problem folder's name: lowercase letters and digits.
bool allowed_problem_name(const std::string& name);

// Every regular file under folder, by its path relative to folder ("data/secret/01.in").
std::map<std::string, std::string> read_tree(const std::filesystem::path& folder);

// Writes zip, which holds the folder under its own name. Throws std::runtime_error on failure.
void write_zip(const std::filesystem::path& folder, const std::filesystem::path& zip);

// What the zip unpacks to: every file by its path in the archive ("triangle/problem.yaml").
std::map<std::string, std::string> unpack_zip(const std::filesystem::path& zip);

// The program of that name in a folder of PATH. Throws std::runtime_error when there is none.
std::string find_on_path(const std::string& name);
