// The mutants table (BUILD/mutants/<task>.tsv): its bytes, read back row for row, one score for
// the report and the page, and a file that is not a table refused with its line.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "driver/tsv.hpp"
#include "tools/package_run/mutate/mutants_table.hpp"

namespace {

using mutation::MutantsTable;
using mutation::Status;

MutantsTable sample() {
  MutantsTable t{.solver = "tiny_sol", .exported_only = true, .tests = 2};
  const auto row = [](std::string id, Status status, std::string test, std::string verdict) {
    return mutation::TableRow{.id = id,
                              .file = "tasks/tiny/main.cpp",
                              .line = 5,
                              .column = 19,
                              .kind = "relational",
                              .old_text = "<",
                              .new_text = ">=",
                              .status = status,
                              .test = test,
                              .verdict = verdict};
  };
  t.rows = {row("a", Status::killed, "01", "WA"),  row("b", Status::out_of_time, "02", "TL"),
            row("c", Status::slow, "01", "12.3x"), row("d", Status::survived, "", ""),
            row("e", Status::not_built, "", ""),   row("f", Status::equivalent, "", ""),
            row("g", Status::survived, "", "")};
  t.rows[3].kind = "statement";
  t.rows[3].old_text = "std::cout << \"\\n\";";  // a backslash stays as it is
  t.rows[3].new_text = "(removed)";
  return t;
}

TEST(MutantsTable, WritesTheBytesItAlwaysHas) {
  MutantsTable t = sample();
  t.rows.resize(4);
  EXPECT_EQ(mutation::write_table(t),
            "# tiny_sol\texported tests\t2\n"
            "id\tfile\tline\tcolumn\tkind\told\tnew\tstatus\ttest\tverdict\n"
            "a\ttasks/tiny/main.cpp\t5\t19\trelational\t<\t>=\tkilled\t01\tWA\n"
            "b\ttasks/tiny/main.cpp\t5\t19\trelational\t<\t>=\tout-of-time\t02\tTL\n"
            "c\ttasks/tiny/main.cpp\t5\t19\trelational\t<\t>=\tslow\t01\t12.3x\n"
            "d\ttasks/tiny/main.cpp\t5\t19\tstatement\tstd::cout << \"\\n\";\t(removed)\t"
            "survived\t\t\n");
}

TEST(MutantsTable, ReadsBackWhatItWrites) {
  for (const bool exported : {true, false}) {
    MutantsTable t = sample();
    t.exported_only = exported;
    const std::string text = mutation::write_table(t);
    const MutantsTable back = mutation::read_table(text);
    EXPECT_EQ(back.solver, t.solver);
    EXPECT_EQ(back.exported_only, exported);
    EXPECT_EQ(back.tests, t.tests);
    ASSERT_EQ(back.rows.size(), t.rows.size());
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
      const auto &a = back.rows[i], &b = t.rows[i];
      EXPECT_TRUE(a.id == b.id && a.file == b.file && a.line == b.line && a.column == b.column &&
                  a.kind == b.kind && a.old_text == b.old_text && a.new_text == b.new_text &&
                  a.status == b.status && a.test == b.test && a.verdict == b.verdict)
          << "row " << i << " of\n"
          << text;
    }
    EXPECT_EQ(mutation::write_table(back), text);
  }
}

// A tab or a line break in a text would shift the columns or start a row: it becomes a blank.
TEST(MutantsTable, KeepsOneRowPerMutant) {
  MutantsTable t = sample();
  t.rows.resize(1);
  t.rows[0].old_text = "a\tb\nc\rd";
  t.rows[0].file = "odd\tname";
  const MutantsTable back = mutation::read_table(mutation::write_table(t));
  ASSERT_EQ(back.rows.size(), 1u);
  EXPECT_EQ(back.rows[0].old_text, "a b c d");
  EXPECT_EQ(back.rows[0].file, "odd name");
  EXPECT_EQ(back.rows[0].status, Status::killed);
}

// Killed, out of time and slow mutants are detected; survivors are not; equivalent and unbuilt
// ones are not judged. One decimal, rounded.
TEST(MutantsTable, ScoresTheJudgedMutants) {
  EXPECT_EQ(mutation::score(mutation::counts_of(sample())), "60.0");  // 3 of a, b, c, d, g
  const auto score_of = [](int killed, int slow, int survived, int equivalent) {
    mutation::Counts c;
    c[Status::killed] = killed;
    c[Status::slow] = slow;
    c[Status::survived] = survived;
    c[Status::equivalent] = equivalent;
    return mutation::score(c);
  };
  EXPECT_EQ(score_of(2, 0, 1, 0), "66.7");
  EXPECT_EQ(score_of(1, 0, 2, 5), "33.3");
  EXPECT_EQ(score_of(0, 1, 0, 0), "100.0");
  EXPECT_EQ(score_of(0, 0, 0, 4), "100.0");  // nothing judged
  EXPECT_EQ(score_of(0, 0, 7, 0), "0.0");
  EXPECT_EQ(score_of(1, 0, 1999, 0), "0.1");  // 0.05 up
  EXPECT_EQ(mutation::counts_text(mutation::counts_of(sample())),
            "1 killed, 1 out of time, 1 slow, 2 survived, 1 equivalent, 1 not built");
}

TEST(MutantsTable, RefusesWhatIsNotATable) {
  const std::string head =
      "# s\tall tests\t3\nid\tfile\tline\tcolumn\tkind\told\tnew\tstatus\ttest\tverdict\n";
  const std::string row = "x\tf\t1\t2\tk\to\tn\tkilled\t01\tWA\n";
  ASSERT_EQ(mutation::read_table(head + row).rows.size(), 1u);
  const std::pair<std::string, std::string> cases[] = {
      {"", "ends before"},
      {"# s\tall tests\t3\n", "ends before"},
      {"s\tall tests\t3\n" + head.substr(head.find('\n') + 1), "line 1"},
      {"# s\tsome tests\t3\n" + head.substr(head.find('\n') + 1), "line 1"},
      {"# s\tall tests\t-3\n" + head.substr(head.find('\n') + 1), "line 1"},
      {"# s\tall tests\t3\nid\tfile\n", "line 2"},
      {head + row + "x\tf\t1\t2\tk\to\tn\tsurvive\t\t\n", "line 4"},
      {head + "x\tf\t1\t2\tk\to\tn\tkilled\t01\n", "line 3"},
      {head + "x\tf\t1\t2\tk\to\tn\tkilled\t01\tWA\textra\n", "line 3"},
      {head + "x\tf\tone\t2\tk\to\tn\tkilled\t01\tWA\n", "line 3"},
      {head + "x\tf\t1\t4294967296\tk\to\tn\tkilled\t01\tWA\n", "line 3"},
  };
  for (const auto& [text, why] : cases) {
    try {
      mutation::read_table(text);
      ADD_FAILURE() << "read:\n" << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
  }
}

// A listed id that names no mutant any more is traced to the nearest mutant of the same file and
// the same change, by its scope and anchor; too far, another change or file, or a mutant counted
// equivalent already, and nothing is named.
TEST(MutantsTable, TracesAStaleIdToWhereItsMutantWent) {
  MutantsTable t{.solver = "s"};
  const auto row = [](std::string id, std::string kind, std::string old_text, std::string new_text,
                      Status status = Status::survived) {
    return mutation::TableRow{.id = id,
                              .file = "tasks/t/sol.hpp",
                              .kind = kind,
                              .old_text = old_text,
                              .new_text = new_text,
                              .status = status};
  };
  t.rows = {row("tasks/t/sol.hpp:solve:i{<}n:<-><=", "relational", "<", "<="),
            row("tasks/t/sol.hpp:solve:i{<}n#2:<-><=", "relational", "<", "<="),
            row("tasks/t/sol.hpp:solve:i{<}n:<->>=", "relational", "<", ">="),
            row("tasks/t/sol.hpp:read:n=in.integer(...:statement->removed", "statement",
                "n = in.integer(1, 9);", "(removed)"),
            row("tasks/t/sol.hpp:count:k{<}m:<-><=", "relational", "<", "<=", Status::equivalent)};
  const struct {
    const char* id;
    std::optional<std::size_t> row;
  } cases[] = {
      {"tasks/t/sol.hpp:solver:i{<}n:<-><=", 0},   // the function renamed
      {"tasks/t/sol.hpp:solve:j{<}n#2:<-><=", 1},  // a name beside it changed
      {"tasks/t/sol.hpp:solve:i{<}m:<->>=", 2},    // the same site, the other change
      {"tasks/t/sol.hpp:read:n=in.integer(...:statement->removed", 3},
      {"tasks/t/sol.hpp:read:m=in.token(...:statement->removed", 3},
      {"tasks/t/sol.hpp:solve:i{<}n:<->>", std::nullopt},            // no mutant of that change
      {"tasks/t/other.hpp:solve:i{<}n:<-><=", std::nullopt},         // another file
      {"tasks/t/sol.hpp:print:std::cout{<<}x:<-><=", std::nullopt},  // nothing near
      {"tasks/t/sol.hpp:18:16:<-><=", std::nullopt},                 // a line and a column
      {"tasks/t/sol.hpp:count:k{<}n:<-><=", 0},  // the near one is listed already: the next
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(mutation::moved_to(t, c.id), c.row) << c.id;
}

// The one splitter: as many fields as separators and one.
TEST(Tsv, SplitsAtEverySeparator) {
  EXPECT_EQ(tsv::split(""), std::vector<std::string>{""});
  EXPECT_EQ(tsv::split("a\t\tb\t"), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(tsv::split("1-2,3-4", ','), (std::vector<std::string>{"1-2", "3-4"}));
  EXPECT_EQ(tsv::unescape(tsv::escape("\\t\t\n\r\1\\")), "\\t\t\n\r\1\\");
  EXPECT_EQ(tsv::unescape("trailing\\"), "trailing\\");
}

}  // namespace
