// The mutation points of a C++ program: where one token or one statement of its own sources can
// be changed so that the program still makes sense but computes something else. Found on the
// parsed program (libclang) and checked against the tokens of the file, so comments, string
// literals and preprocessor lines are never touched.
//
// The kinds of change:
//   relational   <  <=  >  >=  moved across the boundary and negated; == and != swapped
//   arithmetic   +  -  *  /  %  <<  >>  &  |  ^ and their compound assignments swapped
//   logical      && and || swapped
//   unary        ! - ~ removed; ++ and -- swapped
//   constant     true and false swapped; integers: 0 to 1, 1 to 0 and 2, n to n+1 and n-1
//   return       a returned boolean inverted
//   statement    one statement of a block removed
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/mutant_points/mutant_list.hpp"

namespace mutation {

// The program built as the compile database of BUILD has it, whose object file lies in
// "<target>.dir": its main source and the task headers it includes (files under ROOT, except
// those under common/ and judging/). Throws std::runtime_error with one line on failure.
Program find_mutants(const std::filesystem::path& root, const std::filesystem::path& build,
                     const std::string& target);

// The mutants of one file parsed alone with ARGS (a test's fixture): every file under ROOT
// that it includes is mutable.
Program find_mutants_in_file(const std::filesystem::path& root, const std::filesystem::path& file,
                             const std::vector<std::string>& args);

}  // namespace mutation
