// The legacy form's time limit. It states none: its judge takes its own slowest accepted run
// times limits.time_multiplier, rounded up to a whole second, as the limit. A judge's machine
// may be slower than the one the export timed on, so the multiplier is chosen for every judge
// whose slowest accepted run lies between ours and five times ours: all of them get the task's
// limit when one multiplier can give it, and otherwise the task's limit from ours up, never
// less. Constant time.
#pragma once

#include <cstdint>
#include <string>

// How far a judge's machine may be slower than ours: its slowest run up to this many times ours.
inline constexpr int legacy_judge_spread = 5;

struct LegacyMultiplier {
  double multiplier = 1;  // a decimal of at most six places, as problem.yaml writes it
  // Every judge measuring from our slowest run to legacy_judge_spread times it gets the task's
  // limit.
  bool holds = false;
  std::string why;  // when it does not hold: why not, and what the judges get instead
};

// The multiplier for a task's limit (seconds) and our slowest accepted run, counted in
// hundredths of a second (at least 1). With a whole-second limit T, every judge of the spread
// gets T exactly when (T - 1) / S < m <= T / (5 S) has a solution, that is when 5 (T - 1) < T:
// T = 1, with m = 1 / (5 S) (just under, so that rounding cannot lift the top of the spread past
// T). Otherwise (a longer limit, or one that is not a whole second) the multiplier is just over
// (W - 1) / S for W the limit rounded up to a whole second: a judge measuring what we measure,
// or up to W / (W - 1) times more, gets W, a slower one more.
LegacyMultiplier legacy_time_multiplier(double task_limit, std::int64_t slowest_hundredths);

// The limit the legacy judge derives: its slowest accepted run times the multiplier, rounded up
// to a whole second.
double legacy_judge_limit(double slowest_seconds, double multiplier);

// The multiplier as problem.yaml writes it: up to six decimals, no trailing zeros ("19.999999",
// "0.2", "100.000001").
std::string multiplier_text(double multiplier);
