// mutant_points --root ROOT --build BUILD TARGET: the mutation points of a program of the
// package, as lines of tab-separated fields on standard output:
//
//   compile  the compiler and its arguments (without -o, -c and the source)
//   source   the main source file
//   file     a mutable file, relative to ROOT
//   mutant   id, file, line, column, kind, old, new, then the site: its first and last offset,
//            its holes as BEGIN-END pairs joined by commas, its changed and original forms, and
//            "constant" when the compiler may evaluate the site
//
// Tabs, line feeds, carriage returns, backslashes and the hole mark (byte 1) inside a field are
// written as \t, \n, \r, \\ and \1.
// Exit 0; 1 and one line on standard error when the program cannot be found or parsed; 2 on a
// usage error.
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/mutant_points/mutant_points.hpp"

namespace {

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\1')
      out += "\\1";
    else
      out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root, build, target;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--root" || arg == "--build") && i + 1 < argc)
      (arg == "--root" ? root : build) = argv[++i];
    else if (target.empty() && !arg.starts_with("-"))
      target = arg;
    else
      target.clear(), root.clear();
  }
  if (root.empty() || build.empty() || target.empty()) {
    std::cerr << "usage: mutant_points --root ROOT --build BUILD TARGET\n";
    return 2;
  }
  try {
    const auto program = mutation::find_mutants(root, build, target);
    std::cout << "compile";
    for (const auto& word : program.compile) std::cout << '\t' << escaped(word);
    std::cout << "\nsource\t" << escaped(program.source) << '\n';
    for (const auto& file : program.files) std::cout << "file\t" << escaped(file) << '\n';
    for (const auto& m : program.mutants) {
      std::string holes;
      for (const auto& [b, e] : m.holes)
        holes += (holes.empty() ? "" : ",") + std::to_string(b) + "-" + std::to_string(e);
      std::cout << "mutant\t" << escaped(m.id()) << '\t' << escaped(m.file) << '\t' << m.line
                << '\t' << m.column << '\t' << m.kind << '\t' << escaped(m.old_text) << '\t'
                << escaped(m.new_text) << '\t' << m.site_begin << '\t' << m.site_end << '\t'
                << holes << '\t' << escaped(m.form) << '\t' << escaped(m.original) << '\t'
                << (m.constant ? "constant" : "") << '\n';
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "mutant_points: " << e.what() << "\n";
    return 1;
  }
}
