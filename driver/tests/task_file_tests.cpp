// The task-file reader: its table of keys against README.md's, every key read into its field,
// and each fault named by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "driver/files.hpp"
#include "driver/task_file.hpp"

namespace fs = std::filesystem;

namespace {

// The keys README.md's table of task-file keys names, with how often each is named: the first
// word of every `...` in the first cell of each row ("`draw`, `pictures painter`").
std::map<std::string, int> readme_keys() {
  // If README.md cannot be opened every getline fails and the map comes back empty, which the
  // caller must check before comparing.
  std::ifstream in(std::string(PACKAGE_SOURCE_DIR) + "/README.md");
  std::map<std::string, int> keys;
  std::string line;
  // The header must match this text exactly. Without it the loop runs to the end of the file and
  // no key is found.
  while (std::getline(in, line) && line != "| Key | Value |") {
  }
  std::getline(in, line);  // |---|---|
  while (std::getline(in, line) && line.starts_with("|")) {
    // Takes the text between the first two bars: in "| `a` | b |" the second bar is at 6, so 5
    // characters from position 1 give " `a` ". The row's later cells may hold backticks too, and
    // those are not keys.
    const std::string cell = line.substr(1, line.find('|', 1) - 1);
    for (std::size_t open = cell.find('`'); open != std::string::npos;) {
      const std::size_t close = cell.find('`', open + 1);
      // A backtick without a partner ends the cell, since there is no closing position to cut at
      // or continue from.
      if (close == std::string::npos) break;
      std::istringstream words(cell.substr(open + 1, close - open - 1));
      std::string key;
      // A span that is empty or only spaces yields no word and is not counted.
      if (words >> key) ++keys[key];
      // The search resumes past the closing backtick, or that one would be taken as the opening of
      // the next span.
      open = cell.find('`', close + 1);
    }
  }
  return keys;
}

TEST(TaskFileKeys, ReadmeNamesExactlyTheKeysOfTheTable) {
  const auto documented = readme_keys();
  // Stops here when the table was not found, so the failure names the real cause instead of
  // reporting every key as undocumented.
  ASSERT_FALSE(documented.empty()) << "README.md has no row under '| Key | Value |'";
  std::map<std::string, int> known;
  for (const auto& key : task_file_keys()) {
    // Counting rather than collecting into a set is what lets a key listed twice in the table show
    // up as 2 below.
    ++known[std::string(key.name)];
    EXPECT_FALSE(key.value.empty() || key.about.empty() || key.read == nullptr) << key.name;
    EXPECT_LE(key.min_words, key.max_words) << key.name;
  }
  for (const auto& [key, times] : known) {
    EXPECT_EQ(times, 1) << key << " is in the table " << times << " times";
    EXPECT_EQ(documented.count(key), 1u) << key << " is not in README.md's table";
  }
  // The other direction: the loop above finds keys the README lacks, this one finds keys that only
  // the README has.
  for (const auto& [key, times] : documented) {
    EXPECT_EQ(known.count(key), 1u) << "README.md names " << key << ", which the reader refuses";
    EXPECT_EQ(times, 1) << "README.md names " << key << " " << times << " times";
  }
}

// Runs the reader on real files, because both the paths it resolves and the messages it throws
// contain the task file's own location.
class TaskFileReader : public ::testing::Test {
 protected:
  fs::path write(const std::string& text) {
    // The test's own scratch folder, removed with the fixture: each case rewrites its one file.
    std::ofstream(dir_ / "t.task") << text;
    // The stream above was a temporary, already closed here, so the reader sees the complete text.
    return dir_ / "t.task";
  }
  // What read_task_file threw, or "".
  std::string fault(const std::string& text) {
    try {
      read_task_file(write(text));
    } catch (const std::runtime_error& e) {
      // Only runtime_error counts as a fault of the task file. Another exception type escapes and
      // fails the test.
      return e.what();
    }
    return "";
  }

  // Must stay declared before dir_: members are initialised in declaration order, and dir_ takes
  // its path from this one.
  const files::ScratchFolder scratch_{"task_file_tests"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(TaskFileReader, ReadsEveryKeyIntoItsField) {
  const std::string uuid = "0B0E4C16-4A8E-4A3D-9E0F-1C2B3D4E5F60";
  const auto task = read_task_file(
      write("# a comment, and a blank line\n\n"
            "input pawns.in\noutput pawns.out\ntests cases\nrecipe r.recipe\nchecker numbers 1e-6\n"
            "validator val\nlax-validator lax --lax\ntime-limit 2.5\nmemory-limit 256\n"
            "process-limit 64\nsolver ref four accepted\nlayouts three four\nconvert conv\n"
            "stress gen random SIZE SEED\ndraw drawer\npictures painter\nreference ref\n"
            "wrong w wrong-answer crashed\nsolvers a b\nexport tri " +
            uuid + " four\nexport trithree " + uuid +
            "\n"
            "about license cc by-sa\nabout author A. Person\n"));
  // The name is the file's name without its extension, t.task giving "t".
  EXPECT_EQ(task.name, "t");
  EXPECT_EQ(task.input, "pawns.in");
  EXPECT_EQ(task.output, "pawns.out");
  // The tests folder and the recipe are resolved against the task file's folder, while input and
  // output above stay as written.
  EXPECT_EQ(task.tests, dir_ / "cases");
  EXPECT_EQ(task.recipe, dir_ / "r.recipe");
  // "numbers" is a built-in comparison, not a program: it selects standard_check and is passed on
  // with its tolerance as arguments.
  EXPECT_EQ(task.checker, "standard_check");
  EXPECT_EQ(task.checker_args, (std::vector<std::string>{"numbers", "1e-6"}));
  EXPECT_EQ(task.validator, "val");
  EXPECT_EQ(task.lax_validator, (std::vector<std::string>{"lax", "--lax"}));
  EXPECT_EQ(task.time_limit, 2.5);
  EXPECT_EQ(task.memory_limit, 256);
  EXPECT_EQ(task.process_limit, 64);
  EXPECT_EQ(task.layouts, (std::vector<std::string>{"three", "four"}));
  EXPECT_EQ(task.convert, "conv");
  EXPECT_EQ(task.stress, (std::vector<std::string>{"gen", "random", "SIZE", "SEED"}));
  EXPECT_EQ(task.draw, "drawer");
  EXPECT_TRUE(task.pictures);
  EXPECT_EQ(task.reference, "ref");
  // The solver line before the layouts line reads its layout all the same.
  ASSERT_EQ(task.solvers.size(), 4u);
  // The words after a solver's name may be a layout or a verdict, in one list: "four accepted"
  // sets layout four and one expected verdict.
  EXPECT_EQ(task.solvers[0].layout, "four");
  EXPECT_EQ(task.solvers[0].expected, std::set<judge::Verdict>{judge::Verdict::accepted});
  EXPECT_TRUE(task.solvers[1].wrong);
  // No layout is named on the line of w, so it gets the first of the layouts, three.
  EXPECT_EQ(task.solvers[1].layout, "three");
  EXPECT_EQ(task.solvers[1].expected.size(), 2u);
  // Solvers keep the order of their lines, and one "solvers" line adds several: ref, w, a, b.
  EXPECT_EQ(task.solvers[3].name, "b");
  EXPECT_FALSE(task.solvers[3].wrong);
  EXPECT_TRUE(task.solvers[3].expected.empty());
  ASSERT_EQ(task.exports.size(), 2u);
  EXPECT_EQ(task.exports[0].layout, "four");
  // Comments and blank lines count towards the line number: the input line is 3, and the first
  // export is 22.
  EXPECT_EQ(task.exports[0].line, 22);
  EXPECT_EQ(task.exports[1].layout, "three");
  // Written in capitals in the file. The same UUID on two exports is accepted by the reader.
  EXPECT_EQ(task.exports[1].uuid, "0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60");
  // The first word after "about" is the field and the rest of the line is its text, spaces
  // included. The entries keep their order in the file.
  EXPECT_EQ(task.about, (std::vector<std::pair<std::string, std::string>>{
                            {"license", "cc by-sa"}, {"author", "A. Person"}}));

  // The defaults, a program as checker and a generator line naming neither SEED nor SIZE.
  const auto plain = read_task_file(write("solver a\nchecker judge\nstress gen 5\n"));
  EXPECT_EQ(plain.input, "stdin");
  EXPECT_EQ(plain.output, "stdout");
  EXPECT_EQ(plain.tests, dir_ / "data");
  EXPECT_TRUE(plain.recipe.empty());
  EXPECT_EQ(plain.checker, "judge");
  EXPECT_TRUE(plain.checker_args.empty());
  // SEED and SIZE are appended, in that order, when the line has neither. The line above that
  // named both kept its own order, SIZE before SEED.
  EXPECT_EQ(plain.stress, (std::vector<std::string>{"gen", "5", "SEED", "SIZE"}));
  EXPECT_EQ(plain.time_limit, 1);
  // With no reference line, the only solver serves as the reference.
  EXPECT_EQ(plain.reference, "a");
}

// Each fault is one message after "<file>:<line>: ", line 0 for the file as a whole. A key of one
// value given twice is told before its words are counted.
TEST_F(TaskFileReader, NamesEachFaultByLine) {
  // Valid as it stands, so the export cases fail only for the fault they name. Cutting its first
  // character leaves 7 digits in the first group, which makes it no UUID.
  const std::string uuid = "0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60";
  const struct {
    std::string text, fault;
  } cases[] = {
      {"solver a\ncolour blue\n", "2: unknown key 'colour'"},
      {"solver a\ncolour\n", "2: unknown key 'colour'"},
      {"solver a\ncolour blue green\n", "2: unknown key 'colour'"},
      {"solver a\ninput a b\n", "2: 'input' takes one value"},
      {"solver a\ntests\n", "2: 'tests' takes one value"},
      {"solver a\nchecker\n", "2: 'checker' takes one value"},
      {"solver a\nchecker judge extra\n", "2: 'checker' takes one value"},
      {"solver a\nchecker numbers\n",
       "2: checker numbers takes one tolerance from 0 to below 1, such as 1e-6"},
      {"solver\n", "1: 'solver' needs a name"},
      {"solver a\nwrong w\n", "2: 'wrong' needs a name and its expected verdicts"},
      {"solver a\nexport p\n", "2: 'export' takes a name, a UUID and maybe a layout"},
      {"solver a\nexport p " + uuid + " x y\n",
       "2: 'export' takes a name, a UUID and maybe a layout"},
      {"solver a\nabout license\n",
       "2: 'about' takes license, rights-owner, author or source, then text"},
      {"solver a\nabout colour blue\n",
       "2: 'about' takes license, rights-owner, author or source, then text"},
      {"solver a\nstress\n", "2: 'stress' needs a generator"},
      {"solver a\nstress gen SEED SEED SIZE\n",
       "2: 'stress' names SEED and SIZE once each, or neither"},
      {"solver a\nstress gen SEED\n", "2: 'stress' names SEED and SIZE once each, or neither"},
      {"solver a\nlax-validator\n", "2: 'lax-validator' needs a program"},
      {"solver a\nlayouts x\n# between\nlayouts y\n",
       "4: 'layouts' is given twice (first on line 2)"},
      {"solver a\ntime-limit 1\ntime-limit\n", "3: 'time-limit' is given twice (first on line 2)"},
      {"solver a\ntime-limit fast\n", "2: time-limit 'fast' is not a number"},
      {"solver a\ntime-limit 61\n", "2: time-limit must lie in (0, 60] seconds"},
      {"solver a\npictures artist\n", "2: pictures can only be drawn by 'painter'"},
      {"solver a tle\n", "1: 'tle' is neither an outcome nor a layout of the task"},
      {"solvers a\nwrong w accepted\n",
       "2: the wrong solution w must expect verdicts other than accepted"},
      {"solver a\nexport p " + uuid + " five\n", "2: 'five' is not a layout of the task"},
      {"solver a\nexport p " + uuid.substr(1) + "\n",
       "2: '" + uuid.substr(1) + "' is not a UUID (8-4-4-4-12 hexadecimal digits)"},
      {"reference b\nsolver a\n", "0: the reference b is not one of the solvers"},
      {"solver a\nwrong w crashed\nreference w\n", "0: the reference w is a wrong solution"},
      {"# nothing but a comment\n", "0: no solvers"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fault(c.text), (dir_ / "t.task").string() + ":" + c.fault) << c.text;
}

}  // namespace
