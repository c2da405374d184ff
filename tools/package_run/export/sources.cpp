// What an exported problem is made from: its programs file, the submissions it chooses, and the
// statement with its pictures, compiled to PDF with the samples.
#include <sstream>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/process.hpp"
#include "tools/package_run/commands/bundle.hpp"
#include "tools/package_run/engine/engine.hpp"
#include "tools/package_run/export/files.hpp"
#include "tools/package_run/export/problem.hpp"
#include "tools/package_run/export/rules.hpp"
#include "tools/package_run/export/statement.hpp"

namespace fs = std::filesystem;

namespace {

// The name in the statement's \problemname{...}.
std::string problem_name(const std::string& statement, const fs::path& path) {
  // The name runs to the first closing brace, so it cannot hold one itself. In
  // "\problemname{Board}" the key starts at 0 and is 13 long, the brace is at 18, and 18 - 0 - 13
  // leaves the 5 characters of "Board".
  const std::string key = "\\problemname{";
  const auto start = statement.find(key);
  // A missing key passes its npos on to end, so the one check below covers both a missing key and
  // a missing brace.
  const auto end = start == std::string::npos ? start : statement.find('}', start);
  if (end == std::string::npos) throw UsageError(path.string() + " has no \\problemname{...}");
  return statement.substr(start + key.size(), end - start - key.size());
}

// A sample's picture by the task's drawing program; empty (and said in the log) when the
// task draws none or the drawing fails, and the statement goes without it.
std::string picture(const ProblemExport& made, const LoadedTest& c) {
  if (made.task.draw.empty()) return "";
  const Picture drawn = draw_picture(made.ctx, made.task, made.problem.layout, c.text, c.answer);
  // A failed drawing does not stop the export: the reason goes to the log and the empty string
  // returned stands for no picture.
  if (drawn.svg.empty())
    made.log << "  " << made.problem.name << ": sample " << c.entry.test
             << " has no picture: " << drawn.failure << "\n";
  return drawn.svg;
}

}  // namespace

ProblemPrograms read_programs(const fs::path& path) {
  const auto text = process::read_file(path.string());
  if (!text) throw UsageError("cannot read " + path.string());
  ProblemPrograms programs;
  std::istringstream in(*text);
  std::string line;
  // Blank and comment lines are counted too, so the number in an error is the line's place in the
  // file.
  for (int number = 1; std::getline(in, line); ++number) {
    // A '#' starts a comment anywhere in the line; without one, find gives npos and substr keeps
    // the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> values;
    for (std::string v; words >> v;) values.push_back(v);
    if (values.empty()) continue;
    const std::string& role = values[0];
    // Always throws, so the code after a call to it can rely on the check having held, as the uses
    // of values[1] below do.
    const auto fail = [&](const std::string& why) {
      throw UsageError(path.string() + ":" + std::to_string(number) + ": " + why);
    };
    // Handled before the two-word check because it takes any number of words, even none. assign
    // replaces the list, so a later line of this role overrides an earlier one.
    if (role == "output_validator_args") {
      programs.output_validator_args.assign(values.begin() + 1, values.end());
      continue;
    }
    if (values.size() != 2) fail("expected ROLE PROGRAM");
    // Input validators and submissions add up over the lines, while a second output_validator
    // replaces the first. The folders accepted here are those of the current form, rejected and
    // brute_force included; legacy_files maps them later.
    if (role == "input_validator")
      programs.input_validators.push_back(values[1]);
    else if (role == "output_validator")
      programs.output_validator = values[1];
    else if (submission_folder(role))
      programs.submissions.push_back({role, values[1]});
    else
      fail("'" + role + "' is not input_validator, output_validator, output_validator_args " +
           "or a submission folder");
  }
  if (programs.input_validators.empty())
    throw UsageError(path.string() + " names no input_validator");
  return programs;
}

// ctx, task, problem and log are kept as references, so the caller's objects must outlive this
// one. Members are initialised in the order they are declared, and programs reads through sources,
// so sources must stay declared before it. A bad programs file makes the constructor throw.
ProblemExport::ProblemExport(const Context& the_ctx, const TaskFile& the_task,
                             const ExportEntry& the_problem, int job_count, std::ostream& the_log)
    : ctx(the_ctx),
      task(the_task),
      problem(the_problem),
      jobs(job_count),
      log(the_log),
      sources(the_task.folder / "export" / the_problem.name),
      programs(read_programs(sources / "programs")) {}

// A second call with the same path replaces the earlier text.
void ProblemExport::text(const std::string& relative, const std::string& bytes) {
  files[relative] = as_lf_text(bytes);
}

std::string ProblemExport::program_of(const std::string& name) const {
  return task.solver(name) ? stdio_program(ctx, task, name) : name;
}

std::string ProblemExport::summary() const {
  return std::to_string(samples.size()) + " sample, " + std::to_string(secret.size()) +
         " secret and " + std::to_string(invalid) + " invalid tests, " +
         std::to_string(valid_outputs) + " valid and " + std::to_string(invalid_outputs) +
         " invalid outputs, " + std::to_string(submissions.size()) + " submissions";
}

// Must run before anything that reads made.submissions or made.reference, such as add_programs. A
// solver with another layout, or with no expected verdicts, is left out.
void choose_submissions(ProblemExport& made) {
  for (const auto& s : made.task.solvers)
    if (s.layout == made.problem.layout && !s.expected.empty())
      made.submissions.push_back({folder_for(s.expected), s.name});
  made.submissions.insert(made.submissions.end(), made.programs.submissions.begin(),
                          made.programs.submissions.end());
  // The first accepted submission is only a fallback, and the task's reference replaces it
  // wherever it stands in the list. With accepted a and b and the reference b, made.reference is
  // first a's program, then b's. A reference outside the accepted folder is passed over.
  for (const auto& [folder, name] : made.submissions) {
    const std::string program = made.program_of(name);
    if (folder == "accepted" && made.reference.empty()) made.reference = program;
    if (name == made.task.reference && folder == "accepted") made.reference = program;
  }
  if (made.reference.empty())
    throw UsageError("the problem " + made.problem.name + " has no accepted submission");
}

void add_programs(ProblemExport& made) {
  // The file is named after the submission, but its source is that of the program program_of
  // gives, which for one of the task's solvers is the standard-I/O form.
  for (const auto& [folder, name] : made.submissions)
    made.text("submissions/" + folder + "/" + name + ".cpp",
              bundle_source(made.ctx, made.program_of(name)));
  for (const auto& v : made.programs.input_validators)
    made.text("input_validators/" + v + ".cpp", bundle_source(made.ctx, v));
  // With no output validator named, the judge compares outputs by its default and the export has
  // no output_validator source.
  if (!made.programs.output_validator.empty())
    made.text("output_validator/" + made.programs.output_validator + ".cpp",
              bundle_source(made.ctx, made.programs.output_validator));
}

// Needs made.samples filled in beforehand, since the PDF shows them. It leaves made.yaml and
// made.pdf for the judges' forms.
void add_metadata(ProblemExport& made) {
  const fs::path statement_path = made.sources / "statement.tex";
  const auto source = process::read_file(statement_path.string());
  if (!source) throw UsageError("cannot read " + statement_path.string());
  // The limits are appended before anything else uses the statement, so the exported LaTeX, the
  // search for pictures and the PDF all work from the same text.
  const std::string statement =
      as_lf_text(*source) + limits_section(made.task.time_limit, made.task.memory_limit);
  ProblemYaml yaml{.name = problem_name(statement, statement_path),
                   .uuid = made.problem.uuid,
                   .about = made.task.about,
                   .time_limit = made.task.time_limit,
                   .memory = made.task.memory_limit};
  made.text("problem.yaml", write_problem_yaml(yaml));
  // Kept as a structure besides the written file, because domjudge_files adds the validator flags
  // to a copy and writes it again, and legacy_files derives its own problem.yaml from it.
  made.yaml = yaml;
  made.text("statement/problem.en.tex", statement);
  // The pictures the statement includes sit beside it, as it names them.
  std::map<std::string, std::string> pictures;
  for (const auto& name : included_files(statement)) {
    const auto bytes = process::read_file((made.sources / name).string());
    if (!bytes || !allowed_file_name(name))
      throw UsageError(statement_path.string() + " includes " + name + ", not a file of " +
                       made.sources.string());
    // Stored as raw bytes rather than through text(), whose line-end conversion could damage a
    // binary picture. One copy goes to the exported files, the other to the PDF's compilation.
    pictures[name] = made.files["statement/" + name] = *bytes;
  }
  // A sample whose picture is empty still goes into the statement with its input and answer.
  std::vector<StatementSample> samples;
  for (const auto& c : made.samples)
    samples.push_back({c.entry.test, c.text, c.answer, picture(made, c)});
  made.pdf = statement_pdf(statement, samples, pictures);
}
