// The outcomes of judged runs kept on disk between commands, in BUILD/judged/, so that a run of
// a program on a test that nothing changed since is taken from there instead of run again. An
// entry is found by the SHA-256 digest of its key: everything that decides the outcome (the
// program's bytes, its input in the layout it reads, the file names it reads and writes, the
// limits, the checker's bytes and options, the reference's answer) and the version of the
// engine's rules below. What an entry holds is what the run measured: the verdict, the CPU time,
// the peak memory; a run measured on a busy machine is kept as it was measured, and --fresh
// measures every run again (and keeps the new outcomes).
//
// Entries are written whole (a temporary name, then a rename), each with its digest inside and
// an end marker, so an entry cut short or damaged is never read: it is run again and rewritten.
// Each entry is a few hundred bytes; the reference's answers and the converted tests are kept
// whole, so the folder holds about one copy of the tests and their answers per version of the
// programs that made them. Removing the folder is always safe.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/package_run/engine/context.hpp"

namespace judged {

// The version of how a run is contained, limited and measured: bumped whenever the sandbox, the
// limits or the measuring of time and memory change, so that no outcome measured the old way is
// taken for one of the new.
inline constexpr std::string_view engine_rules = "engine rules 2";

// A key, its parts added in order, each with its name and length, so that no two different
// sequences of parts read alike.
class Key {
 public:
  explicit Key(std::string_view kind);
  Key& add(std::string_view name, std::string_view bytes);
  Key& add(std::string_view name, double value);
  // The bytes of the file at PATH (a built program), by their digest; a file that cannot be read
  // adds its path and a mark that no entry of it is ever written.
  Key& add_file(std::string_view name, const std::string& path);
  // Whether every part could be read: a key of a file that cannot be read is never stored.
  bool whole() const { return whole_; }
  // The SHA-256 digest of the parts, in 64 hexadecimal digits.
  std::string digest() const;

 private:
  std::string parts_;
  bool whole_ = true;
};

// What an entry holds: named fields.
using Record = std::map<std::string, std::string>;

// The entry of KEY, or nothing when there is none, it cannot be read whole, or ctx.fresh.
std::optional<Record> lookup(const Context& ctx, const Key& key);

// Keeps RECORD as the entry of KEY, whole or not at all; a folder that cannot be written leaves
// the outcome unkept (the command goes on).
void keep(const Context& ctx, const Key& key, const Record& record);

// The text of an entry, and its reading back: nothing unless it is whole and of DIGEST. A field's
// name is one word: entry_text throws std::logic_error for an empty one or one with a blank.
std::string entry_text(const std::string& digest, const Record& record);
std::optional<Record> parse_entry(std::string_view text, const std::string& digest);

// How many outcomes of this process came from the cache, and how many were measured.
struct Counts {
  std::atomic<long> taken{0}, measured{0};
};
Counts& counts();

// One line for standard error: how many outcomes the command took from the cache and how many it
// measured.
std::string summary(const Context& ctx);

// A number written so that it reads back exactly.
std::string number_text(double value);
double number_of(const Record& record, const std::string& field);

}  // namespace judged
