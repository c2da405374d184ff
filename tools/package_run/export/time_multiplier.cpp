#include "tools/package_run/export/time_multiplier.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::int64_t micro = 1000000;              // the multiplier is counted in millionths
constexpr std::int64_t per_hundredth = 100 * micro;  // S * m in whole seconds is k * m_micro / this

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

double legacy_judge_limit(double slowest_seconds, double multiplier) {
  return std::ceil(slowest_seconds * multiplier);
}

std::string multiplier_text(double multiplier) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", multiplier);
  std::string s = text;
  while (s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

LegacyMultiplier legacy_time_multiplier(double task_limit, std::int64_t slowest_hundredths) {
  // The task file holds a limit in (0, 60] seconds; S = k / 100 seconds with k >= 1.
  const std::int64_t k = std::max<std::int64_t>(1, slowest_hundredths);
  const double limit = std::clamp(task_limit, 0.01, 60.0);
  const auto whole = static_cast<std::int64_t>(std::ceil(limit));  // W, what a judge can give
  const bool whole_limit = static_cast<double>(whole) == limit;
  const std::int64_t spread = legacy_judge_spread;
  std::int64_t m_micro;
  if (spread * (whole - 1) < whole) {
    // W = 1: m = W / (5 S) = 20 W / k; one millionth less when that is exact, so that the top of
    // the spread stays under W whatever the judge's rounding of S * m.
    m_micro = 100 * whole * micro / (spread * k);
    if (spread * k * m_micro == whole * per_hundredth) --m_micro;
  } else {
    // Just over (W - 1) / S: S * m passes W - 1 by at least a hundred-millionth.
    m_micro = (whole - 1) * per_hundredth / k + 1;
  }
  m_micro = std::max<std::int64_t>(1, m_micro);
  LegacyMultiplier result;
  result.multiplier = static_cast<double>(m_micro) / micro;
  const double ours = static_cast<double>(k) / 100;
  const double low = legacy_judge_limit(ours, result.multiplier);
  const double high = legacy_judge_limit(spread * ours, result.multiplier);
  result.holds = whole_limit && low == limit && high == limit;
  if (result.holds) return result;
  if (!whole_limit)
    result.why = "the judge rounds its limit up to a whole second, so it cannot give " +
                 seconds(limit) + " s; it gives " + seconds(low) + " s";
  else
    result.why = "the judge rounds its limit up to a whole second, so one multiplier gives " +
                 seconds(limit) + " s only to judges whose slowest runs lie within a factor " +
                 seconds(limit / (limit - 1)) + " of each other, not " + std::to_string(spread) +
                 "; it gives " + seconds(low) +
                 " s to a judge measuring what we measure and up to " + seconds(high) +
                 " s to one measuring " + std::to_string(spread) + " times that";
  return result;
}
