/*
 * Keeps records of outcomes as files found by the digest of a key. A caller builds a Key part by
 * part and tries lookup; after a miss it measures and hands the same key to keep. Both get the
 * file's path from the digest, which also stands in the entry's heading for parse_entry to
 * compare. The table of file digests is shared between threads behind a mutex, and the counters
 * are atomic.
 */
#include "tools/package_run/engine/judged_cache.hpp"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "driver/failure.hpp"
#include "driver/files.hpp"
#include "driver/process.hpp"

namespace fs = std::filesystem;

namespace judged {

namespace {

// Changing this text makes parse_entry refuse the entries already on disk, so they count as
// misses.
constexpr std::string_view entry_heading = "package judged run 1 ";
constexpr std::string_view entry_end = "end\n";

std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1)
    throw ToolFailure("SHA-256 failed");
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    char two[3];
    // Two digits and the closing zero; a byte of 10 must give "0a", or the digest would lose its
    // fixed length.
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}

// The digest of a built program's bytes, read once per process while its size and time stay.
std::optional<std::string> file_digest(const std::string& path) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0) return std::nullopt;
  const std::string stamp = std::to_string(s.st_size) + ' ' + std::to_string(s.st_mtim.tv_sec) +
                            '.' + std::to_string(s.st_mtim.tv_nsec);
  static std::mutex mutex;
  static std::map<std::string, std::pair<std::string, std::string>> known;  // path -> stamp, digest
  {
    std::lock_guard lock(mutex);
    if (const auto found = known.find(path); found != known.end() && found->second.first == stamp)
      return found->second.second;
  }
  const auto bytes = process::read_file(path);
  if (!bytes) return std::nullopt;
  std::string digest = sha256_hex(*bytes);
  // The lock is not held while the file is read and hashed, so two threads may both do that work.
  // The stamp was taken before the read: a file replaced in between is stored under its old stamp
  // and read again next time.
  std::lock_guard lock(mutex);
  known[path] = {stamp, digest};
  return digest;
}

fs::path entry_path(const Context& ctx, const std::string& digest) {
  return ctx.build / "judged" / digest.substr(0, 2) / digest.substr(2);
}

}  // namespace

Key::Key(std::string_view kind) {
  add("kind", kind).add("rules", engine_rules);
}

Key& Key::add(std::string_view name, std::string_view bytes) {
  // add("kind", "ab") appends "kind 2", a line end, "ab" and a line end. The length lets the bytes
  // hold blanks or line ends without passing for another part.
  parts_ += std::string(name) + ' ' + std::to_string(bytes.size()) + '\n';
  parts_ += bytes;
  parts_ += '\n';
  return *this;
}

Key& Key::add(std::string_view name, double value) {
  return add(name, number_text(value));
}

Key& Key::add_file(std::string_view name, const std::string& path) {
  const auto digest = file_digest(path);
  // The key still has a digest, but lookup and keep both refuse it from here on.
  if (!digest) whole_ = false;
  return add(name, digest ? *digest : "unreadable " + path);
}

std::string Key::digest() const {
  return sha256_hex(parts_);
}

std::string number_text(double value) {
  char text[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // whatever the locale; 64 characters are ample for that.
  const auto made = std::to_chars(text, text + sizeof text, value);
  return std::string(text, made.ptr);
}

double number_of(const Record& record, const std::string& field) {
  const auto found = record.find(field);
  if (found == record.end()) return 0;
  double value = 0;
  const auto& text = found->second;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  // A missing or unreadable field gives 0, which the caller cannot tell from a stored 0.
  return read.ec == std::errc() ? value : 0;
}

std::string entry_text(const std::string& digest, const Record& record) {
  std::string text = std::string(entry_heading) + digest + '\n';
  for (const auto& [name, value] : record) {
    // A field's name ends at its first blank: one with a blank or a line end could not be read.
    if (name.empty() || name.find_first_of(" \n") != std::string::npos)
      throw std::logic_error("a field of the cache of judged runs named \"" + name + "\"");
    text += name + ' ' + std::to_string(value.size()) + '\n' + value + '\n';
  }
  return text + std::string(entry_end);
}

std::optional<Record> parse_entry(std::string_view text, const std::string& digest) {
  const std::string heading = std::string(entry_heading) + digest + '\n';
  // Heading and end marker cannot overlap after a hexadecimal digest, since "n" is no such digit,
  // so both can be cut off.
  if (!text.starts_with(heading) || !text.ends_with(entry_end)) return std::nullopt;
  text.remove_prefix(heading.size());
  text.remove_suffix(entry_end.size());
  Record record;
  while (!text.empty()) {
    const std::size_t line_end = text.find('\n'), blank = text.find(' ');
    if (line_end == std::string_view::npos || blank == std::string_view::npos || blank > line_end)
      return std::nullopt;
    std::size_t size = 0;
    const auto digits = text.substr(blank + 1, line_end - blank - 1);
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    // The size must be digits up to the line end: "12x" or a number too large for size_t rejects
    // the whole entry.
    if (read.ec != std::errc() || read.ptr != digits.data() + digits.size()) return std::nullopt;
    // For "a 2", line end, "xy", line end (7 characters), start is 4, the value takes 2 and its
    // line end is at 6. The check subtracts because start + size could wrap around for a damaged
    // size.
    const std::size_t start = line_end + 1;
    // The value and its line end must lie inside what is left.
    if (size > text.size() - start || text.size() - start - size < 1 || text[start + size] != '\n')
      return std::nullopt;
    record[std::string(text.substr(0, blank))] = std::string(text.substr(start, size));
    text.remove_prefix(start + size + 1);
  }
  return record;
}

std::optional<Record> lookup(const Context& ctx, const Key& key) {
  if (ctx.fresh || !key.whole()) return std::nullopt;
  const std::string digest = key.digest();
  const auto text = process::read_file(entry_path(ctx, digest).string());
  if (!text) return std::nullopt;
  return parse_entry(*text, digest);
}

void keep(const Context& ctx, const Key& key, const Record& record) {
  // ctx.fresh is not asked here, so a fresh run still replaces the kept entry.
  if (!key.whole()) return;
  const std::string digest = key.digest();
  const fs::path path = entry_path(ctx, digest);
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  files::try_write_whole(path, entry_text(digest, record));
}

std::string summary(const Context& ctx) {
  return "package_run: " + std::to_string(counts().taken) +
         " outcomes taken from the cache of judged runs (" + (ctx.build / "judged").string() +
         "), " + std::to_string(counts().measured) +
         " measured (--fresh measures them all again)\n";
}

// lookup and keep leave these counters alone; their callers must raise them for the summary to be
// right.
Counts& counts() {
  static Counts shared;
  return shared;
}

}  // namespace judged
