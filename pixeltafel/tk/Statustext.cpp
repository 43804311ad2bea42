#include <pixeltafel/tk/Statustext.h>

#include <pixeltafel/Utf8.h>

namespace pixeltafel::tk {

std::string_view ZeichengenauKuerzen(std::string_view text, size_t grenze) {
  if (text.size() <= grenze) return text;
  // The character that the cut would split starts at most three bytes before
  // it (a four-byte character cut after its first byte).
  for (size_t zurueck = 1; zurueck <= 3 && zurueck <= grenze; ++zurueck) {
    const size_t anfang = grenze - zurueck;
    if (Utf8Laenge(text, anfang) > zurueck) return text.substr(0, anfang);
  }
  return text.substr(0, grenze);
}

std::string Uhrtext(int64_t sekunden) {
  const std::string text = "000" + std::to_string(sekunden);
  return text.substr(text.size() - 4);
}

}  // namespace pixeltafel::tk
