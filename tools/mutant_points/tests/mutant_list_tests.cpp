// The mutant list mutant_points writes and ./package mutate reads: what is written is read back
// field for field, whatever bytes the texts hold, and a list that is not one is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "driver/tsv.hpp"
#include "tools/mutant_points/mutant_list.hpp"

namespace {

using mutation::Mutant;
using mutation::Program;

bool same(const Mutant& a, const Mutant& b) {
  return a.file == b.file && a.line == b.line && a.column == b.column && a.kind == b.kind &&
         a.old_text == b.old_text && a.new_text == b.new_text && a.site_begin == b.site_begin &&
         a.site_end == b.site_end && a.holes == b.holes && a.form == b.form &&
         a.original == b.original && a.constant == b.constant && a.scope == b.scope &&
         a.anchor == b.anchor && a.ordinal == b.ordinal && a.id() == b.id();
}

Program sample() {
  Program p{.compile = {"/usr/bin/c++", "-I/a b", "-DTEXT=\"x\\ty\"", ""},
            .source = "/root/tasks/t/sol/main.cpp",
            .files = {"tasks/t/sol/main.cpp", "tasks/t/odd\tname.hpp"}};
  p.mutants.push_back({.file = "tasks/t/sol/main.cpp",
                       .line = 5,
                       .column = 19,
                       .kind = "relational",
                       .old_text = "<",
                       .new_text = ">=",
                       .site_begin = 80,
                       .site_end = 85,
                       .holes = {{80, 81}, {84, 85}},
                       .form = mutation::hole(0) + " >= " + mutation::hole(1),
                       .original = mutation::hole(0) + " < " + mutation::hole(1),
                       .scope = "main",
                       .anchor = "return~a{<}b"});
  // A statement whose text holds every byte the escape must carry, in a file named with a tab.
  p.mutants.push_back({.file = "tasks/t/odd\tname.hpp",
                       .line = 4294967295u,
                       .column = 0,
                       .kind = "statement",
                       .old_text = "std::cout << \"\\n\";\r",
                       .new_text = "(removed)",
                       .site_begin = 0,
                       .site_end = 4294967295u,
                       .form = "{}",
                       .original = "a\tb\nc\\d\\\\" + mutation::hole(0) + "\\",
                       .constant = true,
                       .scope = "Odd::name",
                       .anchor = "std::cout<<\"\\n\";",
                       .ordinal = 4294967295u});
  return p;
}

TEST(MutantList, ReadsBackWhatItWrites) {
  const Program p = sample();
  const std::string text = mutation::write_list(p);
  const Program q = mutation::read_list(text);
  EXPECT_EQ(q.compile, p.compile);
  EXPECT_EQ(q.source, p.source);
  EXPECT_EQ(q.files, p.files);
  ASSERT_EQ(q.mutants.size(), p.mutants.size());
  for (std::size_t i = 0; i < p.mutants.size(); ++i)
    EXPECT_TRUE(same(q.mutants[i], p.mutants[i])) << "mutant " << i << " of\n" << text;
  // One line per entry: no byte of a text breaks a line or a field apart.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6) << text;
  EXPECT_EQ(text.find('\1'), std::string::npos);
  EXPECT_EQ(mutation::write_list(q), text);
}

TEST(MutantList, WritesTheFormMutateHasAlwaysRead) {
  Program p = sample();
  p.mutants.resize(1);
  p.files.resize(1);
  p.compile = {"c++", "-O2"};
  EXPECT_EQ(mutation::write_list(p),
            "compile\tc++\t-O2\nsource\t/root/tasks/t/sol/main.cpp\nfile\ttasks/t/sol/main.cpp\n"
            "mutant\ttasks/t/sol/main.cpp:main:return~a{<}b:<->>=\ttasks/t/sol/main.cpp\t5\t19\t"
            "relational\t<\t>=\t80\t85\t80-81,84-85\t\\10 >= \\11\t\\10 < \\11\t\tmain\t"
            "return~a{<}b\t1\n");
}

TEST(MutantList, RefusesWhatIsNotAList) {
  const std::string good = mutation::write_list(sample());
  const auto mutant_line = [](const std::string& fields) { return "mutant\t" + fields + "\n"; };
  const std::string fields = "f:s:a{<}b#2:<->>\tf\t1\t2\trelational\t<\t>\t0\t1\t\t>\t<\t\ts\ta{<}b\t2";
  ASSERT_NO_THROW(mutation::read_list(mutant_line(fields)));
  // The line with its field I replaced by `with` (or cut there when `with` is null).
  const auto changed = [&](std::size_t i, const char* with) {
    auto f = tsv::split(fields);
    if (with)
      f.at(i) = with;
    else
      f.resize(i);
    std::string line;
    for (std::size_t j = 0; j < f.size(); ++j) line += (j ? "\t" : "") + f[j];
    return mutant_line(line);
  };
  for (const std::string& bad : {
           std::string("compile\tc++\nsourced\tx\n"),  // unknown line
           std::string("file\ta\tb\n"),                // extra field
           changed(15, nullptr),                       // a field short
           mutant_line(fields + "\tx"),                // a field more
           changed(2, "-1"),                           // a sign
           changed(8, "4294967296"),                   // beyond unsigned
           changed(3, "2x"),
           changed(9, "0"),         // a hole without its end
           changed(12, "const"),    // not the mark of a constant site
           changed(15, "0"),        // ordinals count from 1
           changed(0, "f:s:a{<}b:<->>"),  // an id that is not the mutant's: its ordinal
           changed(14, "a{<}c"),          // ... its anchor
       })
    EXPECT_THROW(mutation::read_list(bad), std::runtime_error) << bad;
  EXPECT_NO_THROW(mutation::read_list(good));
}

}  // namespace
