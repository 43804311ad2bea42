// Integer and time arithmetic that saturates at the int64 limits instead of
// overflowing. A program hands the board any int64 (a coordinate, a pause of
// INT64_MAX ms), and a virtual clock can be moved to the end of time; every
// sum, every conversion into nanoseconds and every deadline computed from
// such values goes through here, so none of them is undefined.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <ratio>
#include <type_traits>

namespace pixeltafel {

/// a + b, saturating at the int64 limits. Tested against the limit before
/// the addition, so the addition itself never overflows.
constexpr int64_t SaettigendeSumme(int64_t a, int64_t b) noexcept {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

/// a - b, saturating at the int64 limits.
constexpr int64_t SaettigendeDifferenz(int64_t a, int64_t b) noexcept {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  if (b < 0 && a > kMax + b) return kMax;
  if (b > 0 && a < kMin + b) return kMin;
  return a - b;
}

/// `d` in nanoseconds, saturating: hours::max() or INT64_MAX milliseconds
/// become nanoseconds::max() (about 292 years) instead of wrapping.
template <typename Rep, typename Period>
constexpr std::chrono::nanoseconds InNanosekunden(std::chrono::duration<Rep, Period> d) noexcept {
  static_assert(std::is_integral_v<Rep>, "whole units only");
  using std::chrono::nanoseconds;
  if constexpr (std::ratio_greater_v<Period, std::nano>) {
    using D = std::chrono::duration<Rep, Period>;
    // The largest and smallest `d` that still fit, in d's own unit (a
    // conversion to a coarser unit only divides).
    if (d > std::chrono::duration_cast<D>(nanoseconds::max())) return nanoseconds::max();
    if (d < std::chrono::duration_cast<D>(nanoseconds::min())) return nanoseconds::min();
  }
  return std::chrono::duration_cast<nanoseconds>(d);
}

/// The time point `dauer` after `zeitpunkt` (both on one clock, as
/// nanoseconds since its origin), saturating: the one way a deadline is
/// computed. A deadline that saturates lies at the end of time.
template <typename Rep, typename Period>
constexpr std::chrono::nanoseconds Spaeter(std::chrono::nanoseconds zeitpunkt,
                                           std::chrono::duration<Rep, Period> dauer) noexcept {
  return std::chrono::nanoseconds{SaettigendeSumme(zeitpunkt.count(), InNanosekunden(dauer).count())};
}

/// The same for a time point of a standard clock (steady_clock::now()).
template <typename Uhr, typename Rep, typename Period>
constexpr std::chrono::time_point<Uhr, std::chrono::nanoseconds> Spaeter(
    std::chrono::time_point<Uhr, std::chrono::nanoseconds> zeitpunkt,
    std::chrono::duration<Rep, Period> dauer) noexcept {
  return std::chrono::time_point<Uhr, std::chrono::nanoseconds>{Spaeter(zeitpunkt.time_since_epoch(), dauer)};
}

/// The time from `von` to `bis`, saturating.
constexpr std::chrono::nanoseconds Abstand(std::chrono::nanoseconds von,
                                           std::chrono::nanoseconds bis) noexcept {
  return std::chrono::nanoseconds{SaettigendeDifferenz(bis.count(), von.count())};
}

}  // namespace pixeltafel
