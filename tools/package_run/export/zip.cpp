// The export's zips: written reproducibly here, and unpacked by the system's unzip for the check.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/process.hpp"
#include "tools/package_run/export/files.hpp"

namespace fs = std::filesystem;

namespace {

// The CRC-32 that zip uses, driven by a table. The table holds the result of eight shift steps for
// every byte value and is built on the first call, so each input byte then costs one lookup. Empty
// input gives 0, because the starting value and the final inversion cancel.
std::uint32_t crc32(const std::string& bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Zip fields are little-endian whatever the machine, hence byte by byte, low byte first. put32
// builds on this: 0x04034b50 comes out as 50 4B 03 04.
void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// The archive's one time as MS-DOS time and date words, in UTC.
std::pair<std::uint32_t, std::uint32_t> dos_time() {
  std::time_t seconds = 315532800;  // 1980-01-01 00:00 UTC, the earliest a zip can hold
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    const std::string text = epoch;
    // Digits only and at most 12 of them, so stoll below can neither fail nor overflow.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != text.npos)
      throw UsageError("SOURCE_DATE_EPOCH '" + text + "' is not a count of seconds");
    // An earlier time is raised to 1980 rather than refused.
    seconds = std::max<std::time_t>(seconds, static_cast<std::time_t>(std::stoll(text)));
  }
  std::tm t{};
  // The year has seven bits counted from 1980, so 1980 + 127 = 2107 is the last that fits.
  if (!gmtime_r(&seconds, &t) || t.tm_year + 1900 > 2107)
    throw UsageError("SOURCE_DATE_EPOCH lies beyond what a zip can hold");
  // Seconds are kept in steps of two to fit five bits: 12:30:45 is stored as 12, 30 and 22.
  const auto time =
      static_cast<std::uint32_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
  // tm_year counts from 1900 and tm_mon from 0, so 1980-01-01 gives 0, 1 and 1, that is 33.
  const auto date =
      static_cast<std::uint32_t>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
  return {time, date};
}

}  // namespace

std::string zip_archive(const std::map<std::string, std::string>& files) {
  // 0xFFFF in the 16-bit count is kept by the format as the mark of a zip64 archive.
  if (files.size() >= 0xFFFF) throw ToolFailure("too many files for a zip");
  const auto [time, date] = dos_time();
  std::string out, directory;
  for (const auto& [path, bytes] : files) {  // a std::map: sorted by path
    if (bytes.size() >= 0xFFFFFFFFu || out.size() >= 0xFFFFFFFFu - bytes.size() - path.size() - 64)
      throw ToolFailure("the zip would pass 4 GiB");
    // The offset is taken before anything is appended: it must point at this file's local header,
    // and the directory entry below stores it.
    const std::uint32_t crc = crc32(bytes), offset = static_cast<std::uint32_t>(out.size()),
                        size = static_cast<std::uint32_t>(bytes.size()),
                        name = static_cast<std::uint32_t>(path.size());
    put32(out, 0x04034b50);                                                 // local file header
    for (const std::uint32_t v : {10u, 0u, 0u, time, date}) put16(out, v);  // stored
    // The size appears twice, as compressed and uncompressed size, which are equal for stored
    // data.
    for (const std::uint32_t v : {crc, size, size}) put32(out, v);
    put16(out, name);
    put16(out, 0);
    out += path;
    out += bytes;
    put32(directory, 0x02014b50);  // central directory entry, made on Unix
    // The high byte 3 of 0x031E says Unix, which is what gives the upper half of the attributes
    // below its meaning as a file mode.
    for (const std::uint32_t v : {0x031Eu, 10u, 0u, 0u, time, date}) put16(directory, v);
    for (const std::uint32_t v : {crc, size, size}) put32(directory, v);
    for (const std::uint32_t v : {name, 0u, 0u, 0u, 0u}) put16(directory, v);
    put32(directory, 0100644u << 16);  // a regular file, rw-r--r--
    put32(directory, offset);
    directory += path;
  }
  // Checked before the casts below narrow the sizes to 32 bits.
  if (out.size() + directory.size() >= 0xFFFFFFFFu) throw ToolFailure("the zip would pass 4 GiB");
  const auto count = static_cast<std::uint32_t>(files.size());
  const auto directory_offset = static_cast<std::uint32_t>(out.size());
  out += directory;
  put32(out, 0x06054b50);  // end of central directory
  // Disk numbers 0 and 0, then the entry count for this disk and for the whole archive, equal in a
  // single-part zip.
  for (const std::uint32_t v : {0u, 0u, count, count}) put16(out, v);
  put32(out, static_cast<std::uint32_t>(directory.size()));
  put32(out, directory_offset);
  put16(out, 0);
  return out;
}

std::map<std::string, std::string> unpack_zip(const fs::path& zip) {
  const auto bytes = process::read_file(zip.string());
  if (!bytes) throw ToolFailure("cannot read " + zip.string());
  // Unpacked into a folder of its own inside the scratch folder.
  const auto r = process::run({.program = find_on_path("unzip"),
                               .args = {"-q", "archive.zip", "-d", "unpacked"},
                               .files = {{"archive.zip", *bytes}},
                               .timeout_seconds = 120});
  // Any status but 0 is a failure, including unzip's status 1 for mere warnings.
  if (!r.exited(0)) throw ToolFailure("unzip failed on " + zip.string() + ": " + r.err + r.out);
  std::map<std::string, std::string> files;
  const std::string prefix = "unpacked/";
  // Keeps only what was unpacked and names it relative to that folder: "unpacked/a/b.txt" becomes
  // "a/b.txt".
  for (const auto& [path, content] : r.files)
    if (path.compare(0, prefix.size(), prefix) == 0) files[path.substr(prefix.size())] = content;
  return files;
}
