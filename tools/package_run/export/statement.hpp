// The statement of an exported problem compiled to PDF by pdflatex: a small preamble that
// defines \problemname, the statement's own text, its limits, then each sample's input and
// answer as the contestant sees them, with the sample's picture (an SVG turned into PDF by
// rsvg-convert). Runs in scratch folders; the PDF holds no time or random id, so the same
// sources give the same bytes.
#pragma once

#include <map>
#include <string>
#include <vector>

struct StatementSample {
  std::string name;  // "01"
  std::string input, answer;
  std::string svg;  // the sample's picture; empty: none
};

// The statement's closing section on the limits, in LaTeX.
std::string limits_section(double time_limit, int memory);

// The files the statement includes with \includegraphics{NAME}, in order, each once; comments
// (from an unescaped % to the line's end) are left out.
std::vector<std::string> included_files(const std::string& statement_tex);

// Throws ToolFailure with pdflatex's first error when the statement does not compile.
// pictures: the files the statement includes, by name.
std::string statement_pdf(const std::string& statement_tex,
                          const std::vector<StatementSample>& samples,
                          const std::map<std::string, std::string>& pictures = {});
