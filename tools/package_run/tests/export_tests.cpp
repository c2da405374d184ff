// The export to the problem package format: the judge's programs of each exported problem speak
// the format's interface and hold the statements' rules; the export's own check finds what a
// judge would reject in a problem folder; and the whole export passes that check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "driver/process.hpp"
#include "driver/recipe.hpp"
#include "driver/task_file.hpp"
#include "tools/package_run/export.hpp"
#include "tools/package_run/export_files.hpp"

namespace fs = std::filesystem;

namespace {

Context context() {
  return Context{.root = PACKAGE_SOURCE_DIR, .bin = PACKAGE_BIN_DIR, .build = PACKAGE_BUILD_DIR};
}

// A fresh folder under the build folder, emptied first.
fs::path scratch(const std::string& name) {
  const fs::path folder = fs::path(PACKAGE_BUILD_DIR) / "export-tests" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A preparation tool's mutations of a valid test: each makes it break the statement's format.
std::vector<std::pair<std::string, std::string>> mutations(const std::string& test) {
  std::vector<std::pair<std::string, std::string>> m;
  const auto first_digit = test.find_first_of("123456789");
  m.push_back({"a leading zero", test.substr(0, first_digit) + "0" + test.substr(first_digit)});
  m.push_back({"a plus sign", test.substr(0, first_digit) + "+" + test.substr(first_digit)});
  m.push_back({"a leading blank", " " + test});
  m.push_back({"a trailing blank", test.substr(0, test.size() - 1) + " \n"});
  m.push_back(
      {"an extra token", test.substr(0, test.find('\n')) + " 1" + test.substr(test.find('\n'))});
  m.push_back({"no final line end", test.substr(0, test.size() - 1)});
  m.push_back({"an empty line at the end", test + "\n"});
  std::string crlf;
  for (const char c : test) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  m.push_back({"CR LF line ends", crlf});
  return m;
}

TEST(ExportedInputValidators, AcceptTheirSamplesAndRejectEveryMutation) {
  const struct {
    std::string validator, sample;
  } cases[] = {
      {"triangle_input_validator", "0 0 4 4 1 1 1 1\n"},
      {"solving_input_validator", "2 5\n10 1\n5 10\n"},
      {"pawnsthree_input_validator", "3 3 2\n2 1\n2 3\n"},
      {"pawnsfour_input_validator", "3 3 3 2\n2 1 3\n2 1\n2 3\n"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(process::run({.program = process::bin_path(c.validator), .stdin_data = c.sample})
                    .exited(42))
        << c.validator;
    for (const auto& [what, test] : mutations(c.sample)) {
      const auto r = process::run({.program = process::bin_path(c.validator), .stdin_data = test});
      EXPECT_TRUE(r.exited(43)) << c.validator << " accepts " << what << ":\n" << test;
      EXPECT_FALSE(r.out.empty()) << c.validator << " gives no reason for " << what;
    }
  }
}

TEST(ExportedInputValidators, HoldTheStatementsLimits) {
  const struct {
    std::string validator, test;
    int exit_code;
  } cases[] = {
      {"triangle_input_validator", "0 0 0 4 1 1 1 1\n", 43},          // a zero leg
      {"triangle_input_validator", "33554431 0 -1 1 0 0 1 1\n", 42},  // a corner at the bound
      {"triangle_input_validator", "33554431 0 1 1 0 0 1 1\n", 43},   // one beyond it
      {"triangle_input_validator", "-0 0 1 1 0 0 1 1\n", 43},         // minus zero
      {"solving_input_validator", "0 7\n", 42},                       // no tasks
      {"solving_input_validator", "101 0\n", 43},                     // too many tasks
      {"solving_input_validator", "-1 0\n", 43},                      // a negative count
      {"solving_input_validator", "1 0\n1000001 0\n", 43},            // beyond 10^6
      {"solving_input_validator", "1 0\n$1 0\n", 43},                 // hexadecimal
      {"pawnsthree_input_validator", "3 2 1\n1 1\n", 43},             // a piece in row 1
      {"pawnsthree_input_validator", "3 2 2\n2 1\n2 1\n", 43},        // two pieces on a cell
      {"pawnsthree_input_validator", "109 2 0\n", 43},                // too many rows
      {"pawnsfour_input_validator", "3 3 2 0\n1 2\n", 43},            // a column without a pawn
      {"pawnsfour_input_validator", "3 2 2 0\n1 1\n", 43},            // two pawns in a column
      {"pawnsfour_input_validator", "3 2 2 0\n2 1\n", 42},            // pawns in any order
      {"dictionary_input_validator", "1\ncat \n1\n\n", 42},           // blanks and an empty word
      {"dictionary_input_validator", "1\nc\xc3\xa4t\n1\nx\n", 42},    // UTF-8
      {"dictionary_input_validator", "1\nc\xe4t\n1\nx\n", 43},        // not UTF-8
      {"dictionary_input_validator", "1\nabcdefghijklmnop\n1\nx\n", 43},  // 16 bytes
      {"dictionary_input_validator", "1\ncat\n-1\n", 43},                 // a negative count
      {"dictionary_input_validator", "1\ncat\n0\n", 43},                  // no translation at all
      {"dictionary_input_validator", "1\ncat\t\n1\nx\n", 43},             // a tab
      {"dictionary_input_validator", "1\r\ncat\r\n1\r\nx\r\n", 43},       // CR LF
  };
  for (const auto& c : cases) {
    const auto r = process::run({.program = process::bin_path(c.validator), .stdin_data = c.test});
    EXPECT_TRUE(r.exited(c.exit_code)) << c.validator << " on\n"
                                       << c.test << "exit " << r.exit_code << ": " << r.out;
  }
}

// Runs an output validator the way a judge does; returns its exit code and judgemessage.txt.
std::pair<int, std::string> judge(const std::string& validator, const std::string& input,
                                  const std::string& answer, const std::string& output) {
  const auto r =
      process::run({.program = process::bin_path(validator),
                    .args = {"input", "answer", "feedback/"},
                    .files = {{"input", input}, {"answer", answer}, {"feedback/.keep", ""}},
                    .stdin_data = output});
  const auto message = r.files.find("feedback/judgemessage.txt");
  return {r.signal == 0 ? r.exit_code : -1, message == r.files.end() ? "" : message->second};
}

TEST(ExportedOutputValidators, JudgeAnswersAsTheStatementsSay) {
  const std::string three = "3 2 1\n2 1\n", four = "3 2 2 1\n2 1\n2 1\n",
                    cannot = "3 3 2\n2 1\n2 3\n";
  const struct {
    std::string validator, input, answer, output, message_part;
    int exit_code;
  } cases[] = {
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n1\n1 2 L\n", "cleared", 42},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\r\n1\r\n1 2 L", "cleared", 42},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "YES\n1\n1 2 L\n", "neither", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "No", "can be cleared", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n1\n1 2 F\n", "leave 1", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n2\n1 2 F\n2 2 L\n",
       "no opponent piece", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n2\n1 2 L\n", "says 2", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n1\n1 2 L \n",
       "row column letter", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n1\n1 2 R\n",
       "no opponent piece", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n1\n1 2 F\n2 2 F\n", "says 1",
       43},
      {"pawnsthree_output_validator", cannot, "No\n", "No", "cannot be cleared", 42},
      {"pawnsthree_output_validator", cannot, "No\n", "No\n\n", "text after", 43},
      {"pawnsthree_output_validator", cannot, "No\n", "", "empty", 43},
      {"pawnsfour_output_validator", four, "YES\n1\n1 2 L\n", "YES\n1\n1 2 L\n", "cleared", 42},
      {"pawnsfour_output_validator", four, "YES\n1\n1 2 L\n", "Yes\n1\n1 2 L\n", "neither", 43},
      {"pawnsfour_output_validator", four, "YES\n1\n1 2 L\n", "YES\n2\n1 2 F\n2 2 F\n", "leave 1",
       43},
      {"dictionary_output_validator", "", "1\ncat\n1\nx\n", "1\r\ncat\r\n1\r\nx\r\n", "as expected",
       42},
      {"dictionary_output_validator", "", "1\ncat\n1\nx\n", "1\ncat\n1\nx", "as expected", 42},
      {"dictionary_output_validator", "", "1\ncat\n1\nx\n", "1\ncat \n1\nx\n", "line 2", 43},
      {"dictionary_output_validator", "", "1\ncat\n1\nx\n", "1\nCat\n1\nx\n", "line 2", 43},
      {"dictionary_output_validator", "", "1\n\n1\nx\n", "1\n\n1\nx\n", "as expected", 42},
      {"dictionary_output_validator", "", "1\nx\n1\n\n", "1\nx\n1\n", "ends after 3", 43},
      {"dictionary_output_validator", "", "1\ncat\n1\nx\n", "1\ncat\n1\nx\ny\n", "more than", 43},
  };
  for (const auto& c : cases) {
    const auto [code, message] = judge(c.validator, c.input, c.answer, c.output);
    EXPECT_EQ(code, c.exit_code) << c.validator << " on\n" << c.output << "\n" << message;
    EXPECT_NE(message.find(c.message_part), std::string::npos) << c.validator << ": " << message;
  }
}

// A small problem folder that keeps every rule: one test, a validator and one accepted
// submission, with the pieces a case replaces.
std::map<std::string, std::string> small_problem() {
  return {
      {"problem.yaml",
       "problem_format_version: 2025-09\nname: Double\nuuid: 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60\n"
       "limits:\n  time_limit: 1.0\n"},
      {"statement/problem.en.tex", "\\problemname{Double}\nOutput twice the number.\n"},
      {"data/sample/1.in", "2\n"},
      {"data/sample/1.ans", "4\n"},
      {"data/secret/2.in", "5\n"},
      {"data/secret/2.ans", "10\n"},
      {"input_validators/v.cpp",
       "#include <iostream>\nint main() { int x; return std::cin >> x ? 42 : 43; }\n"},
      {"submissions/accepted/ok.cpp",
       "#include <iostream>\nint main() { long x; std::cin >> x; std::cout << 2 * x << '\\n'; }\n"},
  };
}

TEST(ExportCheck, FindsWhatAJudgeWouldReject) {
  const std::string wrong =
      "#include <iostream>\nint main() { int x; std::cin >> x; std::cout << (x == 5 ? 11 : 2 * x); "
      "}\n";
  const std::string slow =
      "#include <iostream>\nint main() { int x; std::cin >> x; volatile unsigned long n = 0;\n"
      "  if (x == 5) for (;;) ++n; std::cout << 2 * x; }\n";
  const std::string crash =
      "#include <cstdlib>\n#include <iostream>\nint main() { int x; std::cin >> x;\n"
      "  if (x == 5) std::abort(); std::cout << 2 * x; }\n";
  const struct {
    std::string what;
    std::map<std::string, std::string> changes;  // an empty content removes the file
    bool passes;
    std::string report_part;
  } cases[] = {
      {"the small problem", {}, true, "as expected: accepted/ok.cpp: AC 2"},
      {"a wrong submission where it belongs",
       {{"submissions/wrong_answer/w.cpp", wrong}},
       true,
       "WA 1 (secret/2)"},
      {"a wrong submission in accepted",
       {{"submissions/accepted/w.cpp", wrong}},
       false,
       "not as its folder"},
      {"a slow submission where it belongs",
       {{"submissions/time_limit_exceeded/s.cpp", slow}},
       true,
       "TLE 1"},
      {"a slow submission in wrong_answer",
       {{"submissions/wrong_answer/s.cpp", slow}},
       false,
       "TLE 1"},
      {"a crash where it belongs", {{"submissions/run_time_error/c.cpp", crash}}, true, "RTE 1"},
      {"submissions.yaml that the run breaks",
       {{"submissions/wrong_answer/w.cpp", wrong},
        {"submissions/submissions.yaml", "wrong_answer/*:\n  required: [TLE]\n"}},
       false,
       "not as its folder"},
      {"submissions.yaml that the run keeps",
       {{"submissions/wrong_answer/w.cpp", wrong},
        {"submissions/submissions.yaml", "wrong_answer/w.cpp:\n  permitted: [AC, WA]\n"}},
       true,
       "as expected: wrong_answer/w.cpp"},
      {"a CR LF text file", {{"data/secret/2.in", "5\r\n"}}, false, "carriage return"},
      {"a text file without its final line end",
       {{"data/secret/2.ans", "10"}},
       false,
       "does not end"},
      {"a name the format forbids",
       {{"data/secret/a b.in", "1\n"}, {"data/secret/a b.ans", "2\n"}},
       false,
       "not allowed"},
      {"a test without its answer", {{"data/secret/2.ans", ""}}, false, "has no .ans"},
      {"an unknown key in problem.yaml",
       {{"problem.yaml",
         "problem_format_version: 2025-09\nname: Double\nuuid: "
         "0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60\n"
         "timelimit: 1\n"}},
       false,
       "unknown key timelimit"},
      {"a statement of another name",
       {{"statement/problem.en.tex", "\\problemname{Triple}\n"}},
       false,
       "problemname"},
      {"a program that does not compile",
       {{"submissions/accepted/bad.cpp", "int main() { return x; }\n"}},
       false,
       "does not compile"},
      {"an invalid test",
       {{"data/secret/3.in", "x\n"}, {"data/secret/3.ans", "x\n"}},
       false,
       "rejects secret/3"},
  };
  const Context ctx = context();
  for (const auto& c : cases) {
    const fs::path folder = scratch("check") / "double";
    auto files = small_problem();
    for (const auto& [path, bytes] : c.changes) {
      if (bytes.empty())
        files.erase(path);
      else
        files[path] = bytes;
    }
    for (const auto& [path, bytes] : files) write(folder / path, bytes);
    std::ostringstream report;
    EXPECT_EQ(check_exported_problem(folder, {}, report), c.passes) << c.what << ":\n"
                                                                    << report.str();
    EXPECT_NE(report.str().find(c.report_part), std::string::npos) << c.what << ":\n"
                                                                   << report.str();
  }
}

TEST(ExportCheck, AZipMustUnpackToExactlyTheFolder) {
  const fs::path folder = scratch("zip") / "double";
  for (const auto& [path, bytes] : small_problem()) write(folder / path, bytes);
  write_zip(folder, folder.parent_path() / "double.zip");
  EXPECT_EQ(unpack_zip(folder.parent_path() / "double.zip").size(), small_problem().size());
  std::ostringstream kept;
  EXPECT_TRUE(check_exported_problem(folder, {}, kept)) << kept.str();
  EXPECT_NE(kept.str().find("double.zip unpacks to exactly the folder"), std::string::npos)
      << kept.str();

  write(folder / "data/secret/3.in", "7\n");  // the folder changed after zipping
  write(folder / "data/secret/3.ans", "14\n");
  std::ostringstream stale;
  EXPECT_FALSE(check_exported_problem(folder, {}, stale));
  EXPECT_NE(stale.str().find("does not unpack to exactly the folder"), std::string::npos)
      << stale.str();
}

TEST(ExportFiles, TextAndNames) {
  EXPECT_EQ(as_lf_text("YES"), "YES\n");
  EXPECT_EQ(as_lf_text("1\r\n2\r\n"), "1\n2\n");
  EXPECT_EQ(as_lf_text("a\rb"), "a\rb\n");  // a carriage return inside a line is kept
  EXPECT_EQ(as_lf_text(""), "");
  EXPECT_EQ(text_file_problem("\xEF\xBB\xBFx\n"), "starts with a byte-order mark");
  EXPECT_NE(text_file_problem("\xe4\n"), "");
  EXPECT_EQ(text_file_problem("\xc3\xa4\n"), "");
  EXPECT_TRUE(allowed_file_name("board_sol_a.cpp"));
  EXPECT_FALSE(allowed_file_name(".hidden"));
  EXPECT_FALSE(allowed_file_name("a b"));
  EXPECT_TRUE(allowed_problem_name("pawnsthree"));
  EXPECT_FALSE(allowed_problem_name("Pawns"));
}

TEST(TaskFile, ExportLinesAndRecipeMarks) {
  const fs::path folder = scratch("task");
  write(folder / "t.task",
        "layouts three four\nrecipe r\nsolver a\nexport tthree "
        "0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60 four\n");
  write(folder / "r", "01 three sample manual\n02 four unexported manual\n03 three manual\n");
  const auto task = read_task_file(folder / "t.task");
  ASSERT_EQ(task.exports.size(), 1u);
  EXPECT_EQ(task.exports[0].layout, "four");
  const auto recipe = read_recipe(task);
  ASSERT_EQ(recipe.size(), 3u);
  EXPECT_TRUE(recipe[0].sample && recipe[0].exported && recipe[0].manual());
  EXPECT_TRUE(!recipe[1].sample && !recipe[1].exported && recipe[1].manual());
  EXPECT_TRUE(!recipe[2].sample && recipe[2].exported);

  const struct {
    std::string line, error_part;
  } bad[] = {
      {"export Tri 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60", "lowercase letters and digits"},
      {"export tri 1234", "not a UUID"},
      {"export tri 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60 five", "not a layout"},
  };
  for (const auto& b : bad) {
    write(folder / "bad.task", "layouts three four\nsolver a\n" + b.line + "\n");
    try {
      read_task_file(folder / "bad.task");
      ADD_FAILURE() << b.line << " is taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("bad.task:3: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(b.error_part), std::string::npos) << e.what();
    }
  }
}

// The export of every task, checked by the format's rules, as ./package export --check does.
TEST(Export, EveryProblemPassesItsOwnCheck) {
  const fs::path out = scratch("all");
  const auto r =
      process::run({.program = process::bin_path("package_run"),
                    .args = {"export", "--check", "--root", PACKAGE_SOURCE_DIR, "--bin",
                             PACKAGE_BIN_DIR, "--build", PACKAGE_BUILD_DIR, "--out", out.string()},
                    .timeout_seconds = 1800});
  EXPECT_TRUE(r.exited(0)) << r.out << r.err;
  for (const auto& task : read_task_files(PACKAGE_SOURCE_DIR))
    for (const auto& problem : task.exports) {
      EXPECT_NE(r.out.find("check " + problem.name + ": passed"), std::string::npos) << r.out;
      EXPECT_TRUE(fs::is_regular_file(out / (problem.name + ".zip"))) << problem.name;
    }
  // Each of the task's solvers is a submission of some exported problem.
  for (const auto& task : read_task_files(PACKAGE_SOURCE_DIR))
    for (const auto& solver : task.solvers) {
      bool found = false;
      for (const auto& problem : task.exports)
        for (const auto& e : fs::recursive_directory_iterator(out / problem.name / "submissions"))
          found = found || e.path().filename() == solver.name + ".cpp";
      EXPECT_TRUE(found) << solver.name << " is in no exported problem";
    }
}

}  // namespace
