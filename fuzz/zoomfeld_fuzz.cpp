// Types every text into the zoom field of one headless board, as the user
// would type or paste it, and checks the zoom and the entry against a rule
// written here on its own (strtod and printf, not the board's parser):
//
// - accepted: the whole text is a plain decimal number (sign, digits, point,
//   exponent; no blanks, "inf", "nan" or hex) from 0.1 up to below 30, or
//   exactly "plus" / "minus" (the zoom one 0.1 step up or down, in float).
//   The entry then shows the value with one decimal, and the zoom becomes
//   that one-decimal value, unless it is no longer below 30 (29.96 shows as
//   "30.0"): then the value itself stays.
// - rejected: the zoom stays, and the entry shows it with one decimal.
//
// The board lives for the whole run, so the zoom each input starts from is
// what the inputs before it left.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Kopflos.h>

#include "Kopflose_tafel.h"

namespace {

using namespace pixeltafel;

[[noreturn]] void Befund(const std::string& text, const std::string& was) {
  std::fprintf(stderr, "zoom field: typed \"%s\": %s\n", text.c_str(), was.c_str());
  std::abort();
}

// The value of `text` if it is a plain decimal number, as strtod reads it.
bool Dezimalzahl(const std::string& text, double& wert) {
  if (text.empty()) return false;
  // strtod also reads blanks, "inf", "nan" and hex; none of them is made of
  // these characters alone.
  if (text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  const std::string kopie = text;  // strtod needs the terminating NUL
  char* ende = nullptr;
  wert = std::strtod(kopie.c_str(), &ende);
  return ende == kopie.c_str() + kopie.size();
}

std::string EineStelle(float z) {
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.1f", static_cast<double>(z));
  return puffer;
}

bool ImBereich(double w) { return w >= 0.1 && w < 30; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string text(reinterpret_cast<const char*>(daten), groesse);
  Pixeltafel& pt = KopfloseTafel().Tafel();
  const auto feld = KopfloseTafel().Fensterobjekt().HoleInhalt().zoomfeld;
  const float vorher = pt.Zoom();

  double wert = 0;
  bool angenommen = false;
  if (text == "plus" || text == "minus") {
    wert = static_cast<float>(text == "plus" ? vorher + 0.1f : vorher - 0.1f);
    angenommen = ImBereich(wert);
  } else {
    angenommen = Dezimalzahl(text, wert) && ImBereich(wert);
  }
  float zoom = vorher;
  std::string anzeige = EineStelle(vorher);
  if (angenommen) {
    anzeige = EineStelle(static_cast<float>(wert));
    const double gerundet = std::strtod(anzeige.c_str(), nullptr);
    zoom = ImBereich(gerundet) ? static_cast<float>(gerundet) : static_cast<float>(wert);
  }

  // What the window does with an edit: the entry holds the text, then the
  // handler runs with it.
  feld->Eingetippt(text);
  pt.ZoomAendern(text);

  if (pt.Zoom() != zoom) {
    Befund(text, "zoom " + std::to_string(pt.Zoom()) + " from " + std::to_string(vorher) + ", expected " +
                     std::to_string(zoom));
  }
  if (pt.Mal->Zoom() != pt.Zoom()) Befund(text, "the surface's zoom differs from the board's");
  if (feld->Text() != anzeige)
    Befund(text, "the entry shows \"" + feld->Text() + "\", expected \"" + anzeige + "\"");
  return 0;
}
