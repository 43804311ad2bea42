#include <pixeltafel/Geo.h>

#include <limits>

namespace pixeltafel::geo {

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
}  // namespace

// Portable overflow checks (no compiler builtins): test against the limit
// before adding, so the addition itself can never overflow.
int64_t Summe(int64_t a, int64_t b) noexcept {
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

int64_t Differenz(int64_t a, int64_t b) noexcept {
  if (b < 0 && a > kMax + b) return kMax;
  if (b > 0 && a < kMin + b) return kMin;
  return a - b;
}

std::string Textform(std::string_view praefix, std::initializer_list<int64_t> zahlen) {
  std::string text(praefix);
  const char* trenner = "";
  for (int64_t z : zahlen) {
    text += trenner;
    text += std::to_string(z);
    trenner = " ";
  }
  return text;
}

}  // namespace pixeltafel::geo
