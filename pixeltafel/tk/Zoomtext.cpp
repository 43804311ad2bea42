#include <pixeltafel/tk/Zoomtext.h>

#include <charconv>
#include <system_error>

namespace pixeltafel::tk {

namespace {

// Whether `s` is, as a whole, a decimal number (see ZoomAusText).
bool IstDezimalzahl(std::string_view s) {
  size_t i = 0;
  const auto ziffern = [&] {
    const size_t anfang = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - anfang;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t mantisse = ziffern();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantisse += ziffern();
  }
  if (mantisse == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (ziffern() == 0) return false;
  }
  return i == s.size();
}

// The whole of `s` as a double; nothing for a text that is no decimal number
// or a value beyond the double range.
std::optional<double> ZahlLesen(std::string_view s) {
  if (!IstDezimalzahl(s)) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no plus sign
  double wert = 0;
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
  if (fehler != std::errc() || ende != s.data() + s.size()) return std::nullopt;
  return wert;
}

}  // namespace

std::optional<float> ZoomAusText(std::string_view text, float jetzt) {
  std::optional<double> wert;
  if (text == "plus") {
    wert = static_cast<float>(jetzt + kZoomSchritt);
  } else if (text == "minus") {
    wert = static_cast<float>(jetzt - kZoomSchritt);
  } else {
    wert = ZahlLesen(text);
  }
  // The bounds are checked on the value as typed, before it becomes a float.
  if (!wert || !(*wert >= kZoomMin && *wert < kZoomMax)) return std::nullopt;
  return static_cast<float>(*wert);
}

std::string ZoomText(float zoom) {
  char puffer[64];
  const auto [ende, fehler] =
      std::to_chars(puffer, puffer + sizeof puffer, static_cast<double>(zoom), std::chars_format::fixed, 1);
  if (fehler != std::errc()) return "0.0";  // cannot happen: 64 places hold any float
  return std::string(puffer, ende);
}

}  // namespace pixeltafel::tk
