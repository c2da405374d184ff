// ./package limits and ./package mutate on a tiny package made in a temporary folder: a task
// whose solver prints the larger of two numbers, and a validator (a script) that reports its
// bounds the way the package's validators do with --limits.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "driver/process.hpp"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string read(const fs::path& path) {
  return process::read_file(path.string()).value_or("");
}

// A package with one task, "tiny": tests 01 (sample), 02 and 03 (unexported).
class TinyPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "strength-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    root = dir / "package";
    bin = dir / "bin";
    build = dir / "build";
    fs::create_directories(bin);
    fs::create_directories(build);
    write(root / "tasks/tiny/tiny.task",
          "input stdin\noutput stdout\ntests data\nrecipe tests.recipe\n"
          "validator tiny_validate\nreference tiny_sol\nsolver tiny_sol accepted\n"
          "export tiny 00000000-0000-0000-0000-000000000001\n");
    write(root / "tasks/tiny/tests.recipe", "01 sample manual\n02 manual\n03 unexported manual\n");
    write(root / "tasks/tiny/data/01.in", "1 2\n");
    write(root / "tasks/tiny/data/02.in", "7 3\n");
    write(root / "tasks/tiny/data/03.in", "10 10\n");
    write(root / "tasks/tiny/tiny_sol/main.cpp",
          "#include <iostream>\n"
          "int main() {\n"
          "  long a = 0, b = 0;\n"
          "  std::cin >> a >> b;\n"
          "  std::cout << (a < b ? b : a) << \"\\n\";  // the larger\n"
          "  return 0;\n"
          "}\n");
    // Bounds: "value" 1..10 over both numbers; "pairs" 0..3, a count it never reaches; "top",
    // the larger number, whose range ends at the larger number, or one past it above 5 (an end
    // that depends on the test: 01 holds its own high end, and no test the widest one).
    write(bin / "tiny_validate",
          "#!/bin/sh\nread a b\n"
          "[ \"$a\" -ge 1 ] && [ \"$b\" -ge 1 ] || { echo 'a value below 1'; exit 1; }\n"
          "[ \"$1\" = --limits ] || exit 0\n"
          "lo=$a; hi=$b; [ $a -gt $b ] && lo=$b && hi=$a\n"
          "printf 'value\\t1\\t10\\t%s\\t%s\\npairs\\t0\\t3\\t\\t\\n' $lo $hi\n"
          "printf 'top\\t1\\t%s\\t%s\\t%s\\n' $((hi + (hi > 5))) $hi $hi\n");
    fs::permissions(bin / "tiny_validate", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Builds tiny_sol from its source and names its compile command, as the build tree does.
  void build_solver() const {
    const fs::path source = root / "tasks/tiny/tiny_sol/main.cpp";
    write(build / "compile_commands.json",
          "[{\"directory\": \"" + build.string() + "\", \"command\": \"/usr/bin/c++ -I" +
              root.string() + " -O2 -std=c++20 -o tiny/CMakeFiles/tiny_sol.dir/main.cpp.o -c " +
              source.string() + "\", \"file\": \"" + source.string() + "\"}]\n");
    const std::vector<std::string> args = {
        "-I" + root.string(), "-O2", "-std=c++20",
        source.string(),      "-o",  (bin / "tiny_sol").string()};
    ASSERT_TRUE(process::run({.program = "/usr/bin/c++", .args = args}).exited(0));
    fs::create_symlink(process::bin_path("mutant_points"), bin / "mutant_points");
  }

  // The row of build/mutants/tiny.tsv for the mutant ID.
  std::string mutant_row(const std::string& id) const {
    const std::string tsv = read(build / "mutants/tiny.tsv");
    const auto at = tsv.find(id + "\t");
    return at == std::string::npos ? "" : tsv.substr(at, tsv.find('\n', at) - at);
  }

  process::Result package_run(std::vector<std::string> words) const {
    words.insert(words.end(),
                 {"--root", root.string(), "--bin", bin.string(), "--build", build.string()});
    return process::run(
        {.program = process::bin_path("package_run"), .args = words, .timeout_seconds = 600});
  }

  fs::path dir, root, bin, build;
};

TEST_F(TinyPackage, LimitsTableFlagsTheEndsNoExportedTestReaches) {
  const auto r = package_run({"limits", "--check"});
  EXPECT_TRUE(r.exited(1)) << r.out << r.err;
  // 03 reaches 10, but it is not exported.
  EXPECT_NE(r.out.find("value  1..10  1 (01)    7 (02)   FLAG: no test holds its high end\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("pairs  0..3   -         -        FLAG: no test holds its low end, no test "
                       "holds its high end\n"),
            std::string::npos)
      << r.out;
  // 01 holds its own high end, 2, though no test reaches the widest, 8.
  EXPECT_NE(r.out.find("top    1..8   2 (01)    7 (02)   FLAG: no test holds its low end\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(read(build / "limits/tiny.tsv"),
            "bound\tlow\thigh\tsmallest\ttest\tlargest\ttest\tlow end in\thigh end in\n"
            "value\t1\t10\t1\t01\t7\t02\t01\t\n"
            "pairs\t0\t3\t\t\t\t\t\t\n"
            "top\t1\t8\t2\t01\t7\t02\t\t01\n");
  // Without --check the same table, exit 0; an invalid exported test is named and flagged.
  write(root / "tasks/tiny/data/02.in", "0 3\n");
  const auto invalid = package_run({"limits"});
  EXPECT_TRUE(invalid.exited(0)) << invalid.out << invalid.err;
  EXPECT_NE(invalid.out.find("invalid test 02: a value below 1"), std::string::npos) << invalid.out;
}

// A bound whose low end is the test's first number: the range names that number, and an end
// counts as reached when a test's value sits on its own end. A value a validator reports
// outside a fixed range is refused, named by the bound and the test.
TEST_F(TinyPackage, LimitsShowsARelativeBoundAndRefusesAValueOutsideItsRange) {
  write(root / "tasks/tiny/data/01.in", "2 2\n");   // b on its own low end, a
  write(root / "tasks/tiny/data/02.in", "3 10\n");  // b on its high end
  // The validator, and with `outside` one that also reports c (a new program: the runs of the
  // old one are not taken from the cache of judged runs).
  const auto validator = [&](bool outside) {
    write(
        bin / "tiny_validate",
        std::string("#!/bin/sh\nread a b\n[ \"$1\" = --limits ] || exit 0\n"
                    "held=; [ $b -eq $a ] && held=low; [ $b -eq 10 ] && held=${held:+$held,}high\n"
                    "printf 'b\\ta\\t10\\t%s\\t%s\\t%s\\n' $b $b \"$held\"\n") +
            (outside ? "printf 'c\\t5\\t10\\t%s\\t%s\\n' $a $a\n" : "") + "exit 0\n");
    fs::permissions(bin / "tiny_validate", fs::perms::owner_all);
  };
  validator(false);
  const auto r = package_run({"limits", "--check"});
  EXPECT_TRUE(r.exited(0)) << r.out << r.err;
  EXPECT_NE(r.out.find("  b      a..10  2 (01)    10 (02)\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("limits: every end of every bound is reached\n"), std::string::npos)
      << r.out;
  EXPECT_EQ(read(build / "limits/tiny.tsv"),
            "bound\tlow\thigh\tsmallest\ttest\tlargest\ttest\tlow end in\thigh end in\n"
            "b\ta\t10\t2\t01\t10\t02\t01\t02\n");

  // Off its own end, the same value reaches nothing.
  write(root / "tasks/tiny/data/01.in", "1 2\n");
  const auto off = package_run({"limits", "--check"});
  EXPECT_TRUE(off.exited(1)) << off.out << off.err;
  EXPECT_NE(off.out.find("FLAG: no test holds its low end\n"), std::string::npos) << off.out;

  // c in 5..10 holding 1 and 3: refused without --check, naming the bound and the test.
  validator(true);
  const auto outside = package_run({"limits"});
  EXPECT_TRUE(outside.exited(1)) << outside.out << outside.err;
  EXPECT_NE(outside.out.find("  error: bound c in test 01: it holds 1, outside its range 5..10\n"
                             "  error: bound c in test 02: it holds 3, outside its range 5..10\n"),
            std::string::npos)
      << outside.out;
  EXPECT_NE(outside.out.find("limits: a validator reports a value outside its bound"),
            std::string::npos)
      << outside.out;
}

TEST_F(TinyPackage, MutateKillsWhatTheTestsCatchAndListsTheRest) {
  build_solver();
  // a < b -> a <= b picks b when they are equal: the same number.
  write(root / "tasks/tiny/mutants.equivalent",
        "# the larger of two equal numbers is either\n"
        "tasks/tiny/tiny_sol/main.cpp:main:(a{<}b?:<-><= either one when equal\n");

  const auto r = package_run({"mutate", "--check"});
  EXPECT_TRUE(r.exited(1)) << r.out << r.err;
  // Killed: < -> >=, either statement removed, 0 -> 1 in the return. Survived: the starting
  // values, which the read overwrites. Equivalent: < -> <=.
  EXPECT_NE(r.out.find("tiny (tiny_sol, 3 tests): 7 mutants, 4 killed, 0 out of time, 0 slow, "
                       "2 survived, 1 equivalent, 0 not built; score 66.7%"),
            std::string::npos)
      << r.out;
  // Each survivor by its id, anchored on its code, and where it is now.
  EXPECT_NE(r.out.find("  survived tasks/tiny/tiny_sol/main.cpp:main:a={0},b:0->1 (line 3, "
                       "column 12)\n"),
            std::string::npos)
      << r.out;
  // The task names no drawing program, yet the page shows it: every test with its reference
  // answer, and the mutation table with mutate's counts and score and each survivor by its id.
  const auto drawn = package_run({"draw"});
  EXPECT_TRUE(drawn.exited(0)) << drawn.out << drawn.err;
  const std::string page = read(build / "pictures/index.html");
  for (const char* part :
       {"id=\"task-tiny\"", "no drawing program", "id=\"tiny-01\"", "id=\"tiny-03\"",
        "reference answer: <code>10</code>", "<h3>Mutants</h3>",
        "<p>tiny_sol all tests 3: 4 killed, 0 out of time, 0 slow, 2 survived, 1 equivalent, 0 "
        "not built; score <b>66.7%</b></p>",
        "<code>tasks/tiny/tiny_sol/main.cpp:main:a={0},b:0-&gt;1</code> (line 3, column 12)"})
    EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;
  const std::string tsv = read(build / "mutants/tiny.tsv");
  EXPECT_NE(tsv.find("tasks/tiny/tiny_sol/main.cpp:main:(a{<}b?:<->>=\ttasks/tiny/tiny_sol/"
                     "main.cpp\t5\t19\trelational\t<\t>=\tkilled\t"),
            std::string::npos)
      << tsv;
  EXPECT_NE(tsv.find("\tequivalent\t"), std::string::npos) << tsv;

  // The exported tests alone (01, 02) still tell < from >=; with both survivors listed the
  // check passes.
  write(root / "tasks/tiny/mutants.equivalent",
        "tasks/tiny/tiny_sol/main.cpp:main:(a{<}b?:<-><= either one when equal\n"
        "tasks/tiny/tiny_sol/main.cpp:main:a={0},b:0->1 the read overwrites it\n"
        "tasks/tiny/tiny_sol/main.cpp:main:b={0}:0->1 the read overwrites it\n");
  const auto exported = package_run({"mutate", "tiny", "--exported", "--check"});
  EXPECT_TRUE(exported.exited(0)) << exported.out << exported.err;
  EXPECT_NE(exported.out.find("tiny (tiny_sol, 2 exported tests): 7 mutants, 4 killed"),
            std::string::npos)
      << exported.out;

  // A comment line added above moves every mutant a line down and changes no id: the list
  // still holds, and the table says where each mutant is now.
  const fs::path main = root / "tasks/tiny/tiny_sol/main.cpp";
  const std::string source = read(main);
  write(main, "// the larger of two numbers\n" + source);
  const auto moved = package_run({"mutate", "tiny", "--exported", "--check"});
  EXPECT_TRUE(moved.exited(0)) << moved.out << moved.err;
  EXPECT_NE(moved.out.find("7 mutants, 4 killed, 0 out of time, 0 slow, 0 survived, 3 equivalent"),
            std::string::npos)
      << moved.out;
  EXPECT_NE(mutant_row("tasks/tiny/tiny_sol/main.cpp:main:(a{<}b?:<->>=").find("\t6\t19\t"),
            std::string::npos)
      << read(build / "mutants/tiny.tsv");

  // A name changed beside two listed sites: their ids no longer name a mutant, and the check
  // says where each went.
  std::string renamed = "// the larger of two numbers\n" + source;
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"long a = 0", "long first = 0"},
        {">> a >>", ">> first >>"},
        {"(a < b ? b : a)", "(first < b ? b : first)"}})
    renamed.replace(renamed.find(from), from.size(), to);
  write(main, renamed);
  const auto stale = package_run({"mutate", "tiny", "--exported", "--check"});
  EXPECT_TRUE(stale.exited(1)) << stale.out << stale.err;
  for (const char* said : {
           "  listed as equivalent but no such mutant: tasks/tiny/tiny_sol/main.cpp:main:(a{<}b?:"
           "<-><=\n    moved or changed: now tasks/tiny/tiny_sol/main.cpp:main:(first{<}b?:<-><= "
           "(line 6, column 23), survived\n",
           "  listed as equivalent but no such mutant: tasks/tiny/tiny_sol/main.cpp:main:a={0},b:"
           "0->1\n    moved or changed: now tasks/tiny/tiny_sol/main.cpp:main:first={0},b:0->1 "
           "(line 4, column 16), survived\n",
       })
    EXPECT_NE(stale.out.find(said), std::string::npos) << said << "\n" << stale.out;
}

// A task whose programs are not built is reported alone; the other tasks still run.
TEST_F(TinyPackage, RunReportsATaskThatIsNotBuiltAndRunsTheOthers) {
  build_solver();
  write(root / "tasks/ghost/ghost.task",
        "tests data\nvalidator tiny_validate\nreference ghost_sol\nsolver ghost_sol accepted\n");
  write(root / "tasks/ghost/data/01.in", "1 2\n");
  const auto r = package_run({"run"});
  EXPECT_TRUE(r.exited(1)) << r.out << r.err;
  EXPECT_NE(r.out.find("ghost: not run: not built: ghost_sol (no " + (bin / "ghost_sol").string() +
                       ")\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("tiny_sol  as expected (accepted): accepted on all 3 tests"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("package: FAILED"), std::string::npos) << r.out;
}

// A mutant whose answers are right but that takes far more CPU time than the solver is slow:
// it counts as killed, and listing it as equivalent fails the check.
TEST_F(TinyPackage, MutateCountsASlowMutantAsKilledAndNeverEquivalent) {
  write(root / "tasks/tiny/tiny_sol/main.cpp",
        "#include <iostream>\n"
        "int main() {\n"
        "  long a = 0, b = 0;\n"
        "  std::cin >> a >> b;\n"
        "  volatile long spin = 0;  // work that does not change the answer\n"
        "  for (long i = 0; i < (1L << 22) / 4; ++i) spin = spin + i;\n"
        "  std::cout << (a < b ? b : a) << \"\\n\";\n"
        "  return 0;\n"
        "}\n");
  build_solver();
  // "/ 4" -> "* 4" spins 16 times as long and answers the same. A run's CPU time includes the
  // sandbox's own start (some hundredths of a second), so the factor asked is 3, not 5.
  const std::string id = "tasks/tiny/tiny_sol/main.cpp:main:22){/}4:/->*";
  write(root / "tasks/tiny/mutants.equivalent", id + " the same answer\n");
  const auto r = package_run({"mutate", "--exported", "--check", "--slow-factor", "3"});
  EXPECT_TRUE(r.exited(1)) << r.out << r.err;
  EXPECT_NE(r.out.find("  slow " + id + " (line 6, column 35): "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  listed as equivalent but slow: " + id + " (line 6, column 35)\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(mutant_row(id).find("\tslow\t01\t"), std::string::npos)
      << read(build / "mutants/tiny.tsv");
  // A factor beyond what it costs leaves it a survivor, listed as equivalent: the check passes.
  const auto lenient = package_run({"mutate", "--exported", "--check", "--slow-factor", "100000"});
  EXPECT_NE(mutant_row(id).find("\tequivalent\t"), std::string::npos) << lenient.out;
}

// A mutant that reads one past the end of a vector crashes on the standard library's check, and
// one that writes without end is stopped at its output limit: both are killed (RE) at once,
// where unchecked they would survive by chance or run to the CPU limit.
TEST_F(TinyPackage, MutateKillsAReadPastTheEndAndAnOutputWithoutEnd) {
  write(root / "tasks/tiny/tiny_sol/main.cpp",
        "#include <iostream>\n"
        "#include <vector>\n"
        "int main() {\n"
        "  std::vector<long> v;\n"
        "  for (long x; std::cin >> x;) v.push_back(x);\n"
        "  long sum = 0;\n"
        "  for (std::size_t i = 0; i < v.size(); ++i) sum += v[i];\n"
        "  for (long i = 0; i < sum; ++i) std::cout << '.';\n"
        "  std::cout << '\\n';\n"
        "  return 0;\n"
        "}\n");
  build_solver();
  const auto r = package_run({"mutate"});
  ASSERT_TRUE(r.exited(0)) << r.out << r.err;
  EXPECT_NE(mutant_row("tasks/tiny/tiny_sol/main.cpp:main:i{<}v.:<-><=").find("\tkilled\t01\tRE"),
            std::string::npos)
      << read(build / "mutants/tiny.tsv");
  // The second "++i)" of main: the ordinal tells it from the first (line 7).
  EXPECT_NE(mutant_row("tasks/tiny/tiny_sol/main.cpp:main:{++}i)#2:++->--")
                .find("\t8\t29\t"
                      "unary"),
            std::string::npos)
      << read(build / "mutants/tiny.tsv");
  EXPECT_NE(
      mutant_row("tasks/tiny/tiny_sol/main.cpp:main:{++}i)#2:++->--").find("\tkilled\t01\tRE"),
      std::string::npos)
      << read(build / "mutants/tiny.tsv");
}

}  // namespace
