/*
 * Wraps the caller's LaTeX and its samples in a complete document and has external programs turn
 * it into a PDF. Each program gets its inputs as named file contents through process::run and
 * hands its output back the same way; a result counts only when the exit status is 0 and the
 * expected file came back. Sample pictures are converted before pdflatex starts, because their
 * PDFs have to be among its input files. included_files scans the same LaTeX for picture names,
 * the keys under which statement_pdf wants the pictures.
 */
#include "tools/package_run/export/statement.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "driver/failure.hpp"
#include "driver/process.hpp"
#include "tools/package_run/export/files.hpp"

namespace {

// A sample's text inside a verbatim block: bytes outside printable ASCII (there are none in
// most samples) shown as "?", so that any test compiles.
std::string verbatim(const std::string& text) {
  std::string out = "\\begin{verbatim}\n";
  for (const char c : text) out += c == '\n' || (c >= ' ' && c <= '~') ? c : '?';
  // \end{verbatim} has to start a line of its own: "5" gets a line end, while an empty text gets
  // none and so shows no blank line.
  if (!text.empty() && text.back() != '\n') out += '\n';
  return out + "\\end{verbatim}\n";
}

// The first line of pdflatex's log that tells an error ("! ..."), or its last lines.
std::string latex_error(const std::string& log) {
  const auto bang = log.find("\n!");
  // The match begins at the line end before "!", hence the + 1. When the error is the log's last
  // line, find gives npos and substr simply runs to the end.
  if (bang != std::string::npos) return log.substr(bang + 1, log.find('\n', bang + 1) - bang - 1);
  return log.substr(log.size() > 400 ? log.size() - 400 : 0);
}

}  // namespace

std::string limits_section(double time_limit, int memory) {
  std::ostringstream s;
  s << "\n\\section*{Limits}\n\nTime limit: " << time_limit << " s of CPU time per test.";
  if (memory > 0) s << " Memory limit: " << memory << " MiB.";
  s << "\n";
  return s.str();
}

std::vector<std::string> included_files(const std::string& statement_tex) {
  std::vector<std::string> names;
  std::istringstream lines(statement_tex);
  const std::string command = "\\includegraphics";
  for (std::string line; std::getline(lines, line);) {
    // Shortening the line to i also ends this loop, so the first unescaped % decides.
    for (std::size_t i = 0; i < line.size(); ++i)
      if (line[i] == '%' && (i == 0 || line[i - 1] != '\\')) line.resize(i);
    for (auto at = line.find(command); at != std::string::npos; at = line.find(command, at + 1)) {
      auto open = line.find_first_not_of(' ', at + command.size());
      // Steps over optional arguments: \includegraphics[width=3cm]{a.png} gives "a.png". npos is
      // carried on to the test below, which skips the command when its bracket is never closed.
      if (open != std::string::npos && line[open] == '[') {
        const auto close = line.find(']', open);
        open = close == std::string::npos ? close : line.find_first_not_of(' ', close + 1);
      }
      if (open == std::string::npos || line[open] != '{') continue;
      const auto close = line.find('}', open);
      if (close == std::string::npos) continue;
      const std::string name = line.substr(open + 1, close - open - 1);
      // A linear search rather than a set, which would lose the order of first appearance.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

std::string statement_pdf(const std::string& statement_tex,
                          const std::vector<StatementSample>& samples,
                          const std::map<std::string, std::string>& pictures) {
  process::Run latex{.program = find_on_path("pdflatex"),
                     .args = {"-interaction=nonstopmode", "-halt-on-error", "problem.tex"},
                     .files = {{"statement.tex", statement_tex}},
                     .timeout_seconds = 120};
  // insert leaves existing keys alone, so a picture named statement.tex cannot replace the
  // statement. The assignments with [] further down do replace a picture of the same name.
  latex.files.insert(pictures.begin(), pictures.end());
  std::string document =
      "\\documentclass[11pt]{article}\n"
      "\\usepackage[a4paper,margin=2.5cm]{geometry}\n"
      "\\usepackage{amsmath,amssymb,graphicx}\n"
      "\\pdfinfoomitdate=1 \\pdftrailerid{} \\pdfsuppressptexinfo=-1\n"
      "\\newcommand{\\problemname}[1]{\\begin{center}\\LARGE\\bfseries #1\\end{center}}\n"
      "\\setlength{\\parindent}{0pt}\\setlength{\\parskip}{0.6em}\n"
      "\\begin{document}\n\\input{statement.tex}\n";
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto& s = samples[i];
    // Headings and picture files are numbered by position from 1; the sample's own name appears
    // only in the error message.
    const std::string number = std::to_string(i + 1);
    // A sample is short: kept on one page, its input and output together.
    document += "\\section*{Sample " + number + "}\n\\begin{minipage}{\\textwidth}\n" +
                "\\textbf{Input}\n" + verbatim(s.input) + "\\textbf{Output}\n" +
                verbatim(s.answer) + "\\end{minipage}\n";
    if (s.svg.empty()) continue;
    const auto pdf = process::run({.program = find_on_path("rsvg-convert"),
                                   .args = {"-f", "pdf", "-o", "picture.pdf", "picture.svg"},
                                   .files = {{"picture.svg", s.svg}},
                                   .timeout_seconds = 60});
    const auto made = pdf.files.find("picture.pdf");
    if (!pdf.exited(0) || made == pdf.files.end())
      throw ToolFailure("rsvg-convert failed on the picture of sample " + s.name + ": " + pdf.err);
    latex.files["sample" + number + ".pdf"] = made->second;
    document +=
        "\\begin{center}\\includegraphics[width=0.5\\textwidth,height=0.35\\textheight,"
        "keepaspectratio]{sample" +
        number + ".pdf}\\end{center}\n";
  }
  document += "\\end{document}\n";
  latex.files["problem.tex"] = document;
  const auto r = process::run(latex);
  const auto made = r.files.find("problem.pdf");
  if (!r.exited(0) || made == r.files.end())
    throw ToolFailure("pdflatex failed on the statement: " + latex_error(r.out));
  return made->second;
}
