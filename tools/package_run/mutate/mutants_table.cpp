/*
 * Writes the results of a mutation run as tab-separated text, reads them back and sums them up as
 * counts and a score. The text has a heading, a line of column names and then one row per mutant;
 * the writer and the reader must agree on all three. Reading is strict: a line that does not fit
 * raises an error with its line number. A separate lookup finds the row that an id from another
 * state of the sources most likely corresponds to, by comparing the ids' middle parts.
 */
#include "tools/package_run/mutate/mutants_table.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/tsv.hpp"

namespace mutation {

namespace {

// The order must be that of the Status enumerators, because names and values are converted into
// each other by index.
constexpr std::array<std::string_view, status_count> status_names = {
    "killed", "out-of-time", "slow", "survived", "not-built", "equivalent"};

// The reader compares this line as a whole and takes the fields by position, so a change of
// columns must be made here, in read_line and in write_table together.
constexpr std::string_view column_names =
    "id\tfile\tline\tcolumn\tkind\told\tnew\tstatus\ttest\tverdict";

// A tab or line break inside a field would split the row, so each becomes a space. The change is
// one-way: reading gives back the space.
std::string one_field(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

// The whole text must be a number that fits the type: "", "12x" and, for an unsigned type, "-1"
// all throw.
template <typename Number>
Number number(const std::string& text) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw ToolFailure("not a number: " + text);
  return value;
}

// The heading, the column names or a row, by the line's place in the file.
void read_line(const std::string& line, int line_number, MutantsTable& table) {
  const auto f = tsv::split(line);
  if (line_number == 1) {
    // A valid heading is "# ", the solver's name, a tab, "exported tests" or "all tests", a tab
    // and the number of tests.
    if (!line.starts_with("# ") || f.size() != 3 ||
        (f[1] != "exported tests" && f[1] != "all tests"))
      throw ToolFailure("not the heading of a mutants table");
    table.solver = f[0].substr(2);
    table.exported_only = f[1] == "exported tests";
    table.tests = number<std::size_t>(f[2]);
    return;
  }
  if (line_number == 2) {
    if (line != column_names) throw ToolFailure("not the columns of a mutants table");
    return;
  }
  if (f.size() != 10) throw ToolFailure("not a row of 10 fields");
  const auto status = status_named(f[7]);
  if (!status) throw ToolFailure("not a status: " + f[7]);
  table.rows.push_back({.id = f[0],
                        .file = f[1],
                        .line = number<unsigned>(f[2]),
                        .column = number<unsigned>(f[3]),
                        .kind = f[4],
                        .old_text = f[5],
                        .new_text = f[6],
                        .status = *status,
                        .test = f[8],
                        .verdict = f[9]});
}

// The bytes to insert, delete or replace to turn one text into the other.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // One row of the usual table is enough. Before step i, row[j] is the distance from the first i-1
  // bytes of a to the first j bytes of b; diagonal saves the value to the upper left before it is
  // overwritten. For "12" and "132" the row goes from 0 1 2 3 through 1 0 1 2 to 2 1 1 1, so the
  // distance is 1.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({up + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

// A row qualifies when its id has the same file at the front and the same change at the end as the
// given id. Among those the one with the closest middle wins, and on a tie the earlier row. The
// result is an index into table.rows.
std::optional<std::size_t> moved_to(const MutantsTable& table, const std::string& id) {
  std::optional<std::size_t> best;
  std::size_t best_distance = 0;
  for (std::size_t n = 0; n < table.rows.size(); ++n) {
    const TableRow& row = table.rows[n];
    if (row.status == Status::equivalent) continue;
    const std::string prefix = row.file + ":";
    const std::string suffix =
        ":" + (row.kind == "statement" ? "statement->removed" : row.old_text + "->" + row.new_text);
    // The length checks keep prefix and suffix from overlapping; without them the subtraction in
    // middle could wrap around.
    if (id.size() < prefix.size() + suffix.size() || !id.starts_with(prefix) ||
        !id.ends_with(suffix) || !row.id.starts_with(prefix) || !row.id.ends_with(suffix) ||
        row.id.size() < prefix.size() + suffix.size())
      continue;
    const auto middle = [&](const std::string& text) {
      return std::string_view(text).substr(prefix.size(),
                                           text.size() - prefix.size() - suffix.size());
    };
    const std::string_view was = middle(id), now = middle(row.id);
    const std::size_t distance = edit_distance(was, now);
    // More than half of the longer middle changed means a different place: with 10 bytes a
    // distance of 5 is accepted and 6 is not. Two empty middles match.
    if (2 * distance > std::max(was.size(), now.size())) continue;
    if (!best || distance < best_distance) {
      best = n;
      best_distance = distance;
    }
  }
  return best;
}

std::string_view status_name(Status status) {
  return status_names.at(static_cast<std::size_t>(status));
}

std::optional<Status> status_named(std::string_view name) {
  for (std::size_t i = 0; i < status_count; ++i)
    if (status_names[i] == name) return static_cast<Status>(i);
  return std::nullopt;
}

Counts counts_of(const MutantsTable& table) {
  Counts counts;
  for (const auto& row : table.rows) ++counts[row.status];
  return counts;
}

// Equivalent and unbuilt mutants count on neither side. With 7 killed, 1 out of time, 1 slow and 1
// survived the score is "90.0"; with nothing judged it is "100.0". Rounding can also give "100.0"
// despite a survivor, as with 1 in 10,000.
std::string score(const Counts& c) {
  const int detected = c[Status::killed] + c[Status::out_of_time] + c[Status::slow];
  const int judged = detected + c[Status::survived];
  const double percent = judged == 0 ? 100.0 : 100.0 * detected / judged;
  char text[16];  // "100.0" at most
  std::snprintf(text, sizeof text, "%.1f", percent);
  return text;
}

std::string counts_text(const Counts& c) {
  return std::to_string(c[Status::killed]) + " killed, " + std::to_string(c[Status::out_of_time]) +
         " out of time, " + std::to_string(c[Status::slow]) + " slow, " +
         std::to_string(c[Status::survived]) + " survived, " +
         std::to_string(c[Status::equivalent]) + " equivalent, " +
         std::to_string(c[Status::not_built]) + " not built";
}

std::string write_table(const MutantsTable& table) {
  std::string out = "# " + one_field(table.solver) + "\t" +
                    (table.exported_only ? "exported" : "all") + " tests\t" +
                    std::to_string(table.tests) + "\n" + std::string(column_names) + "\n";
  for (const auto& r : table.rows) {
    const std::vector<std::string> fields = {r.id,
                                             r.file,
                                             std::to_string(r.line),
                                             std::to_string(r.column),
                                             r.kind,
                                             r.old_text,
                                             r.new_text,
                                             std::string(status_name(r.status)),
                                             r.test,
                                             r.verdict};
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "\t" : "") + one_field(fields[i]);
    out += "\n";
  }
  return out;
}

MutantsTable read_table(const std::string& text) {
  MutantsTable table;
  std::size_t start = 0;
  int line_number = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    // On a last line without a newline, end is npos and the huge length is cut to what remains, so
    // the final newline is optional.
    const std::string line = text.substr(start, end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    ++line_number;
    try {
      read_line(line, line_number, table);
    } catch (const std::runtime_error& e) {
      throw ToolFailure("line " + std::to_string(line_number) + ": " + e.what());
    }
  }
  // Heading and column names are required, but a table without rows is valid.
  if (line_number < 2) throw ToolFailure("not a mutants table: it ends before its rows");
  return table;
}

}  // namespace mutation
