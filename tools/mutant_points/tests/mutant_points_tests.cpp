// The mutation points of a small fixture: each kind of change is found where the code has it,
// and nothing in a comment, a string or a preprocessor line is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/mutant_points/mutant_points.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path folder = fs::path(PACKAGE_SOURCE_DIR) / "tools/mutant_points/tests";

std::string fixture_text() {
  std::ifstream in(folder / "fixture.cpp", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const mutation::Program& fixture() {
  static const mutation::Program program =
      mutation::find_mutants_in_file(folder, folder / "fixture.cpp", {"-std=c++20"});
  return program;
}

std::set<std::string> ids() {
  std::set<std::string> out;
  for (const auto& m : fixture().mutants) out.insert(m.id());
  return out;
}

TEST(MutantPoints, FindsEveryKindOfChangeWhereTheCodeHasIt) {
  const auto found = ids();
  const char* const expected[] = {
      "fixture.cpp:5:36:<-><=",  // relational, both changes
      "fixture.cpp:5:36:<->>=",
      "fixture.cpp:9:13:+->-",  // arithmetic
      "fixture.cpp:9:15:1->0",  // constants: 1 to 0 and 2
      "fixture.cpp:9:15:1->2",
      "fixture.cpp:10:12:10->11",  // n to n+1 and n-1
      "fixture.cpp:10:12:10->9",
      "fixture.cpp:10:15:&&->||",             // logical
      "fixture.cpp:10:20:!=->==",             // equality
      "fixture.cpp:10:23:0->1",               // 0 to 1
      "fixture.cpp:10:28:-=->+=",             // compound assignment
      "fixture.cpp:11:4:++->--",              // postfix
      "fixture.cpp:11:3:statement->removed",  // a statement
      "fixture.cpp:12:10:-->(removed)",       // unary minus removed
      "fixture.cpp:15:21:true->false",        // boolean constant
      "fixture.cpp:5:34:return->return!",     // returned boolean inverted
      "fixture.cpp:17:73:<-><=",              // a comparison of strings
  };
  for (const char* id : expected) EXPECT_TRUE(found.count(id)) << id;
}

TEST(MutantPoints, LeavesCommentsStringsAndDirectivesAlone) {
  const std::string text = fixture_text();
  const auto string_begin = text.find("\"x + 1 == 2\"");
  ASSERT_NE(string_begin, std::string::npos);
  for (const auto& m : fixture().mutants) {
    EXPECT_NE(m.line, 1u) << m.id();  // the comment
    EXPECT_NE(m.line, 3u) << m.id();  // the #define
    EXPECT_NE(m.line, 8u) << m.id();  // the string literal's line has no code to change
    // String concatenation has no counterpart; the only + changed are on numbers.
    EXPECT_FALSE(m.line == 17 && m.old_text == "+") << m.id();
  }
  // LIMIT expands to a comparison in main: the expansion is not the code's own text.
  for (const auto& m : fixture().mutants)
    EXPECT_TRUE(m.old_text != "3" && m.old_text != "4" && m.column != 38) << m.id();
}

TEST(MutantPoints, AppliedMutantChangesOnlyItsSite) {
  const std::string text = fixture_text();
  const auto& mutants = fixture().mutants;
  const auto find = [&](const std::string& id) {
    const auto it = std::find_if(mutants.begin(), mutants.end(),
                                 [&](const mutation::Mutant& m) { return m.id() == id; });
    EXPECT_NE(it, mutants.end()) << id;
    return it == mutants.end() ? std::string() : mutation::apply(text, *it);
  };
  const struct {
    const char* id;
    const char* before;
    const char* after;
  } cases[] = {
      {"fixture.cpp:5:36:<-><=", "return a < b;", "return (a ) <= ( b);"},
      {"fixture.cpp:11:3:statement->removed", "  y++;\n", "  {}\n"},
      {"fixture.cpp:5:34:return->return!", "return a < b;", "return !(a < b);"},
      {"fixture.cpp:12:10:-->(removed)", "return -y +", "return  (y) +"},
  };
  for (const auto& c : cases) {
    const std::string changed = find(c.id);
    EXPECT_NE(changed.find(c.after), std::string::npos) << c.id << "\n" << changed;
    EXPECT_EQ(changed.find(c.before), std::string::npos) << c.id;
    EXPECT_EQ(changed.size() - std::string(c.after).size(),
              text.size() - std::string(c.before).size())
        << c.id << ": the rest of the file stays";
  }
}

}  // namespace
