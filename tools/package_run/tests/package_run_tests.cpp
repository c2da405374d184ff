// The main job as a whole: every solver meets its expectation on the bundled tests; stress
// testing finds a failing test for each wrong solution; every solver's bundle compiles alone
// and behaves byte for byte as the built program.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "driver/files.hpp"
#include "driver/process.hpp"
#include "driver/recipe.hpp"
#include "tools/package_run/engine/engine.hpp"

namespace {

std::vector<std::string> job_args(std::vector<std::string> words) {
  words.insert(words.end(), {"--root", PACKAGE_SOURCE_DIR, "--bin", PACKAGE_BIN_DIR, "--build",
                             PACKAGE_BUILD_DIR});
  return words;
}

// The engine's context of the build the tests run against: its programs, and its cache of
// judged runs, so a conversion or a checker's run the main job or another test made is taken
// from there (and one the tests make is kept there, not in the folder they run in).
Context build_context() {
  return Context{.bin = PACKAGE_BIN_DIR, .build = PACKAGE_BUILD_DIR};
}

process::Result package_run(const std::vector<std::string>& words, double timeout = 600) {
  return process::run({.program = process::bin_path("package_run"),
                       .args = job_args(words),
                       .timeout_seconds = timeout});
}

TEST(MainJob, EverySolverMeetsItsExpectation) {
  // --check-generated: the generated tests must be what their recipes make, byte for byte.
  const auto r = package_run({"run", "--check-generated"});
  EXPECT_TRUE(r.exited(0)) << r.out << r.err;
  EXPECT_NE(r.out.find("package: every solver as expected"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("CONTRADICTS"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("invalid test"), std::string::npos) << r.out;
  for (const auto& task : read_task_files(PACKAGE_SOURCE_DIR))
    for (const auto& solver : task.solvers) {
      EXPECT_FALSE(solver.expected.empty()) << solver.name << " has no expectation";
      EXPECT_TRUE(std::regex_search(r.out, std::regex("\n  " + solver.name + "  +as expected")))
          << solver.name;
    }
}

TEST(MainJob, ReportsAnInvalidTestAndAContradiction) {
  // A copy of the triangle task whose tests break the validator and catch no wrong solver.
  const std::string task =
      "input trian.in\noutput trian.out\nchecker triangle_check\nvalidator triangle_validate\n"
      "reference tri_sol_a\nsolver tri_sol_a accepted\nsolver tri_sol_e wrong-answer\n";
  const auto r =
      process::run({.program = process::bin_path("package_run"),
                    .args = {"run", "--root", ".", "--bin", PACKAGE_BIN_DIR, "--build", "."},
                    .files = {{"tasks/t/t.task", task},
                              {"tasks/t/data/01.in", "0 0 1 1 5 5 1 1\n"},
                              {"tasks/t/data/02.in", "0 0 0 1 5 5 1 1\n"}}});
  EXPECT_TRUE(r.exited(1)) << r.out << r.err;
  EXPECT_NE(r.out.find("invalid test tasks/t/data/02.in: triangle 1 has a zero leg"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("tri_sol_a  as expected (accepted): accepted on all 1 tests"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("tri_sol_e  CONTRADICTS (wrong-answer): accepted on all 1 tests"),
            std::string::npos)
      << r.out;
  // A cell is the verdict, the run's CPU seconds and its peak memory; a test not run has none.
  const std::string table = r.files.at("results/t.tsv");
  EXPECT_TRUE(std::regex_search(
      table, std::regex("\n01\tOK [0-9]+\\.[0-9]{2} [0-9]+M\tOK [0-9]+\\.[0-9]{2} [0-9]+M\n")))
      << table;
  EXPECT_EQ(std::regex_replace(table, std::regex(" [0-9.]+ [0-9]+M"), ""),
            "test\ttri_sol_a\ttri_sol_e\n01\tOK\tOK\n02\t--\t--\n");
}

TEST(MainJob, RunsEachWrongSolutionOnStandardInputUntilATestCatchesIt) {
  // Two wrong solutions of the catalog: strict touching is caught by 02 (and would be by 04),
  // the 32-bit products only by the unexported 03, on which the catalog does not run: it runs
  // on the other three and contradicts its expectation.
  const std::string task =
      "input trian.in\noutput trian.out\nchecker triangle_check\nvalidator triangle_validate\n"
      "recipe r\nreference tri_sol_a\nsolver tri_sol_a accepted\n"
      "wrong tri_w_strict_touch wrong-answer\nwrong tri_w_int32_products wrong-answer\n";
  const auto r = process::run(
      {.program = process::bin_path("package_run"),
       .args = {"run", "--root", ".", "--bin", PACKAGE_BIN_DIR, "--build", "."},
       .files = {{"tasks/t/t.task", task},
                 {"tasks/t/r", "01 manual\n02 manual\n03 unexported manual\n04 manual\n"},
                 {"tasks/t/data/01.in", "0 0 1 1 5 5 1 1\n"},
                 {"tasks/t/data/02.in", "0 0 2 2 1 1 1 1\n"},
                 {"tasks/t/data/03.in",
                  "-33554431 -33554431 67108861 67108859 -1 -1 33554432 "
                  "33554432\n"},
                 {"tasks/t/data/04.in", "0 0 1 1 1 0 1 1\n"}}});
  EXPECT_TRUE(r.exited(1)) << r.out << r.err;
  EXPECT_NE(r.out.find("\ntest  tri_sol_a\n"), std::string::npos) << "no column: " << r.out;
  EXPECT_NE(r.out.find("  wrong solutions (each run until a test catches it):\n"
                       "  tri_w_strict_touch    as expected (wrong-answer): wrong-answer on 02\n"
                       "  tri_w_int32_products  CONTRADICTS (wrong-answer): accepted on all 3 "
                       "tests\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(
      std::regex_replace(r.files.at("results/t.tsv"), std::regex(" [0-9.]+ [0-9]+M"), ""),
      "test\ttri_sol_a\ttri_w_strict_touch\ttri_w_int32_products\n01\tOK\tOK\tOK\n02\tOK\tWA\t"
      "OK\n03\tOK\t--\t--\n04\tOK\t--\tOK\n");

  // A wrong solution expects some verdict other than accepted, and is never the reference.
  const struct {
    std::string lines, error;
  } bad[] = {
      {"solver a accepted\nwrong b accepted\n", "t.task:2: the wrong solution b must expect"},
      {"solver a accepted\nwrong b\n", "t.task:2: 'wrong' needs a name and its expected verdicts"},
      {"reference b\nsolver a accepted\nwrong b wrong-answer\n",
       "t.task:0: the reference b is a wrong solution"},
  };
  for (const auto& c : bad) {
    const auto refused = process::run({.program = process::bin_path("package_run"),
                                       .args = {"run", "--root", ".", "--bin", PACKAGE_BIN_DIR},
                                       .files = {{"tasks/t/t.task", c.lines}}});
    EXPECT_TRUE(refused.exited(2)) << c.lines;
    EXPECT_NE(refused.err.find(c.error), std::string::npos) << refused.err;
  }
}

TEST(MainJob, GeneratesAStaleTestAndRejectsABadTaskFile) {
  const auto stale =
      process::run({.program = process::bin_path("package_run"),
                    .args = {"generate", "--root", ".", "--bin", PACKAGE_BIN_DIR},
                    .files = {{"tasks/t/t.task", "recipe r\nsolver tri_sol_a\n"},
                              {"tasks/t/r", "01 triangle_gen random 1 5\n02 manual\n"},
                              {"tasks/t/data/01.in", "old\n"},
                              {"tasks/t/data/02.in", "kept\n"}}});
  EXPECT_TRUE(stale.exited(0)) << stale.err;
  EXPECT_EQ(stale.out, "generated tasks/t/data/01.in\n");
  EXPECT_EQ(
      stale.files.at("tasks/t/data/01.in"),
      process::run({.program = process::bin_path("triangle_gen"), .args = {"random", "1", "5"}})
          .out);
  EXPECT_EQ(stale.files.at("tasks/t/data/02.in"), "kept\n");

  const auto bad = process::run({.program = process::bin_path("package_run"),
                                 .args = {"run", "--root", ".", "--bin", PACKAGE_BIN_DIR},
                                 .files = {{"tasks/t/t.task", "solver a\nsolver b fast\n"}}});
  EXPECT_TRUE(bad.exited(2));
  EXPECT_NE(bad.err.find("t.task:2: 'fast' is neither an outcome nor a layout of the task"),
            std::string::npos)
      << bad.err;
}

// validate judges every checker test by the task's checker and by each exported problem's
// output validator with its flags (or the judges' default comparison): a checker too lax or too
// strict for its cases is named with the case, and so is a case whose input is invalid.
TEST(Validate, NamesEachCheckerTestAJudgeGetsWrong) {
  const std::string dictionary_in = "1\ncat\n1\nx\n", dictionary_ans = "1\nx\n1\ncat\n";
  const std::string triangle_in = "0 0 4 4 1 1 1 1\n";
  const auto with_case = [](std::map<std::string, std::string> files, const std::string& name,
                            const std::string& in, const std::string& ans, const std::string& out) {
    files[name + ".in"] = in;
    files[name + ".ans"] = ans;
    files[name + ".out"] = out;
    return files;
  };
  // The dictionary's problem with its strict output validator, under a checker of the task's
  // own: the lines checker keeps to the statement, the tokens one is too lax.
  const auto dictionary = [&](const std::string& checker) {
    std::map<std::string, std::string> files{
        {"tasks/d/d.task",
         "checker " + checker +
             "\nvalidator dictionary_validate\nreference dict_sol\nsolver dict_sol accepted\n"
             "export dict 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60\n"},
        {"tasks/d/export/dict/programs",
         "input_validator dictionary_input_validator\n"
         "output_validator dictionary_output_validator\n"
         "output_validator_args case_sensitive space_change_sensitive\n"}};
    files = with_case(files, "tasks/d/valid_output/crlf", dictionary_in, dictionary_ans,
                      "1\r\nx\r\n1\r\ncat\r\n");
    return with_case(files, "tasks/d/invalid_output/leading_space", dictionary_in, dictionary_ans,
                     " " + dictionary_ans);
  };
  // The triangle's problem (the judges' default comparison) under a checker too strict for it.
  std::map<std::string, std::string> triangle{
      {"tasks/t/t.task",
       "checker lines\nvalidator triangle_validate\nreference tri_sol_a\nsolver tri_sol_a "
       "accepted\n"
       "export tri 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f61\n"},
      {"tasks/t/export/tri/programs", "input_validator triangle_input_validator\n"}};
  triangle = with_case(triangle, "tasks/t/valid_output/small", triangle_in, "YES\n", "yes\n");
  triangle =
      with_case(triangle, "tasks/t/invalid_output/zero_leg", "0 0 0 4 1 1 1 1\n", "NO\n", "YES\n");
  const struct {
    std::string what;
    std::map<std::string, std::string> files;
    int exit_code;
    std::vector<std::string> lines;  // each expected in the output
    std::vector<std::string> absent;
  } cases[] = {
      {"a checker that keeps to the statement",
       dictionary("lines"),
       0,
       {"2 of 2 checker tests judged as their folders say by every judge"},
       {"tasks/d/"}},
      {"a checker too lax",
       dictionary("tokens"),
       1,
       {"tasks/d/invalid_output/leading_space: standard_check tokens: accepted it",
        ", it must reject it\n", "1 of 2 checker tests judged"},
       {"leading_space: dict:", "crlf"}},
      {"a checker too strict, and a case whose input is invalid",
       triangle,
       1,
       {"tasks/t/valid_output/small: standard_check lines: rejected it",
        "tasks/t/invalid_output/zero_leg: the input is invalid: triangle 1 has a zero leg",
        "0 of 2 checker tests judged"},
       {"small: tri:"}},
      {"a case without its output",
       [&] {
         auto files = dictionary("lines");
         files.erase("tasks/d/valid_output/crlf.out");
         return files;
       }(),
       2,
       {},
       {}},
  };
  for (const auto& c : cases) {
    const auto r = process::run({.program = process::bin_path("package_run"),
                                 .args = {"validate", "--root", ".", "--bin", PACKAGE_BIN_DIR},
                                 .files = c.files});
    EXPECT_TRUE(r.exited(c.exit_code)) << c.what << "\n" << r.out << r.err;
    for (const auto& line : c.lines)
      EXPECT_NE(r.out.find(line), std::string::npos) << c.what << ": " << line << "\n" << r.out;
    for (const auto& line : c.absent)
      EXPECT_EQ(r.out.find(line), std::string::npos) << c.what << ": " << line << "\n" << r.out;
    if (c.exit_code == 2) {
      EXPECT_NE(r.err.find("crlf: the case has no crlf.out"), std::string::npos) << r.err;
    }
  }
  // The package's own checker tests, the pawns' judged in both layouts, every one as it must.
  const auto own = package_run({"validate"});
  EXPECT_TRUE(own.exited(0)) << own.out << own.err;
  std::smatch counts;
  ASSERT_TRUE(
      std::regex_search(own.out, counts, std::regex("\n([0-9]+) of ([0-9]+) checker tests")))
      << own.out;
  EXPECT_EQ(counts[1], counts[2]);
  EXPECT_GE(std::stoi(counts[2]), 4 * 6) << "a few for each of the four tasks";
}

// Runs a program on one test with the task's file names (on standard input and output when
// `stdio`, as the catalog's wrong solutions run); returns the answer, or nothing when the program
// did not end within `cpu_seconds` of CPU time (0: no CPU limit, a minute of wall time).
std::optional<std::string> answer_of(const TaskFile& task, const std::string& program,
                                     const std::string& test, double cpu_seconds = 0,
                                     bool stdio = false) {
  process::Run run{.program = program,
                   .timeout_seconds = cpu_seconds > 0 ? 10 * cpu_seconds + 5 : 60,
                   .cpu_limit_seconds = cpu_seconds};
  if (stdio || task.input == "stdin")
    run.stdin_data = test;
  else
    run.files[task.input] = test;
  const auto r = process::run(run);
  if (r.timed_out || (cpu_seconds > 0 && r.signal != 0)) return std::nullopt;
  EXPECT_TRUE(r.exited(0)) << program;
  return stdio || task.output == "stdout" ? r.out
         : r.files.count(task.output)     ? r.files.at(task.output)
                                          : "(no " + task.output + ")";
}

TEST(Stress, FindsAFailingTestForEachWrongSolution) {
  const auto tasks = read_task_files(PACKAGE_SOURCE_DIR);
  // The solver, and an exact solver that reads the same layout, for the saved failing test.
  const struct {
    std::string solver, exact;
  } cases[] = {
      {"tri_sol_e", "tri_sol_a"},
      {"board_sol_d", "board_sol_a"},
      {"board_sol_e", "board_sol_b"},
      // Catalog entries that only the stress kinds of crowded columns and blank-ended lines reach.
      {"dict_w_input_end_trimmed", "dict_sol"},
      {"board_w_two_per_column_step", "board_sol_a"},
      {"board_w_two_per_column_step_four", "board_sol_b"}};
  for (const auto& c : cases) {
    const auto r = package_run({"stress", c.solver, "--seconds", "120", "--out", "."});
    ASSERT_TRUE(r.exited(1)) << c.solver << ": " << r.out << r.err;
    const std::string saved = c.solver + "-failure.in";
    ASSERT_TRUE(r.files.count(saved)) << r.out;
    const std::string& test = r.files.at(saved);
    EXPECT_NE(r.out.find(test), std::string::npos) << "the failing test is printed: " << r.out;
    const TaskFile* task = nullptr;
    for (const auto& t : tasks)
      if (t.solver(c.solver)) task = &t;
    ASSERT_NE(task, nullptr);
    // The saved test, in the solver's own layout, is valid and judged a failure by the checker.
    const std::string layout = task->solver(c.solver)->layout;
    const Context ctx = build_context();
    EXPECT_EQ(validate_test(ctx, *task, layout, test), "") << test;
    const bool stdio = task->solver(c.solver)->wrong;
    const auto judged =
        check_answer(ctx, *task, layout, test,
                     answer_of(*task, process::bin_path(c.solver), test, 0, stdio).value(),
                     answer_of(*task, process::bin_path(c.exact), test).value());
    EXPECT_TRUE(judged.verdict == judge::Verdict::wrong_answer ||
                judged.verdict == judge::Verdict::presentation_error)
        << c.solver << " on\n"
        << test << judged.reason;
  }
  EXPECT_TRUE(package_run({"stress", "tri_sol_a"}).exited(2))
      << "the reference has nothing to be stressed against";
}

// A bundle compiled by g++ alone with the given standard; the program's path, or "" with a
// failure recorded.
std::string compile_bundle(const std::string& source, const std::string& standard,
                           const std::string& name) {
  const auto compiled =
      process::run({.program = "/usr/bin/g++",
                    .args = {"-std=" + standard, "-O2", "-o", "program", "program.cpp"},
                    .files = {{"program.cpp", source}},
                    .timeout_seconds = 300});
  EXPECT_TRUE(compiled.exited(0)) << name << " with -std=" << standard << ": " << compiled.err;
  if (!compiled.exited(0)) return "";
  const auto folder = std::filesystem::path(PACKAGE_BUILD_DIR) / "bundles";
  std::filesystem::create_directories(folder);
  const auto program = (folder / (name + "-" + standard)).string();
  files::write_whole(program, compiled.files.at("program"));
  std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  return program;
}

// One test per solver and form, so CTest spreads the compiles and the runs over its jobs.
std::vector<std::string> every_solver() {
  std::vector<std::string> names;
  for (const auto& task : read_task_files(PACKAGE_SOURCE_DIR))
    for (const auto& solver : task.solvers)
      if (!solver.wrong)
        names.push_back(solver.name);  // the catalog has one form, tested by export
  return names;
}

class Bundle : public ::testing::TestWithParam<std::tuple<std::string, bool>> {};

// Both forms of every solver compile alone and answer byte for byte as the built program of
// that form: the file form as C++17, the standard-I/O form as C++20 (the export's check compiles
// the standard-I/O form as C++17, and the build compiles the same sources as C++20).
TEST_P(Bundle, CompilesAloneAndAnswersAsTheBuiltProgram) {
  const auto tasks = read_task_files(PACKAGE_SOURCE_DIR);
  const auto& [name, stdio] = GetParam();
  const TaskFile* task = nullptr;
  for (const auto& t : tasks)
    if (t.solver(name)) task = &t;
  ASSERT_NE(task, nullptr);
  const SolverEntry& solver = *task->solver(name);
  const auto tests = all_tests(*task);
  std::vector<std::string> words{"bundle", name};
  if (stdio) words.push_back("--stdio");
  const auto bundle = package_run(words);
  ASSERT_TRUE(bundle.exited(0)) << bundle.err;
  EXPECT_EQ(bundle.out.find("#include \""), std::string::npos) << "a package header is left";
  const std::string form = name + (stdio ? "-stdio" : "");
  const std::string program = compile_bundle(bundle.out, stdio ? "c++20" : "c++17", form);
  if (program.empty()) return;
  // The built program of the same form: SOLVER_stdio, or the solver itself where it already
  // reads standard input and writes standard output.
  TaskFile as_run = *task;
  std::string built = process::bin_path(name);
  if (stdio) {
    as_run.input = "stdin";
    as_run.output = "stdout";
    if (std::filesystem::exists(process::bin_path(name + "_stdio")))
      built = process::bin_path(name + "_stdio");
  }
  // Tests that the built program cannot finish within the task's time limit are left out: a
  // run stopped there proves only what the main job's too-slow verdict already shows. A solver
  // the task expects to be too slow gets a quarter of the limit, so that each of its hard tests
  // costs that much and not the whole limit. Every solver still finishes most tests, the
  // samples among them.
  const bool slow = solver.expected.count(judge::Verdict::too_slow) > 0;
  const double seconds = slow ? task->time_limit / 4 : task->time_limit;
  const Context ctx = build_context();
  std::size_t compared = 0;
  for (const auto& entry : tests) {
    const auto test =
        convert_layout(ctx, *task, *process::read_file(test_path(*task, entry).string()),
                       entry.layout, solver.layout);
    const auto expected = answer_of(as_run, built, test, seconds);
    EXPECT_TRUE(expected || !entry.sample) << form << " did not finish the sample " << entry.test;
    if (!expected) continue;
    ++compared;
    EXPECT_EQ(answer_of(as_run, program, test), expected) << form << " on test " << entry.test;
  }
  EXPECT_GT(2 * compared, tests.size()) << form;
}

INSTANTIATE_TEST_SUITE_P(EverySolver, Bundle,
                         ::testing::Combine(::testing::ValuesIn(every_solver()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, bool>>& form) {
                           return std::get<0>(form.param) +
                                  (std::get<1>(form.param) ? "_stdio" : "_file");
                         });

TEST(Draw, PainterStyleDrawsEachTestAsThePainterDoes) {
  const auto r = process::run(
      {.program = process::bin_path("package_run"),
       .args = {"draw", "--painter", "--root", ".", "--bin", PACKAGE_BIN_DIR, "--build", "out"},
       .files = {{"tasks/t/t.task", "pictures painter\nsolver tri_sol_a\n"},
                 {"tasks/t/data/01.in", "0 0 10 10 5 5 10 10\r\n"},
                 {"tasks/t/data/02.in", "0 0 0 5 0 1 0 3\n"}}});
  EXPECT_TRUE(r.exited(1)) << "one picture stays empty: " << r.out << r.err;
  EXPECT_NE(r.out.find("tasks/t/data/02.in: the box is flat"), std::string::npos) << r.out;
  ASSERT_TRUE(r.files.count("out/pictures/t/01.bmp")) << r.out;
  const std::string& bmp = r.files.at("out/pictures/t/01.bmp");
  ASSERT_EQ(bmp.size(), 54u + 200 * 200 * 3);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // 24 bits per pixel, rows bottom-up. The box is 0 to 15 both ways: triangle 2's leg along y
  // runs down column 66 from row 0 to row 134; (100, 150) lies on no line; the frame is black.
  const auto black = [&](int column, int row) {
    return bmp[54 + static_cast<std::size_t>((199 - row) * 600 + column * 3)] == 0;
  };
  EXPECT_TRUE(black(66, 100));
  EXPECT_TRUE(black(150, 134));
  EXPECT_TRUE(black(100, 167));  // triangle 1's hypotenuse from (133, 200) to (0, 67)
  EXPECT_FALSE(black(100, 150));
  EXPECT_TRUE(black(0, 0));
  EXPECT_TRUE(r.files.count("out/pictures/t/02.bmp"));
}

// The script gives package_run its own options before the user's words, so an option the user
// leaves without its value is named, not fed one of the script's options.
TEST(PackageScript, AnOptionWithoutItsValueIsAUsageErrorThatNamesIt) {
  const struct {
    std::vector<std::string> words;
    std::string option;
  } rows[] = {
      {{"stress", "tri_sol_e", "--seconds"}, "--seconds"},
      {{"export", "triangle", "--out"}, "--out"},
      {{"export", "solving", "--out", "--check"}, "--out"},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args{PACKAGE_SOURCE_DIR "/package"};
    args.insert(args.end(), row.words.begin(), row.words.end());
    const auto r = process::run({.program = "/bin/bash", .args = args, .timeout_seconds = 600});
    EXPECT_TRUE(r.exited(2)) << row.option << ": exit " << r.exit_code << r.out << r.err;
    const std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
    EXPECT_TRUE(last.starts_with("package_run: ")) << last;
    EXPECT_NE(last.find(row.option), std::string::npos) << last;
    EXPECT_EQ(r.files.count("--check"), 0u);
  }
}

}  // namespace
