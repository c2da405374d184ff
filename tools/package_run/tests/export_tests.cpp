// The export to the problem package format: the judge's programs of each exported problem speak
// the format's interface and hold the statements' rules; the export's own check finds what a
// judge would reject in a problem folder; and the whole export passes that check.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "driver/failure.hpp"
#include "driver/process.hpp"
#include "driver/recipe.hpp"
#include "driver/task_file.hpp"
#include "tools/package_run/export/export.hpp"
#include "tools/package_run/export/files.hpp"
#include "tools/package_run/export/statement.hpp"
#include "tools/package_run/export/yaml.hpp"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the build folder, emptied first.
fs::path scratch(const std::string& name) {
  // The folder is emptied on entry and not removed afterwards, so the files of the last run stay
  // there to look at. A second call with the same name deletes what the first one's caller wrote;
  // tests that need two folders at once must use two names.
  const fs::path folder = fs::path(PACKAGE_BUILD_DIR) / "export-tests" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Missing parent folders are made first, so a test can write a path such as data/secret/2.in into
// an empty folder. The path needs a parent part for that.
void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps CR and LF as given, which the cases on line ends depend on. The stream is a
  // temporary: it is closed at the end of this statement, so a program started next sees the whole
  // file.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A preparation tool's mutations of a valid test: each makes it break the statement's format.
std::vector<std::pair<std::string, std::string>> mutations(const std::string& test) {
  std::vector<std::pair<std::string, std::string>> m;
  // Zero is left out of the search, so the change lands on a number that starts with another
  // digit: "0 0 4 4 1 1 1 1" becomes "0 0 04 4 1 1 1 1". The test must hold a digit from 1 to 9,
  // or the substr from this position throws.
  const auto first_digit = test.find_first_of("123456789");
  m.push_back({"a leading zero", test.substr(0, first_digit) + "0" + test.substr(first_digit)});
  m.push_back({"a plus sign", test.substr(0, first_digit) + "+" + test.substr(first_digit)});
  m.push_back({"a leading blank", " " + test});
  // The last byte is cut off as the final line end, so this mutation and the one without a final
  // line end need a test that ends in LF.
  m.push_back({"a trailing blank", test.substr(0, test.size() - 1) + " \n"});
  // The token goes to the end of the first line, not of the text: "2 5\n10 1\n" becomes "2 5 1\n10
  // 1\n". A validator that reads only as many numbers as it needs from the first line would meet
  // the 1 as the start of the next one.
  m.push_back(
      {"an extra token", test.substr(0, test.find('\n')) + " 1" + test.substr(test.find('\n'))});
  m.push_back({"no final line end", test.substr(0, test.size() - 1)});
  m.push_back({"an empty line at the end", test + "\n"});
  std::string crlf;
  // Every LF becomes CR LF and all other bytes are copied, so the mutated test differs from the
  // valid one in its line ends alone.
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
    // Exit code 42 means accepted and 43 rejected in the format's interface. The unchanged sample
    // is run first: a validator that rejects everything would otherwise pass the loop over the
    // mutations below.
    EXPECT_TRUE(process::run({.program = process::bin_path(c.validator), .stdin_data = c.sample})
                    .exited(42))
        << c.validator;
    for (const auto& [what, test] : mutations(c.sample)) {
      const auto r = process::run({.program = process::bin_path(c.validator), .stdin_data = test});
      // The exact code 43 is asked for, not just a code other than 42, so a validator that crashes
      // on a mutation does not count as rejecting it. A rejection must also print its reason on
      // standard output.
      EXPECT_TRUE(r.exited(43)) << c.validator << " accepts " << what << ":\n" << test;
      EXPECT_FALSE(r.out.empty()) << c.validator << " gives no reason for " << what;
    }
  }
}

TEST(ExportedInputValidators, HoldTheStatementsLimits) {
  // Many rows come in pairs around a limit. In the triangle rows with 33554431 only the sign of
  // the third number matters: with -1 the corner stays within the bound, with 1 it reaches
  // 33554431 + 1 = 33554432 and is rejected. Likewise the pawnsfour row with pawns in the columns
  // 2 1 is valid, and the one with 1 1 is not.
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
    // The message shows the test, the exit code and the validator's own reason, since many rows
    // share one validator and its name alone would not tell which row failed.
    EXPECT_TRUE(r.exited(c.exit_code)) << c.validator << " on\n"
                                       << c.test << "exit " << r.exit_code << ": " << r.out;
  }
}

// Runs an output validator the way a judge does; returns its exit code and judgemessage.txt.
std::pair<int, std::string> judge(const std::string& validator, const std::string& input,
                                  const std::string& answer, const std::string& output) {
  // The validator gets the paths of the input, the answer and the feedback folder as arguments and
  // the submission's output on standard input. The file feedback/.keep is there so that the folder
  // exists before the validator writes into it. No flags follow the three paths, so the rows below
  // show how each validator judges without any.
  const auto r =
      process::run({.program = process::bin_path(validator),
                    .args = {"input", "answer", "feedback/"},
                    .files = {{"input", input}, {"answer", answer}, {"feedback/.keep", ""}},
                    .stdin_data = output});
  const auto message = r.files.find("feedback/judgemessage.txt");
  // A validator killed by a signal gives -1, which no row expects, so its exit code is never taken
  // for a verdict. A missing judgemessage.txt gives an empty message, and the caller's search for
  // the expected words then fails.
  return {r.signal == 0 ? r.exit_code : -1, message == r.files.end() ? "" : message->second};
}

TEST(ExportedOutputValidators, JudgeAnswersAsTheStatementsSay) {
  // The first board has 3 rows, 2 columns and one piece, at row 2, column 1. "1 2 L" takes the
  // pawn of row 1, column 2 forward to the left, onto that piece, and clears the board. The second
  // board is the same with its pawns' columns listed, 2 and 1; the third has two pieces, in the
  // columns 1 and 3, and cannot be cleared.
  const std::string three = "3 2 1\n2 1\n", four = "3 2 2 1\n2 1\n2 1\n",
                    cannot = "3 3 2\n2 1\n2 3\n";
  // The rows on the board with one piece break one thing at a time. "1 2 F" is a legal move that
  // leaves 1 opponent. After "1 2 F" the move "2 2 L" aims at row 3, column 1, where no piece
  // stands. "1 2 R" would end in column 3 of 2. A count of 2 with one move, or of 1 with two
  // moves, is rejected for the count.
  const struct {
    // In the pawn games CR LF, a missing last line end, a blank at a line's end and YES for Yes
    // are forgiven. The dictionary forgives only the first two of these: its lines are words, so
    // "cat " is not "cat" and "Cat" is not "cat". An empty last line is a word as well, and an
    // output that lacks it has ended too early.
    std::string validator, input, answer, output, message_part;
    int exit_code;
  } cases[] = {
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n1\n1 2 L\n", "cleared", 42},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\r\n1\r\n1 2 L", "cleared", 42},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "YES\n1\n1 2 L\n", "cleared", 42},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Maybe\n", "verdict", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "No", "can be cleared", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n1\n1 2 F\n", "1 opponent",
       43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n2\n1 2 F\n2 2 L\n",
       "capture without a piece", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n2\n1 2 L\n", "says 2", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n1\n1 2 L \n", "cleared", 42},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n1\n1 2 X\n",
       "letter F, R or L", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n1\n1 2 R\n",
       "leaves the board", 43},
      {"pawnsthree_output_validator", three, "Yes\n1\n1 2 L\n", "Yes\n1\n1 2 F\n2 2 F\n", "says 1",
       43},
      {"pawnsthree_output_validator", cannot, "No\n", "No", "cannot be cleared", 42},
      {"pawnsthree_output_validator", cannot, "No\n", "No\n\n", "cannot be cleared", 42},
      {"pawnsthree_output_validator", cannot, "No\n", "No\n0\n", "end of the text", 43},
      {"pawnsthree_output_validator", cannot, "No\n", "", "end of the text", 43},
      {"pawnsfour_output_validator", four, "YES\n1\n1 2 L\n", "YES\n1\n1 2 L\n", "cleared", 42},
      {"pawnsfour_output_validator", four, "YES\n1\n1 2 L\n", "Yes\n1\n1 2 L\n", "cleared", 42},
      {"pawnsfour_output_validator", four, "YES\n1\n1 2 L\n", "YES\n2\n1 2 F\n2 2 F\n",
       "1 opponent", 43},
      {"dictionary_output_validator", "", "1\ncat\n1\nx\n", "1\r\ncat\r\n1\r\nx\r\n",
       "4 lines match", 42},
      {"dictionary_output_validator", "", "1\ncat\n1\nx\n", "1\ncat\n1\nx", "4 lines match", 42},
      {"dictionary_output_validator", "", "1\ncat\n1\nx\n", "1\ncat \n1\nx\n", "line 2", 43},
      {"dictionary_output_validator", "", "1\ncat\n1\nx\n", "1\nCat\n1\nx\n", "line 2", 43},
      {"dictionary_output_validator", "", "1\n\n1\nx\n", "1\n\n1\nx\n", "4 lines match", 42},
      {"dictionary_output_validator", "", "1\nx\n1\n\n", "1\nx\n1\n", "found the end of the output",
       43},
      {"dictionary_output_validator", "", "1\ncat\n1\nx\n", "1\ncat\n1\nx\ny\n",
       "expected the end of the output", 43},
  };
  for (const auto& c : cases) {
    const auto [code, message] = judge(c.validator, c.input, c.answer, c.output);
    EXPECT_EQ(code, c.exit_code) << c.validator << " on\n" << c.output << "\n" << message;
    // The exit code alone could be right for a wrong reason, as most faults end in 43. The part of
    // the message ties each row to the rule it is meant to break.
    EXPECT_NE(message.find(c.message_part), std::string::npos) << c.validator << ": " << message;
  }
}

// A small problem folder that keeps every rule: one test, a validator and one accepted
// submission, with the pieces a case replaces.
std::map<std::string, std::string> small_problem() {
  // Submissions tell the two tests apart by their input: the sample holds 2 and the secret test 5.
  // The faulty programs below misbehave on 5 only, so they are right on sample/1 and fail on
  // secret/2. The validator wants a number above zero, which makes inputs such as -1 and x
  // invalid.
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
       "#include <iostream>\nint main() { int x; return std::cin >> x && x > 0 ? 42 : 43; }\n"},
      {"submissions/accepted/ok.cpp",
       "#include <iostream>\nint main() { long x; std::cin >> x; std::cout << 2 * x << '\\n'; }\n"},
  };
}

// The small problem in the DOMjudge form: problem.pdf at the root.
std::map<std::string, std::string> small_domjudge_problem() {
  auto files = small_problem();
  // The content is only a PDF header and some words; the row of the unchanged DOMjudge problem
  // passes with it. A case that needs the file missing removes it again through its changes.
  files["problem.pdf"] = "%PDF-1.4 a statement\n";
  return files;
}

// The small problem in the legacy form: problem_statement/, no time limit (the slowest accepted
// run times time_multiplier gives it), and DOMjudge's limit in .timelimit.
std::map<std::string, std::string> small_legacy_problem() {
  auto files = small_problem();
  // The old statement folder has to go, as the legacy form rejects a folder it does not know. The
  // text itself moves unchanged, so its \problemname still agrees with the name in problem.yaml.
  files.erase("statement/problem.en.tex");
  files["problem_statement/problem.en.tex"] = "\\problemname{Double}\nOutput twice the number.\n";
  // The limit follows from the run: a slowest accepted run of 0.01 s times 100.0 gives 1 s. Such a
  // large multiplier leaves a program that only doubles a number far from its limit.
  files["problem.yaml"] =
      "problem_format_version: legacy\nname: Double\nauthor: A, B\nsource: C\n"
      "license: cc by-sa\nrights_owner: D\nvalidation: default\n"
      "limits:\n  time_multiplier: 100.0\n  time_safety_margin: 1.5\n";
  files[".timelimit"] = "1\n";
  return files;
}

// An output validator that accepts twice the number only when it gets the flag case_sensitive:
// it shows which flags reach the validator.
const std::string flag_validator =
    "#include <fstream>\n#include <iostream>\n#include <string>\n"
    "int main(int argc, char** argv) { long x = 0, y = 0; std::ifstream(argv[1]) >> x;\n"
    "  std::cin >> y; bool flag = false;\n"
    "  for (int i = 4; i < argc; ++i) flag = flag || std::string(argv[i]) == \"case_sensitive\";\n"
    "  return flag && y == 2 * x ? 42 : 43; }\n";

// A submission that doubles its number after spinning for this much CPU time on test 5.
std::string spinning(const std::string& seconds) {
  // The seconds are pasted into the source as text, so they must be a C++ number such as "0.71".
  // std::clock counts the CPU time of the process, so time spent waiting for a busy machine does
  // not shorten the spin. The right answer still follows: only the time can make such a submission
  // fail.
  return "#include <ctime>\n#include <iostream>\nint main() { int x; std::cin >> x;\n"
         "  if (x == 5) while (std::clock() < " +
         seconds + " * CLOCKS_PER_SEC) {}\n  std::cout << 2 * x << '\\n'; }\n";
}

TEST(ExportCheck, FindsWhatAJudgeWouldReject) {
  // Prints 11 instead of 10 for the input 5 and is right for all others, which gives one accepted
  // test and "WA 1 (secret/2)" in the report.
  const std::string wrong =
      "#include <iostream>\nint main() { int x; std::cin >> x; std::cout << (x == 5 ? 11 : 2 * x); "
      "}\n";
  // The counter is volatile, so each step of the loop counts as an effect the compiler must keep.
  // A plain endless loop without effects could be removed, and the submission would then print its
  // answer at once.
  const std::string slow =
      "#include <iostream>\nint main() { int x; std::cin >> x; volatile unsigned long n = 0;\n"
      "  if (x == 5) for (;;) ++n; std::cout << 2 * x; }\n";
  const std::string crash =
      "#include <cstdlib>\n#include <iostream>\nint main() { int x; std::cin >> x;\n"
      "  if (x == 5) std::abort(); std::cout << 2 * x; }\n";
  // A case's problem.yaml replaces the whole file, not single keys. This head supplies the version
  // and the uuid, so that such a case adds just the name and the keys it is about.
  const std::string yaml_head =
      "problem_format_version: 2025-09\nuuid: 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60\n";
  // An output validator that cannot judge (exit 1) every answer.
  const std::string broken_validator = "int main() { return 1; }\n";
  // Each row is a small change to a problem that passes, so a failure can be traced to that
  // change. Where one change would break a second rule too, the row repairs it: the quoted name
  // "Double: twice" comes with a statement of the same name, and a new input comes with its answer
  // unless the missing answer is the point.
  const struct {
    std::string what;
    std::map<std::string, std::string> changes;  // an empty content removes the file
    bool passes;
    // For a row that fails, this names the fault, so that another fault cannot stand in for it.
    // For a row that passes, it shows that the step in question ran. The row of the broken output
    // validator uses it differently: the problem fails, yet "phase zip: ok" must appear, so the
    // check goes on after a failed phase.
    std::string report_part;
    // Stands last and has a default, so a row of the 2025-09 form can leave it out and only the
    // DOMjudge and Kattis rows name theirs.
    ExportForm form = ExportForm::package;  // the small problem of this form, held to its rules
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
      {"an accepted run past the limit over the safety factor",
       {{"submissions/accepted/a.cpp", spinning("0.71")}},
       false,
       "BEYOND the limit 1.00 s over the safety factor"},
      {"a too-slow run short of the limit times 1.5",
       {{"submissions/time_limit_exceeded/t.cpp", spinning("1.21")}},
       false,
       "NOT beyond the limit times 1.5"},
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
      {"the same input twice",
       {{"data/secret/3.in", "5\n"}, {"data/secret/3.ans", "10\n"}},
       false,
       "data/secret/3.in holds the same input as data/secret/2.in"},
      {"an unknown key in problem.yaml",
       {{"problem.yaml", yaml_head + "name: Double\ntimelimit: 1\n"}},
       false,
       "unknown key timelimit"},
      {"a name YAML cannot read",
       {{"problem.yaml", yaml_head + "name: Tasks: Solving\n"}},
       false,
       "problem.yaml is not YAML"},
      {"a uuid that is not one",
       {{"problem.yaml",
         "problem_format_version: 2025-09\nname: Double\n"
         "uuid: zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz\n"}},
       false,
       "is not a UUID"},
      {"a quoted name with a colon, a license and a memory limit",
       {{"problem.yaml", yaml_head + "name: 'Double: twice'\nlicense: cc by-sa\n"
                                     "limits:\n  time_limit: 1.0\n  memory: 256\n"},
        {"statement/problem.en.tex", "\\problemname{Double: twice}\n"}},
       true,
       "phase metadata: ok"},
      {"test groups, a test's description and picture, an output validator's case",
       {{"data/secret/test_group.yaml", "output_validator_args: [space_change_sensitive]\n"},
        {"data/secret/2.yaml", "description: five\n"},
        {"data/secret/2.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n"},
        {"data/secret/large/3.in", "7\n"},
        {"data/secret/large/3.ans", "14\n"},
        {"data/invalid_output/test_group.yaml",
         "output_validator_args: [space_change_sensitive]\n"},
        {"data/invalid_output/1.in", "2\n"},
        {"data/invalid_output/1.ans", "4\n"},
        {"data/invalid_output/1.out", "5\n"}},
       true,
       "3 tests, 0 invalid inputs, 1 output validator cases"},
      // The output validator's cases, judged by it (here the default one) with their flags.
      {"a valid output accepted, an invalid one rejected, each with the flags of its folder",
       {{"data/valid_output/blank.in", "2\n"},
        {"data/valid_output/blank.ans", "4\n"},
        {"data/valid_output/blank.out", " 4"},
        {"data/invalid_output/case.in", "2\n"},
        {"data/invalid_output/case.ans", "a\n"},
        {"data/invalid_output/case.out", "A\n"},
        {"data/secret/test_group.yaml", "output_validator_args: [case_sensitive]\n"},
        {"data/valid_output/test_group.yaml", "output_validator_args: [case_sensitive]\n"},
        {"data/invalid_output/test_group.yaml", "output_validator_args: [case_sensitive]\n"}},
       true,
       "the default output validator judges 2 of 2 of its cases as their folders say"},
      {"a valid output the output validator rejects",
       {{"data/valid_output/1.in", "2\n"},
        {"data/valid_output/1.ans", "4\n"},
        {"data/valid_output/1.out", "4 4\n"}},
       false,
       "valid_output/1: rejected"},
      {"an invalid output the output validator accepts: it is too lax",
       {{"output_validator/check.cpp", "int main() { return 42; }\n"},
        {"data/invalid_output/1.in", "2\n"},
        {"data/invalid_output/1.ans", "4\n"},
        {"data/invalid_output/1.out", "5\n"}},
       false,
       "invalid_output/1: accepted, though it must be rejected"},
      {"an output validator's case of an invalid input",
       {{"data/valid_output/1.in", "-2\n"},
        {"data/valid_output/1.ans", "-4\n"},
        {"data/valid_output/1.out", "-4\n"}},
       false,
       "valid_output/1: input_validators/v.cpp rejects it"},
      {"an output validator's case without its output",
       {{"data/valid_output/1.in", "2\n"}, {"data/valid_output/1.ans", "4\n"}},
       false,
       "data/valid_output/1.in has no .ans and .out beside it"},
      {"a flag of the tests reaches the default output validator",
       {{"submissions/wrong_answer/blank.cpp",
         "#include <iostream>\nint main() { int x; std::cin >> x; std::cout << 2 * x << \" \\n\"; "
         "}\n"},
        {"data/sample/test_group.yaml", "output_validator_args: [space_change_sensitive]\n"},
        {"data/secret/test_group.yaml", "output_validator_args: [space_change_sensitive]\n"}},
       true,
       "as expected: wrong_answer/blank.cpp: WA 2 (sample/1 secret/2)"},
      {"a file no test owns",
       {{"data/secret/9.ans", "1\n"}, {"data/extra/1.in", "1\n"}},
       false,
       "data/extra/1.in is in no test group"},
      {"an invalid input the validator rejects",
       {{"data/invalid_input/1.in", "-1\n"}},
       true,
       "input validators hold on 3 of 3 inputs"},
      {"an invalid input the validator accepts",
       {{"data/invalid_input/1.in", "7\n"}},
       false,
       "invalid input invalid_input/1: no input validator rejects it"},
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
       "rejects it"},
      {"an output validator that fails: the later phases still run",
       {{"output_validator/check.cpp", broken_validator}},
       false,
       "phase zip: ok"},
      {"a generator that remakes its test",
       {{"generators/five.cpp", "#include <cstdio>\nint main() { std::puts(\"5\"); }\n"},
        {"generators/commands.txt", "data/secret/2.in: five\n"}},
       true,
       "the generators remake 1 of 1 tests"},
      {"a generator that makes other bytes",
       {{"generators/five.cpp", "#include <cstdio>\nint main() { std::puts(\"6\"); }\n"},
        {"generators/commands.txt", "data/secret/2.in: five\n"}},
       false,
       "makes other bytes than the test"},
      // Where the flags go, and that they reach the output validator.
      {"flags in both test groups",
       {{"output_validator/check.cpp", flag_validator},
        {"data/sample/test_group.yaml", "output_validator_args: [case_sensitive]\n"},
        {"data/secret/test_group.yaml", "output_validator_args: [case_sensitive]\n"}},
       true,
       "as expected: accepted/ok.cpp: AC 2"},
      {"flags in a test's own file win over its group's",
       {{"output_validator/check.cpp", flag_validator},
        {"data/sample/test_group.yaml", "output_validator_args: [case_sensitive]\n"},
        {"data/secret/test_group.yaml", "output_validator_args: [space_change_sensitive]\n"},
        {"data/secret/2.yaml", "output_validator_args: [case_sensitive]\n"}},
       true,
       "as expected: accepted/ok.cpp: AC 2"},
      {"flags in data/ itself: a strict reader gives the tests none",
       {{"output_validator/check.cpp", flag_validator},
        {"data/test_group.yaml", "output_validator_args: [case_sensitive]\n"}},
       false,
       "data/test_group.yaml: a test_group.yaml belongs in data/sample/"},
      {"a flag file of the legacy form",
       {{"data/secret/testdata.yaml", "output_validator_flags: case_sensitive\n"}},
       false,
       "the 2025-09 form sets a folder's flags in test_group.yaml"},
      {"a flag file that declares no flag",
       {{"data/secret/test_group.yaml", "output_validator_args: []\n"}},
       false,
       "output_validator_args is empty"},
      {"a statement in two files of one language",
       {{"statement/problem.en.pdf", "%PDF-1.4\n"}},
       false,
       "more than one statement in the language en"},
      {"a picture the statement includes, beside it",
       {{"statement/problem.en.tex",
         "\\problemname{Double}\n\\includegraphics[width=3cm]{a.png}\n"},
        {"statement/a.png", "png"}},
       true,
       "phase form: ok"},
      {"a picture the statement includes, missing",
       {{"statement/problem.en.tex", "\\problemname{Double}\n\\includegraphics{a.png}\n"}},
       false,
       "includes a.png, which is not beside it"},
      {"problem.pdf outside the DOMjudge form",
       {{"problem.pdf", "%PDF-1.4\n"}},
       false,
       "problem.pdf is no file or folder the 2025-09 form knows"},
      // The DOMjudge form: problem.pdf, validator_flags, NAME.desc.
      {"the small problem for DOMjudge", {}, true, "phase form: ok", ExportForm::domjudge},
      {"no problem.pdf", {{"problem.pdf", ""}}, false, "no problem.pdf", ExportForm::domjudge},
      {"flags DOMjudge reads",
       {{"output_validator/check.cpp", flag_validator},
        {"problem.yaml",
         "problem_format_version: 2025-09\nname: Double\n"
         "uuid: 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60\n"
         "validator_flags: case_sensitive space_change_sensitive\n"}},
       true,
       "as expected: accepted/ok.cpp: AC 2",
       ExportForm::domjudge},
      {"flags only where DOMjudge does not read them",
       {{"output_validator/check.cpp", flag_validator},
        {"data/sample/test_group.yaml", "output_validator_args: [case_sensitive]\n"},
        {"data/secret/test_group.yaml", "output_validator_args: [case_sensitive]\n"}},
       false,
       "not as its folder",
       ExportForm::domjudge},
      {"flags declared but not in validator_flags, hidden by a validator that ignores them",
       {{"data/secret/test_group.yaml", "output_validator_args: [case_sensitive]\n"}},
       false,
       "problem.yaml's validator_flags are not the flags the test groups declare, "
       "'case_sensitive'",
       ExportForm::domjudge},
      {"a description without NAME.desc",
       {{"data/secret/2.yaml", "description: five\n"}},
       false,
       "data/secret/2.yaml has a description and data/secret/2.desc does not hold it",
       ExportForm::domjudge},
      {"a description with NAME.desc",
       {{"data/secret/2.yaml", "description: five\n"}, {"data/secret/2.desc", "five\n"}},
       true,
       "phase form: ok",
       ExportForm::domjudge},
      // The legacy form, as Kattis installs it.
      {"the small problem for Kattis",
       {},
       true,
       "times time_multiplier 100.0, rounded up to a whole second",
       ExportForm::kattis},
      {"no .timelimit for DOMjudge",
       {{".timelimit", ""}},
       false,
       "no .timelimit: DOMjudge takes a legacy problem's time limit from it",
       ExportForm::kattis},
      {"a flag both in problem.yaml and in testdata.yaml",
       {{"problem.yaml", "name: Double\nvalidator_flags: case_sensitive\n"},
        {"data/secret/testdata.yaml", "output_validator_flags: case_sensitive\n"}},
       false,
       "the flag case_sensitive is in problem.yaml's validator_flags too",
       ExportForm::kattis},
      {"the output validator's cases",
       {{"data/valid_output/1.in", "2\n"},
        {"data/valid_output/1.ans", "4\n"},
        {"data/valid_output/1.out", "4\n"}},
       false,
       "data/valid_output/1.in is in no test group the legacy form (Kattis) knows",
       ExportForm::kattis},
      {"flags in problem.yaml and testdata.yaml, a description, an output validator folder",
       {{"output_validators/double_check/check.cpp", flag_validator},
        {"problem.yaml", "name: Double\nvalidation: custom\nvalidator_flags: case_sensitive\n"},
        {"data/secret/testdata.yaml", "output_validator_flags: space_change_sensitive\n"},
        {"data/secret/2.desc", "five\n"}},
       true,
       "as expected: accepted/ok.cpp: AC 2",
       ExportForm::kattis},
      {"the 2025-09 statement folder",
       {{"problem_statement/problem.en.tex", ""},
        {"statement/problem.en.tex", "\\problemname{Double}\n"}},
       false,
       "statement is no file or folder the legacy form (Kattis) knows",
       ExportForm::kattis},
      {"a time limit and credits",
       {{"problem.yaml", "name: Double\ncredits:\n  authors: [A]\nlimits:\n  time_limit: 1.0\n"}},
       false,
       "unknown key limits.time_limit in the legacy form",
       ExportForm::kattis},
      {"an author that is not a plain string",
       {{"problem.yaml", "name: Double\nauthor: [A, B]\n"}},
       false,
       "author is not a plain string",
       ExportForm::kattis},
      {"an output validator without validation: custom",
       {{"output_validators/double_check/check.cpp", flag_validator}},
       false,
       "output_validators/ holds a validator and validation is not custom",
       ExportForm::kattis},
      {"the 2025-09 output validator folder",
       {{"output_validator/check.cpp", flag_validator}},
       false,
       "output_validator is no file or folder the legacy form (Kattis) knows",
       ExportForm::kattis},
      {"invalid inputs",
       {{"data/invalid_input/1.in", "-1\n"}},
       false,
       "data/invalid_input/1.in is in no test group the legacy form (Kattis) knows",
       ExportForm::kattis},
      {"a flag file of the 2025-09 form",
       {{"data/secret/test_group.yaml", "output_validator_args: [case_sensitive]\n"}},
       false,
       "the legacy form sets a folder's flags in testdata.yaml",
       ExportForm::kattis},
      {"a submission folder legacy does not know",
       {{"submissions/rejected/w.cpp", "#include <iostream>\nint main() { std::cout << 0; }\n"}},
       false,
       "not a folder of expected results in the legacy form (Kattis)",
       ExportForm::kattis},
      {"a test's YAML file",
       {{"data/secret/2.yaml", "description: five\n"}},
       false,
       "data/secret/2.yaml is not a file of a test",
       ExportForm::kattis},
      {"a too-slow submission short of the derived limit times time_safety_margin",
       {{"submissions/time_limit_exceeded/t.cpp", spinning("0.3")},
        {"problem.yaml",
         "name: Double\nlimits:\n  time_multiplier: 1.0\n"
         "  time_safety_margin: 1000\n"}},  // the limit: 0.01 s
       false,
       "NOT beyond the limit times 1000.00",
       ExportForm::kattis},
  };
  for (const auto& c : cases) {
    // The scratch folder is emptied for every row, so no file of the row before can leak into this
    // one.
    const fs::path folder = scratch("check") / "double";
    // The starting problem must match the form it is held to. The plain small problem would fail
    // the DOMjudge rules for want of problem.pdf and the legacy rules for its statement folder,
    // whatever the row changes.
    auto files = c.form == ExportForm::domjudge ? small_domjudge_problem()
                 : c.form == ExportForm::kattis ? small_legacy_problem()
                                                : small_problem();
    // The changes are made on the map, before a file is written, so a removed file never reaches
    // the folder. Removing is needed beside replacing: "no problem.pdf" and "a test without its
    // answer" are cases of missing files.
    for (const auto& [path, bytes] : c.changes) {
      if (bytes.empty())
        files.erase(path);
      else
        files[path] = bytes;
    }
    for (const auto& [path, bytes] : files) write(folder / path, bytes);
    std::ostringstream report;
    // For the two spinning rows of the 2025-09 form, the limit is 1.0 s. A run of 0.71 s is
    // accepted, but lies beyond 1.0 / 2 = 0.5 s. A run of 1.21 s is too slow, but stays under 1.0
    // x 1.5 = 1.5 s. Both keep to their folder's verdicts and fail by the margin alone.
    EXPECT_EQ(check_exported_problem(folder, {.form = c.form}, report), c.passes) << c.what << ":\n"
                                                                                  << report.str();
    EXPECT_NE(report.str().find(c.report_part), std::string::npos) << c.what << ":\n"
                                                                   << report.str();
  }
}

TEST(ExportCheck, AZipMustUnpackToExactlyTheFolder) {
  // The format's zip holds the folder under its name; DOMjudge's holds its files at the root.
  for (const auto form : {ExportForm::package, ExportForm::domjudge}) {
    const bool at_root = form == ExportForm::domjudge;
    const fs::path folder = scratch("zip") / "double";
    std::map<std::string, std::string> zipped;
    // One loop writes the folder and collects what the zip should hold, so both start with the
    // same bytes. The entry of problem.yaml is "double/problem.yaml" in the format's zip and
    // "problem.yaml" in DOMjudge's.
    for (const auto& [path, bytes] : at_root ? small_domjudge_problem() : small_problem()) {
      write(folder / path, bytes);
      zipped[(at_root ? "" : "double/") + path] = bytes;
    }
    // The zip stands beside the folder and carries its name; the check is given the folder only
    // and finds the zip from there.
    const fs::path zip = folder.parent_path() / "double.zip";
    write(zip, zip_archive(zipped));
    // Writing and unpacking are compared first. If this fails, the results of the check below say
    // little, since it has to unpack the same zip.
    EXPECT_EQ(unpack_zip(zip), zipped);
    std::ostringstream kept;
    EXPECT_TRUE(check_exported_problem(folder, {.form = form}, kept)) << kept.str();
    EXPECT_NE(kept.str().find("double.zip unpacks to exactly the folder"), std::string::npos)
        << kept.str();
    std::ostringstream other;  // the other form's zip
    // The folder breaks other rules of the wrong form as well: the plain problem has no
    // problem.pdf, and the 2025-09 form does not know that file. The false result would therefore
    // come without any look at the zip, and the search in the report is what proves the
    // comparison.
    EXPECT_FALSE(check_exported_problem(
        folder, {.form = at_root ? ExportForm::package : ExportForm::domjudge}, other));
    EXPECT_NE(other.str().find("does not unpack to exactly the folder"), std::string::npos)
        << other.str();
    // The added test is valid and has its right answer, 7 and 14. The folder on its own still
    // keeps the rules, and only the zip, which lacks the two files, can make the check fail.
    write(folder / "data/secret/3.in", "7\n");  // the folder changed after zipping
    write(folder / "data/secret/3.ans", "14\n");
    std::ostringstream stale;
    EXPECT_FALSE(check_exported_problem(folder, {.form = form}, stale));
    EXPECT_NE(stale.str().find("does not unpack to exactly the folder"), std::string::npos)
        << stale.str();
  }
}

TEST(ExportFiles, TextNamesAndReproducibleZips) {
  // A text gets the final line end it lacks, and CR is dropped only where an LF follows it.
  EXPECT_EQ(as_lf_text("YES"), "YES\n");
  EXPECT_EQ(as_lf_text("1\r\n2\r\n"), "1\n2\n");
  EXPECT_EQ(as_lf_text("a\rb"), "a\rb\n");  // a carriage return inside a line is kept
  EXPECT_EQ(as_lf_text(""), "");
  EXPECT_EQ(text_file_problem("\xEF\xBB\xBFx\n"), "starts with a byte-order mark");
  // The result is the fault in words, and an empty one means none. The byte E4 alone is not UTF-8,
  // while C3 A4 is a whole two-byte character. The byte-order mark above is valid UTF-8 and has to
  // be found by a rule of its own.
  EXPECT_NE(text_file_problem("\xe4\n"), "");
  EXPECT_EQ(text_file_problem("\xc3\xa4\n"), "");
  EXPECT_TRUE(allowed_file_name("board_sol_a.cpp"));
  EXPECT_FALSE(allowed_file_name(".hidden"));
  EXPECT_FALSE(allowed_file_name("a b"));

  // The same files make the same bytes, whatever the time; SOURCE_DATE_EPOCH sets the one time.
  const std::map<std::string, std::string> files{{"b/2.in", "2\n"}, {"a.yaml", "x: 1\n"}};
  // zip_archive reads this variable from the process's environment. It is cleared first, so that a
  // value set by the caller's shell cannot change the bytes compared here, and cleared again
  // below, because the tests after this one in the same process write zips too.
  unsetenv("SOURCE_DATE_EPOCH");
  const std::string first = zip_archive(files);
  EXPECT_EQ(zip_archive(files), first);
  // The names are searched in the raw bytes, where each entry's header comes before the next
  // entry. The map holds "a.yaml" first although it is listed second above, and the archive must
  // keep that order for its bytes to be reproducible.
  EXPECT_LT(first.find("a.yaml"), first.find("b/2.in"));  // sorted entries
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  const std::string dated = zip_archive(files);
  // The time must really get into the archive: equal bytes here would mean that the variable is
  // ignored. The next line shows that a set time is as reproducible as the default one.
  EXPECT_NE(dated, first);
  EXPECT_EQ(zip_archive(files), dated);
  setenv("SOURCE_DATE_EPOCH", "yesterday", 1);
  // A value that is no number is refused and not replaced by the default time, which would hide
  // the mistake in a zip that looks normal.
  EXPECT_THROW(zip_archive(files), UsageError);
  unsetenv("SOURCE_DATE_EPOCH");
  const fs::path zip = scratch("zipfiles") / "x.zip";
  write(zip, first);
  EXPECT_EQ(unpack_zip(zip), files);
  // zipinfo reads the archive as a program of its own, so an error shared by zip_archive and
  // unpack_zip would show here. The bytes are those made without the variable: their entries carry
  // the earliest time the zip format can state, and the mode of a plain readable file.
  const auto listing = process::run(
      {.program = find_on_path("zipinfo"), .args = {"x.zip"}, .files = {{"x.zip", first}}});
  EXPECT_NE(listing.out.find("-rw-r--r--"), std::string::npos) << listing.out;
  EXPECT_NE(listing.out.find("80-Jan-01 00:00"), std::string::npos) << listing.out;
}

TEST(ExportYaml, WrittenWithALibraryAndReadBack) {
  // The name holds what YAML gives a meaning of its own: a colon with a blank, braces and a number
  // sign. Written without quotes it would be read as something else or not at all. "A: B" tests
  // the same for a value of the about list.
  const ProblemYaml written{.name = "Tasks: {Solving} # 1",
                            .uuid = "f668a12d-26ca-4237-8749-11ab5488bde5",
                            .about = {{"license", "cc by-sa"},
                                      {"rights-owner", "A: B"},
                                      {"author", "C D"},
                                      {"source", "E"}},
                            .time_limit = 2,
                            .memory = 256};
  const std::string text = write_problem_yaml(written);
  std::vector<std::string> problems;
  const ProblemYaml read = read_problem_yaml(text, problems);
  // The text streamed after the macro is evaluated only when the expectation fails, so front() is
  // not called on the empty list.
  EXPECT_TRUE(problems.empty()) << text << problems.front();
  EXPECT_EQ(read.name, written.name) << text;
  EXPECT_EQ(read.uuid, written.uuid);
  EXPECT_EQ(read.time_limit, 2);
  EXPECT_EQ(read.memory, 256);
  // The keys are looked for in the text itself, as a round trip would also succeed with a wrong
  // key that writer and reader share. The task's key "rights-owner" becomes rights_owner here, and
  // the time limit 2 is written as 2.0.
  for (const auto* part : {"license: cc by-sa", "rights_owner:", "credits:", "authors:", "source:",
                           "time_limit: 2.0", "memory: 256"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;

  // The legacy form: plain strings, no credits and no time limit; read back by its own rules.
  auto legacy = legacy_yaml(written);
  // These four values are set after the conversion from the 2025-09 form, to test that they are
  // written and read back. The comparison with 33.33 below is exact, so the text must keep enough
  // digits to give the same double again.
  legacy.time_multiplier = 33.33;
  legacy.time_safety_margin = 1.5;
  legacy.validator_flags = "case_sensitive";
  legacy.custom_validation = true;
  const std::string legacy_text = write_legacy_yaml(legacy);
  // The same list takes the problems of every read in this test. It is cleared before each one, so
  // that a check sees the faults of its own text alone.
  problems.clear();
  const LegacyYaml back = read_legacy_yaml(legacy_text, problems);
  EXPECT_TRUE(problems.empty()) << legacy_text << problems.front();
  EXPECT_EQ(back.name, written.name);
  EXPECT_EQ(back.author, "C D");
  EXPECT_EQ(back.rights_owner, "A: B");
  EXPECT_EQ(back.time_multiplier, 33.33);
  EXPECT_TRUE(back.custom_validation);
  EXPECT_EQ(back.validator_flags, "case_sensitive");
  // The key "author" is not in this list, since the legacy form has it as a plain string;
  // "authors" belongs to the credits of the newer form and must not appear.
  for (const auto* part : {"credits", "time_limit", "authors"})
    EXPECT_EQ(legacy_text.find(part), std::string::npos) << part << " in\n" << legacy_text;
  // A 2025-09 problem.yaml is not legacy, and DOMjudge's key is not the format's.
  problems.clear();
  read_legacy_yaml(text, problems);
  EXPECT_FALSE(problems.empty());
  auto domjudge = written;
  domjudge.validator_flags = "case_sensitive space_change_sensitive";
  problems.clear();
  read_problem_yaml(write_problem_yaml(domjudge), problems);
  // Exactly one problem is expected, so the other keys must be read without complaint. It has to
  // be an ASSERT, because the next line takes the first element.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "problem.yaml: unknown key validator_flags");
  problems.clear();
  // The last argument makes the reader take validator_flags, so the text that has just given one
  // problem now gives none. Both flags come back as one string, with the blank between them.
  EXPECT_EQ(read_problem_yaml(write_problem_yaml(domjudge), problems, true).validator_flags,
            domjudge.validator_flags);
  EXPECT_TRUE(problems.empty());
}

TEST(ExportStatement, IncludedPictures) {
  using Names = std::vector<std::string>;
  // A blank or options may stand before the brace, and a.png is listed once though it is included
  // twice. The % starts a comment, which hides c.png, but \% is a printed percent sign, so d.png
  // counts. The last command has no closing brace and gives no name.
  EXPECT_EQ(included_files("\\includegraphics{a.png} x \\includegraphics[width=2cm]{b.pdf}\n"
                           "\\includegraphics {a.png}\n% \\includegraphics{c.png}\n"
                           "50\\% \\includegraphics{d.png}\n\\includegraphics{e.png"),
            (Names{"a.png", "b.pdf", "d.png"}));
}

TEST(TaskFile, ExportLinesAndRecipeMarks) {
  const fs::path folder = scratch("task");
  // The last word of the export line picks the layout of the exported problem: "four", though
  // "three" is the first layout of the task. The two blanks in "A  B" are there on purpose, for
  // the check of the about list below.
  write(folder / "t.task",
        "layouts three four\nrecipe r\nsolver a\nexport tthree "
        "0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60 four\nmemory-limit 512\n"
        "about license cc by-sa\nabout author A  B\n");
  write(folder / "r",
        "01 three sample manual  # two pieces, crosswise \n02 four unexported manual\n"
        "03 three manual\n");
  const auto task = read_task_file(folder / "t.task");
  ASSERT_EQ(task.exports.size(), 1u);
  EXPECT_EQ(task.exports[0].layout, "four");
  EXPECT_EQ(task.memory_limit, 512);
  using About = std::vector<std::pair<std::string, std::string>>;
  // The value is the rest of the line, with its words joined by single blanks: "cc by-sa" stays
  // whole, and "A  B" becomes "A B". The pairs keep the order of the task file.
  EXPECT_EQ(task.about, (About{{"license", "cc by-sa"}, {"author", "A B"}}));
  const auto recipe = read_recipe(task);
  // The checks below index the three lines, so a wrong count has to end the test here.
  ASSERT_EQ(recipe.size(), 3u);
  // The marks are independent of their order after the layout. A line is exported unless it says
  // "unexported", and it is a sample only if it says "sample"; the third line has neither mark.
  // What follows the number sign is the description, without the blanks around it.
  EXPECT_TRUE(recipe[0].sample && recipe[0].exported && recipe[0].manual());
  EXPECT_EQ(recipe[0].description, "two pieces, crosswise");
  EXPECT_EQ(recipe[1].description, "");
  EXPECT_TRUE(!recipe[1].sample && !recipe[1].exported && recipe[1].manual());
  EXPECT_TRUE(!recipe[2].sample && recipe[2].exported);

  const struct {
    std::string line, error_part;
  } bad[] = {
      {"export Tri 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60", "lowercase letters and digits"},
      {"export tri 1234", "not a UUID"},
      {"export tri 0b0e4c16-4a8e-4a3d-9e0f-1c2b3d4e5f60 five", "not a layout"},
      {"memory-limit 0", "memory-limit must be"},
      {"memory-limit 2.5", "memory-limit must be"},
      {"about licence cc0", "'about' takes"},
      {"about license", "'about' takes"},
  };
  for (const auto& b : bad) {
    write(folder / "bad.task", "layouts three four\nsolver a\n" + b.line + "\n");
    // Written as try and catch and not with EXPECT_THROW, because the message matters as well: it
    // must hold the place and the rule. Reaching ADD_FAILURE means that the line was accepted. An
    // exception of another type is not caught here and fails the test.
    try {
      read_task_file(folder / "bad.task");
      ADD_FAILURE() << b.line << " is taken";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.task:3: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(b.error_part), std::string::npos) << e.what();
    }
  }
}

// Starts the package_run program as a user would, so exit codes and standard error can be checked.
// The default root is the real source tree; a test passes another one to export tasks it has
// changed.
process::Result package_export(const std::vector<std::string>& words,
                               const std::string& root = PACKAGE_SOURCE_DIR) {
  std::vector<std::string> args{"export"};
  args.insert(args.end(), words.begin(), words.end());
  // The folders of the programs and of the build stay the same whatever the root is, so a changed
  // root needs task files but no build of its own.
  args.insert(args.end(), {"--root", root, "--bin", PACKAGE_BIN_DIR, "--build", PACKAGE_BUILD_DIR});
  // The 1800 seconds are half an hour for one call, since an export with --check compiles every
  // submission and runs it on every test.
  return process::run(
      {.program = process::bin_path("package_run"), .args = args, .timeout_seconds = 1800});
}

std::string read(const fs::path& path) {
  // A file that is missing reads as empty text, without an error. A test that depends on the file
  // being there has to check that apart, or compare with text that is not empty.
  return process::read_file(path.string()).value_or("");
}

// What export may and may not write: only what an earlier export made, never the sources, never
// through a symlink, nothing at all when a test is invalid; the same bytes at every export.
TEST(Export, WritesOnlyWhatItOwns) {
  const fs::path source = PACKAGE_SOURCE_DIR;
  const fs::path out = scratch("owned");
  // The file that the symlinks point to lies in a scratch folder apart from the output folder, so
  // a change to it can only come through a link.
  const fs::path outside = scratch("outside") / "precious.txt";
  write(outside, "keep me\n");
  // A package root of its own with one invalid test, for the row that refuses it.
  const fs::path bad_root = scratch("bad-root");
  // The parent folder has to exist before the copy. Only the triangle is copied, and its test 05
  // is then overwritten, so the real sources are never touched.
  fs::create_directories(bad_root / "tasks");
  fs::copy(source / "tasks/triangle", bad_root / "tasks/triangle", fs::copy_options::recursive);
  write(bad_root / "tasks/triangle/data/05.in", "0 0 0 4 1 1 1 1\n");  // a zero leg

  // This first export makes the output folder one that an export owns. The row with the owned zip
  // relies on it: without the record of an earlier export, the link would be refused as in the row
  // before. Its bytes are kept for the comparison there.
  ASSERT_TRUE(package_export({"triangle", "--out", out.string()}).exited(0));
  const std::string zip = read(out / "triangle.zip");
  const struct {
    std::string what;
    // The rows run in their order and share the output folder. Their functions hold references to
    // the local variables of this test, so the state of a row is made when the loop calls it and
    // not when the table is built.
    std::function<void()> before;  // the state the row starts from
    std::vector<std::string> words;
    std::string root;
    // 2 stands for an export refused because of where it would write, 1 for a task with an invalid
    // test, and 0 for success. The code tells these apart before any message is read.
    int exit_code;
    std::string message_part;  // in standard error
    std::function<void()> after;
  } rows[] = {
      {"the package's task folder",
       [] {},
       {"dictionary", "--out", (source / "tasks").string()},
       PACKAGE_SOURCE_DIR,
       2,
       "package's own folders",
       [&] { EXPECT_TRUE(fs::is_regular_file(source / "tasks/dictionary/dictionary.task")); }},
      {"the export's own sources",
       [] {},
       {"triangle", "--out", (source / "tasks/triangle/export").string()},
       PACKAGE_SOURCE_DIR,
       2,
       "package's own folders",
       [&] {
         // The refusal has to come before the first write, so a file of the sources is looked up
         // after the run. It would be gone if the exporter had cleared the folder first.
         EXPECT_TRUE(fs::is_regular_file(source / "tasks/triangle/export/triangle/programs"));
       }},
      {"a folder that holds the package",
       [] {},
       {"triangle", "--out", source.parent_path().string()},
       PACKAGE_SOURCE_DIR,
       2,
       "holds the package's sources",
       [] {}},
      {"a folder of that name that no export made",
       [&] { write(out / "other/triangle/notes.txt", "mine\n"); },
       {"triangle", "--out", (out / "other").string()},
       PACKAGE_SOURCE_DIR,
       2,
       (out / "other/triangle").string() + ": no export made it",
       [&] { EXPECT_EQ(read(out / "other/triangle/notes.txt"), "mine\n"); }},
      {"a zip that is a symlink no export made",
       [&] { fs::create_symlink(outside, out / "link/triangle.zip"); },
       {"triangle", "--out", (out / "link").string()},
       PACKAGE_SOURCE_DIR,
       2,
       "triangle.zip",
       [&] { EXPECT_EQ(read(outside), "keep me\n"); }},
      {"an owned zip turned into a symlink: the link is replaced, its target kept",
       [&] {
         // A link cannot be created while a file has its name, so the zip is removed first. The
         // manifest is not touched: the name still counts as one that an export made.
         fs::remove(out / "triangle.zip");
         fs::create_symlink(outside, out / "triangle.zip");
       },
       {"triangle", "--out", out.string()},
       PACKAGE_SOURCE_DIR,
       0,
       "",
       [&] {
         // Three things must hold together: the link's target keeps its text, the link has become
         // a plain file, and the new zip equals that of the first export. Writing through the link
         // would break the first two.
         EXPECT_EQ(read(outside), "keep me\n");
         EXPECT_FALSE(fs::is_symlink(out / "triangle.zip"));
         EXPECT_EQ(read(out / "triangle.zip"), zip) << "the zip is not reproducible";
       }},
      {"an invalid test",
       [] {},
       {"triangle", "--out", (out / "invalid").string()},
       bad_root.string(),
       1,
       "test 05 of triangle is invalid for triangle",
       [&] { EXPECT_FALSE(fs::exists(out / "invalid/triangle")); }},
      {"the DOMjudge form",
       [] {},
       {"triangle", "--for", "domjudge", "--out", (out / "dj").string()},
       PACKAGE_SOURCE_DIR,
       0,
       "",
       [&] {
         // The names carry no "triangle/" in front, as DOMjudge's zip holds its files at the root.
         // The same PDF must then appear three times: in the zip, in the folder and beside the
         // folder.
         const auto files = unpack_zip(out / "dj/triangle.zip");
         EXPECT_TRUE(files.count("problem.yaml") && files.count("problem.pdf"));
         EXPECT_EQ(files.at("problem.pdf"), read(out / "dj/triangle.pdf"));
         EXPECT_EQ(read(out / "dj/triangle/problem.pdf"), read(out / "dj/triangle.pdf"));
       }},
  };
  for (const auto& row : rows) {
    // The row with the foreign symlink needs this folder, since creating a link does not create
    // its parent. For the other rows the call finds it there and does nothing.
    fs::create_directories(out / "link");
    row.before();
    const auto r = package_export(row.words, row.root);
    EXPECT_TRUE(r.exited(row.exit_code)) << row.what << ": exit " << r.exit_code << "\n" << r.err;
    EXPECT_NE(r.err.find(row.message_part), std::string::npos) << row.what << ": " << r.err;
    row.after();
  }
}

// The words of a text, for finding a sample's numbers in the text of a PDF page.
std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The statement PDF's text holds the problem's name and every number of its samples, and no
// page is blank.
void expect_statement_pdf(const fs::path& problem, const std::string& name) {
  // The PDF stands beside the problem's folder under the same name. The extension is appended to
  // the name, so the folder "triangle" leads to "triangle.pdf" in the folder above.
  const std::string pdf = read(problem.parent_path() / (problem.filename().string() + ".pdf"));
  ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0) << problem;
  // The -layout option keeps the text near its place on the page, so the numbers of a sample's
  // line stay in a row. The last argument sends the text to standard output, from where it is
  // read.
  const auto text = process::run({.program = find_on_path("pdftotext"),
                                  .args = {"-layout", "s.pdf", "-"},
                                  .files = {{"s.pdf", pdf}}});
  ASSERT_TRUE(text.exited(0)) << text.err;
  EXPECT_NE(text.out.find(name), std::string::npos) << name;
  // Each sample file's words appear in the text in a row, as the sample is typeset.
  const auto text_words = words_of(text.out);
  for (const auto& e : fs::directory_iterator(problem / "data/sample")) {
    // The folder may also hold files of flags or descriptions, which are not typeset as samples.
    if (e.path().extension() != ".in" && e.path().extension() != ".ans") continue;
    const auto sample = words_of(read(e.path()));
    // Looks for the whole sample as one unbroken run of words: "2 5", "10 1" must appear as 2 5 10
    // 1, not merely as numbers somewhere on the page. Splitting both sides at blanks makes the
    // spacing and line breaks of the PDF unimportant.
    EXPECT_NE(std::search(text_words.begin(), text_words.end(), sample.begin(), sample.end()),
              text_words.end())
        << name << ": " << e.path() << " is not in the PDF's text";
  }
  // Each page as a grey image (the raw form of pdftoppm's -png pages): some pixel is dark.
  const auto pages = process::run({.program = find_on_path("pdftoppm"),
                                   .args = {"-r", "30", "-gray", "s.pdf", "page"},
                                   .files = {{"s.pdf", pdf}}});
  ASSERT_TRUE(pages.exited(0)) << pages.err;
  int count = 0;
  for (const auto& [file, bytes] : pages.files) {
    // Only the images count as pages; the PDF put there as input is skipped. rfind with position 0
    // tests just the start of the name.
    if (file.rfind("page", 0) != 0) continue;
    ++count;
    // The image is a binary PGM: the word P5, the width, the height and the largest grey value,
    // which is what the variable depth receives, and then the pixels.
    std::istringstream header(bytes);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    header >> magic >> width >> height >> depth;
    ASSERT_EQ(magic, "P5") << file;
    // The pixels are taken from the end, one byte each, so the exact length of the header does not
    // matter: a page of 10 x 20 pixels is the last 200 bytes. The cast makes the product be
    // computed as size_t and not as int.
    const std::string pixels = bytes.substr(bytes.size() - std::size_t(width) * height);
    // The cast to unsigned matters: where char is signed, a white pixel of 255 would be -1, which
    // is less than 128, and a blank page would pass as dark.
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(),
                            [](char p) { return static_cast<unsigned char>(p) < 128; }))
        << name << ": " << file << " is empty";
  }
  // Without any image the loop above would have checked nothing and found no fault.
  EXPECT_GT(count, 0) << name;
}

// What the three forms of a problem must share byte for byte, by a name that does not depend on
// the form: the tests and answers, the validators, the submissions, the generators.
std::map<std::string, std::string> tests_and_programs(const fs::path& problem) {
  std::map<std::string, std::string> shared;
  for (const auto& [path, bytes] : read_tree(problem)) {
    const fs::path p(path);
    // For a file at the root there is no slash, and the whole name becomes the top part. Such
    // files, like problem.yaml, match none of the branches below and are left out, as they may
    // differ between the forms.
    const std::string top = path.substr(0, path.find('/'));
    // Of data/ only the inputs and answers count. Flag files and descriptions have other names or
    // places in each form, and the output validator's cases are missing from the legacy one.
    if ((path.rfind("data/sample/", 0) == 0 || path.rfind("data/secret/", 0) == 0) &&
        (p.extension() == ".in" || p.extension() == ".ans"))
      shared[path] = bytes;
    else if (top == "submissions" || top == "output_validator" || top == "output_validators")
      shared[top.substr(0, 10) + " " + p.filename().string()] = bytes;  // folders differ
    else if (top == "input_validators" || top == "generators")
      shared[path] = bytes;
  }
  return shared;
}

// The export of every task in each form, checked by that form's rules, as ./package export
// [--for domjudge|kattis] --check does. The forms run one after another: each check compiles and
// runs every submission on every test, and the second and third form take those runs from the
// cache of judged runs (nothing that decides them differs between the forms).
void expect_every_problem_passes_its_own_check(const std::string& form, const fs::path& out) {
  // No task is named, so the export covers all of them; the loop below checks this against the
  // task files and not against the program's own list.
  std::vector<std::string> words{"--check", "--out", out.string()};
  if (!form.empty()) words.insert(words.end(), {"--for", form});
  const auto r = package_export(words);
  // A failed ASSERT only leaves this helper, not the test that called it. The caller therefore
  // asks HasFatalFailure before it goes on.
  ASSERT_TRUE(r.exited(0)) << form << "\n" << r.out << r.err;
  EXPECT_NE(r.out.find("timing margins"), std::string::npos) << r.out;
  for (const auto& task : read_task_files(PACKAGE_SOURCE_DIR))
    for (const auto& problem : task.exports) {
      // The beginning and the result of each check are looked for by the problem's name, since the
      // exit code alone would also be 0 if a problem had been skipped.
      EXPECT_NE(r.out.find("check " + problem.name + " ("), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("check " + problem.name + ": passed"), std::string::npos) << r.out;
      EXPECT_TRUE(fs::is_regular_file(out / (problem.name + ".zip"))) << problem.name;
      if (form == "kattis") {
        EXPECT_NE(r.out.find(problem.name + ": no time_limit in the legacy form"),
                  std::string::npos)
            << r.out;
      }
    }
  // pawnsthree holds each input once: tests equal to an earlier one after conversion are left out.
  if (form.empty()) {
    // Both the message and the missing file are checked, in the 2025-09 form alone. The later
    // comparison of the three forms, byte for byte, carries the result over to the other two.
    EXPECT_NE(r.out.find("data/secret/10 left out, the same input as data/secret/05"),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(fs::exists(out / "pawnsthree/data/secret/31.in"));
  }
}

// The three forms of every problem, each exported and checked (above): they share their tests
// and programs byte for byte and differ where the judges' rules differ.
TEST(Export, EveryFormPassesItsCheckAndTheFormsDifferOnlyWhereTheJudgesRulesDiffer) {
  // The 2025-09 form is exported into this folder itself and the other two into the subfolders
  // domjudge and kattis. A problem of the first form therefore lies at out / name, beside those
  // two folders.
  const fs::path out = scratch("all");
  for (const std::string form : {"", "domjudge", "kattis"}) {
    // Adds the form to every failure reported in the helper, whose own messages mostly name just
    // the problem or show the output.
    SCOPED_TRACE("the form " + (form.empty() ? std::string("2025-09") : form));
    expect_every_problem_passes_its_own_check(form, out / form);
    // The comparisons below read the folders of all three forms. After a failed export they would
    // only add failures that follow from the first.
    if (HasFatalFailure()) return;
  }
  for (const auto& task : read_task_files(PACKAGE_SOURCE_DIR))
    for (const auto& problem : task.exports) {
      const fs::path folder = out / problem.name;
      const auto yaml = read(folder / "problem.yaml");
      // Cuts out the rest of the line after "name: ", which is 6 characters long: "name: Double"
      // gives "Double". The text is taken as it stands, without reading YAML, so the name must be
      // written without quotes to be found in the PDF.
      const auto name = yaml.substr(yaml.find("name: ") + 6,
                                    yaml.find('\n', yaml.find("name: ")) - yaml.find("name: ") - 6);
      expect_statement_pdf(folder, name);
      const auto shared = tests_and_programs(folder);
      // Two empty maps would be equal, so the comparison with the other forms means something only
      // if files were gathered.
      EXPECT_FALSE(shared.empty());
      // Compared with == inside EXPECT_TRUE, so a failure prints the message and not the full
      // bytes of both maps.
      for (const std::string form : {"domjudge", "kattis"})
        EXPECT_TRUE(tests_and_programs(out / form / problem.name) == shared)
            << problem.name << ": the " << form << " form's tests or programs differ";
      // One statement file per language; the PDF beside the folder, and DOMjudge's copy of it.
      EXPECT_FALSE(fs::exists(folder / "statement/problem.en.pdf")) << problem.name;
      EXPECT_FALSE(fs::exists(folder / "data/test_group.yaml")) << problem.name;
      EXPECT_EQ(read(out / "domjudge" / problem.name / "problem.pdf"),
                read(out / "domjudge" / (problem.name + ".pdf")))
          << problem.name;
      const auto legacy = read(out / "kattis" / problem.name / "problem.yaml");
      // Both keys start with "time_", but only the multiplier may be there: in the legacy form the
      // judge derives the limit from its own runs.
      EXPECT_EQ(legacy.find("time_limit"), std::string::npos) << legacy;
      EXPECT_NE(legacy.find("time_multiplier"), std::string::npos) << legacy;
      // DOMjudge takes the task's own limit from .timelimit, a plain number of seconds.
      std::ostringstream limit;
      // The stream writes a whole number without a decimal point, so a limit of 2 is expected as
      // "2" in .timelimit, not as the "2.0" that problem.yaml has.
      limit << task.time_limit << "\n";
      EXPECT_EQ(read(out / "kattis" / problem.name / ".timelimit"), limit.str()) << problem.name;
      EXPECT_FALSE(fs::exists(out / problem.name / ".timelimit")) << problem.name;
      // The checker tests of the task, in the current forms only.
      EXPECT_TRUE(fs::is_directory(out / problem.name / "data/valid_output")) << problem.name;
      EXPECT_TRUE(fs::is_directory(out / problem.name / "data/invalid_output")) << problem.name;
      EXPECT_TRUE(fs::is_directory(out / "domjudge" / problem.name / "data/invalid_output"))
          << problem.name;
      EXPECT_FALSE(fs::exists(out / "kattis" / problem.name / "data/valid_output")) << problem.name;
    }
  // The dictionary declares its flags: where each form's judge reads them.
  EXPECT_EQ(read(out / "dictionary/data/secret/test_group.yaml"),
            "output_validator_args: [case_sensitive, space_change_sensitive]\n");
  // DOMjudge reads the flags from problem.yaml, as one string with blanks between them, while the
  // test group's file lists them in brackets. Both must name the same flags.
  EXPECT_NE(read(out / "domjudge/dictionary/problem.yaml")
                .find("validator_flags: case_sensitive space_change_sensitive"),
            std::string::npos);
  // The checker tests' folders carry the same flags: a preparation tool judges them by these.
  for (const std::string form : {"", "domjudge/"})
    for (const std::string folder : {"valid_output", "invalid_output"})
      EXPECT_EQ(read(out / (form + "dictionary/data/" + folder + "/test_group.yaml")),
                "output_validator_args: [case_sensitive, space_change_sensitive]\n")
          << form << folder;
  // The legacy form states them once, in problem.yaml: problemtools would join a copy in
  // testdata.yaml with them and give the validator each flag twice.
  const auto legacy_yaml = read(out / "kattis/dictionary/problem.yaml");
  // The line end belongs to the text searched for, so no further flag may follow the two.
  EXPECT_NE(legacy_yaml.find("validator_flags: case_sensitive space_change_sensitive\n"),
            std::string::npos)
      << legacy_yaml;
  for (const auto& e : fs::recursive_directory_iterator(out / "kattis"))
    EXPECT_NE(e.path().filename(), "testdata.yaml") << e.path();
  // The triangle declares none: no flag file at all.
  EXPECT_FALSE(fs::exists(out / "triangle/data/secret/test_group.yaml"));
  // Each of the task's solvers is a submission of some exported problem.
  for (const auto& task : read_task_files(PACKAGE_SOURCE_DIR))
    for (const auto& solver : task.solvers) {
      // A solver may be a submission of just one of its task's problems, so the result is gathered
      // over all of them before it is judged. The folder below submissions/ does not matter, only
      // the file name. A task with solvers but no exported problem would fail here, as found stays
      // false.
      bool found = false;
      for (const auto& problem : task.exports)
        for (const auto& e : fs::recursive_directory_iterator(out / problem.name / "submissions"))
          found = found || e.path().filename() == solver.name + ".cpp";
      EXPECT_TRUE(found) << solver.name << " is in no exported problem";
    }
}

}  // namespace
