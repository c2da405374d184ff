// The margins of an exported problem's check, as a table: the slowest accepted run against the
// limit over the safety factor, the fastest too-slow submission against the limit times the
// too-slow factor, and the accepted runs' peak memory against the memory limit.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/package_run/export/check/check.hpp"
#include "tools/package_run/export/export.hpp"

// Both time bounds use the same comparisons as the cells of print_timing_table: an accepted run
// may equal its bound, a too-slow one must pass it. With limit 2, ac_factor 2 and tle_factor 1.5,
// an accepted run of 1.0 s holds and a too-slow one of 3.0 s does not.
bool TimingMargins::holds() const {
  // The limit counts MiB and the peak counts bytes, so 256 becomes 268435456. A limit of zero or
  // less sets no bound, and testing that first keeps a negative value out of the unsigned cast.
  const bool memory_holds =
      memory_limit <= 0 || peak_accepted_memory <= static_cast<std::uint64_t>(memory_limit) << 20;
  return memory_holds && slowest_accepted <= limit / ac_factor &&
         (!has_too_slow || fastest_too_slow > limit * tle_factor);
}

void print_timing_table(const std::vector<TimingMargins>& rows, std::ostream& out) {
  // One column per measure, so that another (peak memory, say) is one more entry.
  struct Column {
    std::string heading;
    std::function<std::string(const TimingMargins&)> cell;
  };
  const auto secs = export_check::seconds_text;
  const std::vector<Column> columns{
      {"problem", [](const TimingMargins& m) { return m.problem; }},
      {"limit", [&](const TimingMargins& m) { return secs(m.limit); }},
      {"slowest accepted",
       [&](const TimingMargins& m) {
         // The sign comes from the unrounded values, so 1.004 against 1 prints as "1.00 > 1.00".
         return secs(m.slowest_accepted) +
                (m.slowest_accepted <= m.limit / m.ac_factor ? " <= " : " > ") +
                secs(m.limit / m.ac_factor) + " (limit/" + secs(m.ac_factor) + ")";
       }},
      {"fastest time_limit_exceeded",
       [&](const TimingMargins& m) -> std::string {
         if (!m.has_too_slow) return "none";
         // A stopped run might have gone on, so its time is only a lower bound and is shown with
         // ">= ".
         return (m.too_slow_stopped ? ">= " : "") + secs(m.fastest_too_slow) +
                (m.fastest_too_slow > m.limit * m.tle_factor ? " > " : " <= ") +
                secs(m.limit * m.tle_factor) + " (limit x " + secs(m.tle_factor) + ")";
       }},
      {"peak memory accepted",
       [](const TimingMargins& m) {
         // Rounds up to whole MiB, so one byte over 256 MiB shows as 257M and the sign agrees with
         // the byte comparison in holds().
         const std::uint64_t mib = (m.peak_accepted_memory + (1 << 20) - 1) >> 20;
         return std::to_string(mib) + "M" +
                (m.memory_limit > 0
                     ? (mib <= static_cast<std::uint64_t>(m.memory_limit) ? " <= " : " > ") +
                           std::to_string(m.memory_limit) + "M"
                     : std::string());
       }},
      {"margins", [](const TimingMargins& m) { return m.holds() ? "ok" : "FAILED"; }},
  };
  // Starts with one empty line, which takes the headings.
  std::vector<std::vector<std::string>> table{{}};
  for (const auto& c : columns) table[0].push_back(c.heading);
  for (const auto& row : rows) {
    table.emplace_back();
    for (const auto& c : columns) table.back().push_back(c.cell(row));
  }
  std::vector<std::size_t> width(columns.size(), 0);
  for (const auto& line : table)
    for (std::size_t i = 0; i < line.size(); ++i) width[i] = std::max(width[i], line[i].size());
  out << "  timing margins and peak memory (CPU seconds and peak memory of the check's runs)\n";
  for (const auto& line : table) {
    std::string text = "   ";
    // The last column gets no padding, so lines end without blanks.
    for (std::size_t i = 0; i < line.size(); ++i)
      text +=
          " " + line[i] + std::string(i + 1 < line.size() ? width[i] - line[i].size() + 1 : 0, ' ');
    out << text << "\n";
  }
}
