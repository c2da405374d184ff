// The one checker of the pawns task, behind both of its mains (the package's pawns_check and the
// exported problems' output validators): reads the output with the one answer reader, replays
// its moves under the rules of play and accepts any legal sequence that clears the board when
// the reference says the board can be cleared. Only the reference's verdict word is read. A
// fault of form throws judge::ReadFault with the role of the text it is in. Linear in the
// output plus n * m. C++17.
#pragma once

#include "judging/checker.hpp"
#include "judging/judgement.hpp"
#include "judging/reader.hpp"
#include "tasks/pawns/board_input.hpp"
#include "tasks/pawns/check/pawns_answer.hpp"
#include "tasks/pawns/format.hpp"

namespace pawns {

inline judge::Judgement check(const BoardInput& test, judge::Reader& answer,
                              judge::Reader& output) {
  const bool clearable = read_verdict(answer);
  const Answer got = read_answer(output, test);
  judge::Judgement judgement = judge_answer(got);
  if (judgement.verdict != judge::accepted) return judgement;
  if (!got.positive && clearable)
    return {judge::wrong_answer, "the board can be cleared, the answer says it cannot"};
  if (got.positive && !clearable)
    return {judge::checker_failure,
            "the moves clear the board, but the reference says it cannot be cleared"};
  return judgement;
}

// The core both mains run: the test read in its layout (as the solvers read it, so that every
// test of the package can be judged), then the output judged.
inline judge::Judgement check(judge::Streams& streams, Layout layout) {
  const BoardInput test = read_test(streams.input, layout, Reading::lax);
  return check(test, streams.answer, streams.output);
}

}  // namespace pawns
