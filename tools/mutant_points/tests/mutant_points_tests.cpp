// The mutation points of a small fixture: each kind of change is found where the code has it,
// and nothing in a comment, a string or a preprocessor line is touched.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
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
      "fixture.cpp:less:return~a{<}b:<-><=",  // relational, both changes
      "fixture.cpp:less:return~a{<}b:<->>=",
      "fixture.cpp:f:=x{+}1:+->-",  // arithmetic
      "fixture.cpp:f:x+{1}:1->0",  // constants: 1 to 0 and 2
      "fixture.cpp:f:x+{1}:1->2",
      "fixture.cpp:f:y>={10}&&x:10->11",  // n to n+1 and n-1
      "fixture.cpp:f:y>={10}&&x:10->9",
      "fixture.cpp:f:>=10{&&}x!=:&&->||",             // logical
      "fixture.cpp:f:&&x{!=}0):!=->==",             // equality
      "fixture.cpp:f:x!={0})y:0->1",               // 0 to 1
      "fixture.cpp:f:)y{-=}2:-=->+=",             // compound assignment
      "fixture.cpp:f:y{++}:++->--",              // postfix
      "fixture.cpp:f:y++;:statement->removed",  // a statement
      "fixture.cpp:f:return{-}y+:-->(removed)",       // unary minus removed
      "fixture.cpp:yes:return{true}:true->false",        // boolean constant
      "fixture.cpp:less:{return}a<:return->return!",     // returned boolean inverted
      "fixture.cpp:join:return~a{<}b?:<-><=",              // a comparison of strings
  };
  for (const char* id : expected) EXPECT_TRUE(found.count(id)) << id;
}

// An id is anchored on the code: a comment line added at the top and a statement added in
// another function move every mutant a line or two down and change no id; the new statement's
// own mutants are new ids, and a second "y++;" in f is told from the first by its ordinal.
TEST(MutantPoints, KeepsEveryIdWhenTheFileChangesAroundIt) {
  std::string pattern = (fs::temp_directory_path() / "mutant_points-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  std::string text = "// a line added above\n" + fixture_text();
  const std::string yes = "bool yes() {";
  text.replace(text.find(yes), yes.size(), yes + "\n  int unused = 7;\n  (void)unused;");
  const std::string increment = "  y++;\n";
  text.insert(text.find(increment) + increment.size(), increment);  // after the first
  std::ofstream(dir / "fixture.cpp", std::ios::binary) << text;
  const auto edited = mutation::find_mutants_in_file(dir, dir / "fixture.cpp", {"-std=c++20"});
  fs::remove_all(dir);

  std::map<std::string, unsigned> line_now;
  for (const auto& m : edited.mutants) line_now[m.id()] = m.line;
  for (const auto& m : fixture().mutants) {
    ASSERT_TRUE(line_now.count(m.id())) << m.id() << " is gone";
    EXPECT_EQ(line_now[m.id()], m.line + (m.line <= 11 ? 1 : m.line < 15 ? 2 : 4)) << m.id();
  }
  EXPECT_EQ(line_now["fixture.cpp:f:y++;#2:statement->removed"], 13u);
  EXPECT_EQ(line_now["fixture.cpp:f:y{++}#2:++->--"], 13u);
  EXPECT_EQ(line_now["fixture.cpp:yes:unused={7}:7->8"], 18u);
  std::set<std::string> added;
  for (const auto& [id, line] : line_now) added.insert(id);
  for (const auto& m : fixture().mutants) added.erase(m.id());
  EXPECT_EQ(added, (std::set<std::string>{"fixture.cpp:f:y++;#2:statement->removed",
                                          "fixture.cpp:f:y{++}#2:++->--",
                                          "fixture.cpp:yes:unused={7}:7->8",
                                          "fixture.cpp:yes:unused={7}:7->6",
                                          "fixture.cpp:yes:(void)unused;:statement->removed"}));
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
      {"fixture.cpp:less:return~a{<}b:<-><=", "return a < b;", "return (a ) <= ( b);"},
      {"fixture.cpp:f:y++;:statement->removed", "  y++;\n", "  {}\n"},
      {"fixture.cpp:less:{return}a<:return->return!", "return a < b;", "return !(a < b);"},
      {"fixture.cpp:f:return{-}y+:-->(removed)", "return -y +", "return  (y) +"},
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
