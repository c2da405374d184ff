// The judging library every checker, validator and generator of the package builds on, one
// component per header:
//   verdict.hpp    the one verdict type, its names and the checkers' exit codes
//   judgement.hpp  a verdict with its reason, returned by value, and how a checker reports it
//   text.hpp       whole files, lines, tokens, strict decimals, text shown inside a reason
//   reader.hpp     strict reading by position (a blank, a line end, the end) and by token
//   compare.hpp    the fixed-answer checkers: compare the lines, compare the tokens
//   checker.hpp    a checker's main routine: its three files read with the right blame
//   validator.hpp  how a validator ends: valid, invalid with a reason, or called wrongly
// Generators add arguments.hpp and random.hpp. All of it is C++17 and the standard library.
#pragma once

#include "judging/checker.hpp"
#include "judging/compare.hpp"
#include "judging/judgement.hpp"
#include "judging/reader.hpp"
#include "judging/text.hpp"
#include "judging/validator.hpp"
#include "judging/verdict.hpp"
