// The judging library every checker, validator and generator of the package builds on, one
// component per header:
//   verdict.hpp    the one verdict type, its names and the checkers' exit codes
//   judgement.hpp  a verdict with its reason, returned by value, and how a checker reports it
//   text.hpp       whole files, text shown inside a reason, the one strict UTF-8 rule and the
//                  one decimal parser
//   reader.hpp     the one strict reader: by position and by token, of a text or a file read as
//                  a stream, with a role (input, answer, output) that decides the blame, and
//                  the named bounds it checked
//   compare.hpp    how an output is compared with the answer: the judges' default, or lines
//                  and bytes exactly where a problem declares it
//   checker.hpp    the two mains of a checker core: the package's (exit 0..3) and the judge's
//                  (exit 42/43 and the feedback folder)
//   validator.hpp  the mains of a test's validators: the package's (strict or --lax, with
//                  --limits) and the judge's (exit 42/43); either holds a test to its end
//   task_options.hpp  a task's own options of its validator and checker (pawns' --layout),
//                  read by those mains
// Generators add arguments.hpp and random.hpp. All of it is C++17 and the standard library.
#pragma once

#include "judging/checker.hpp"
#include "judging/compare.hpp"
#include "judging/judgement.hpp"
#include "judging/reader.hpp"
#include "judging/task_options.hpp"
#include "judging/text.hpp"
#include "judging/validator.hpp"
#include "judging/verdict.hpp"
