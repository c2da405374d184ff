/*
 * Turns the tasks' contest problems into folders, zips and PDFs, then on request checks what was
 * written. export_command selects the tasks and calls export_problems, which claims the output
 * names of all their problems before it builds one ProblemExport at a time and passes it through
 * the steps that fill it. The check finds the problems through the returned folder paths, so it
 * judges files on disk, not the objects that made them. export_command turns a PackageFault into
 * an exit code.
 */
#include "tools/package_run/export/export.hpp"

#include <ostream>
#include <stdexcept>

#include "driver/failure.hpp"
#include "tools/package_run/engine/judged_cache.hpp"
#include "tools/package_run/engine/selection.hpp"
#include "tools/package_run/export/files.hpp"
#include "tools/package_run/export/problem.hpp"

namespace fs = std::filesystem;

namespace {

// Which judge takes the zip of the form, for the log.
std::string form_use(ExportForm form) {
  switch (form) {
    case ExportForm::domjudge:
      return "the files at its root, for DOMjudge's problem import";
    case ExportForm::kattis:
      return "the legacy form, for Kattis";
    case ExportForm::package:
      break;
  }
  return "the 2025-09 form, for tools that read it; DOMjudge takes the --for domjudge zip, "
         "Kattis the --for kattis one";
}

// Every file of the problem folder in the form, by its relative path: the submissions, the tests
// (answered by the reference), the programs, the statement (which shows the samples), the
// generators, then the judge's form of it all.
std::map<std::string, std::string> problem_files(ProblemExport& made, ExportForm form) {
  choose_submissions(made);
  // Fills made.samples, made.secret and the test counts, so a step that reads them has to come
  // later.
  add_tests(made);
  add_programs(made);
  add_metadata(made);
  add_generators(made);
  if (form == ExportForm::domjudge) return domjudge_files(made);
  if (form == ExportForm::kattis) return legacy_files(made);
  return made.files;
}

}  // namespace

std::vector<fs::path> export_problems(const Context& ctx, const std::vector<TaskFile>& tasks,
                                      const fs::path& out_dir, ExportForm form, int jobs,
                                      std::ostream& log) {
  check_export_folder(ctx.root, ctx.build, out_dir);
  ExportFolder out(out_dir);
  for (const auto& task : tasks)  // refused before anything is written
    for (const auto& problem : task.exports) {
      out.claim(problem.name);
      out.claim(problem.name + ".zip");
      out.claim(problem.name + ".pdf");
    }
  std::vector<fs::path> folders;
  for (const auto& task : tasks)
    for (const auto& problem : task.exports) {
      ProblemExport made(ctx, task, problem, jobs, log);
      const auto files = problem_files(made, form);
      std::map<std::string, std::string> zipped;
      if (form == ExportForm::domjudge) {
        zipped = files;
      } else {
        // Outside the domjudge form, data/secret/01.in is zipped as NAME/data/secret/01.in, while
        // the folder on disk keeps the bare paths.
        for (const auto& [path, bytes] : files) zipped[problem.name + "/" + path] = bytes;
      }
      // Each problem is written before the next is made, so a fault in a later one leaves the
      // earlier ones exported.
      out.write_folder(problem.name, files);
      out.write_file(problem.name + ".zip", zip_archive(zipped));
      out.write_file(problem.name + ".pdf", made.pdf);
      log << "exported " << problem.name << ": " << made.summary() << ", into "
          << (out_dir / problem.name).string() << ", " << problem.name << ".zip (" << form_use(form)
          << ") and the statement " << problem.name << ".pdf\n";
      folders.push_back(out_dir / problem.name);
    }
  return folders;
}

int export_command(const Context& ctx, const std::vector<std::string>& words,
                   const fs::path& out_dir, ExportForm form, bool check, int jobs,
                   std::ostream& out, std::ostream& err) {
  std::vector<TaskFile> chosen;
  for (auto& s : select(read_package(ctx.root), words, Words::tasks_only))
    chosen.push_back(std::move(s.task));
  std::vector<fs::path> folders;
  try {
    // The path is made absolute because check_export_folder climbs its parents up to the
    // filesystem root, which a relative path might never reach.
    folders = export_problems(ctx, chosen, fs::absolute(out_dir), form, jobs, out);
  } catch (const PackageFault& e) {
    err << "package_run: " << e.what() << "\n";
    return 1;
  }
  if (!check) return 0;
  ExportCheckOptions options;
  options.jobs = jobs;
  options.form = form;
  options.compile_cache = ctx.build / "export-check-cache";
  options.judged = &ctx;
  bool ok = true;
  std::vector<TimingMargins> margins;
  for (const auto& folder : folders) {
    try {
      TimingMargins m;
      // The call stands left of && so that it still runs once ok is false; swapped, the first
      // failed check would skip all later ones.
      ok = check_exported_problem(folder, options, out, &m) && ok;
      margins.push_back(m);
    } catch (const ToolFailure&) {
      // Must stay ahead of the std::exception handler, which would report a broken tool as a
      // failed check and go on.
      throw;
    } catch (const std::exception& e) {
      out << "check " << folder.filename().string() << ": FAILED: " << e.what() << "\n";
      ok = false;
    }
  }
  // Checks that threw added no margins: with three problems of which two threw, one row is left
  // and no table is printed.
  if (margins.size() > 1) {
    out << "every problem:\n";
    print_timing_table(margins, out);
  }
  out << (ok ? "export: every problem passes its check" : "export: a check FAILED (see above)")
      << "\n";
  err << judged::summary(ctx);
  return ok ? 0 : 1;
}
