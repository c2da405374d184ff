// The mutants table, BUILD/mutants/<task>.tsv: what ./package mutate found for each mutant of a
// task's solver, read back by the pictures page. A heading line ("# SOLVER<tab>exported tests
// <tab>N" or "all tests"), the line of column names, then one row per mutant.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mutation {

// What became of a mutant. A mutant some test rejects is killed, or out of time when the
// judge stopped it; a right but far slower one is slow; one that passes every test survived,
// unless the task lists it as equivalent; one that does not build is not judged.
enum class Status { killed, out_of_time, slow, survived, not_built, equivalent };
inline constexpr std::size_t status_count = 6;

// The status as the table and the report write it: "out-of-time", "not-built", ...
std::string_view status_name(Status status);
std::optional<Status> status_named(std::string_view name);

struct TableRow {
  std::string id, file;
  unsigned line = 0, column = 0;
  std::string kind, old_text, new_text;
  Status status = Status::not_built;
  std::string test, verdict;  // the first test that tells the mutant apart, and how
};

struct MutantsTable {
  std::string solver;
  bool exported_only = false;  // judged on the tests the export ships, or on all
  std::size_t tests = 0;
  std::vector<TableRow> rows;
};

// How many mutants came to each status.
struct Counts {
  std::array<int, status_count> by_status{};
  int& operator[](Status s) { return by_status[static_cast<std::size_t>(s)]; }
  int operator[](Status s) const { return by_status[static_cast<std::size_t>(s)]; }
};
Counts counts_of(const MutantsTable& table);

// The share of judged mutants (killed, out of time, slow or survived) the tests detect, in
// percent with one decimal ("66.7"); 100.0 when none was judged.
std::string score(const Counts& counts);

// "K killed, T out of time, S slow, V survived, E equivalent, N not built".
std::string counts_text(const Counts& counts);

// The table as its file holds it. A table is a report of one line per mutant: a tab or a line
// break inside a text becomes a blank.
std::string write_table(const MutantsTable& table);

// The table a file holds. Throws ToolFailure naming the first line it cannot read.
MutantsTable read_table(const std::string& text);

// Where a listed id that names no mutant most likely went when its code moved or changed: the
// row of the same file and the same change (OLD->NEW) whose scope and anchor are nearest to the
// id's, counted in bytes to insert, delete or replace, and at most half the longer of the two
// apart; rows already counted equivalent are taken. Nothing when no row is that near.
std::optional<std::size_t> moved_to(const MutantsTable& table, const std::string& id);

}  // namespace mutation
