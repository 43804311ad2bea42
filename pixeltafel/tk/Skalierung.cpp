#include <pixeltafel/tk/Skalierung.h>

#include <array>
#include <charconv>
#include <cmath>
#include <mutex>
#include <system_error>

#include "../intern/Dauerhaft.h"

namespace pixeltafel::tk {

namespace {

// Set once by the board before its window opens, read by the display; a lock
// keeps a late second board from tearing the value.
struct Stand {
  std::mutex sperre;
  std::optional<float> gesetzt;
};

}  // namespace

std::optional<float> SkalierungAusHoehen(float screenY, float realY) {
  if (!(screenY > 0) || !(realY > 0)) return std::nullopt;
  const float ry = screenY / realY;
  if (!std::isfinite(ry)) return std::nullopt;
  return ry;
}

std::string SkalierungsText(float faktor) {
  // "%f" without the C library's locale: the decimal point is always a point.
  std::array<char, 64> puffer{};
  const auto [ende, fehler] =
      std::to_chars(puffer.data(), puffer.data() + puffer.size(), faktor, std::chars_format::fixed, 6);
  if (fehler != std::errc()) return "1.000000";
  return std::string(puffer.data(), ende);
}

void SetzeGlobaleSkalierung(const std::string& text) {
  float wert = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  const bool gueltig =
      fehler == std::errc() && ende == text.data() + text.size() && std::isfinite(wert) && wert > 0;
  auto& s = intern::Dauerhaft<Stand>();
  std::lock_guard<std::mutex> l(s.sperre);
  s.gesetzt = gueltig ? std::optional<float>(wert) : std::nullopt;
}

std::optional<float> GlobaleSkalierung() {
  auto& s = intern::Dauerhaft<Stand>();
  std::lock_guard<std::mutex> l(s.sperre);
  return s.gesetzt;
}

float Fensterskala(float global, float inhaltsskala) {
  const float gerundet = std::round(global * inhaltsskala * 10.0f) / 10.0f;
  if (!std::isfinite(gerundet) || gerundet < 0.1f) return 1.0f;
  return gerundet;
}

}  // namespace pixeltafel::tk
