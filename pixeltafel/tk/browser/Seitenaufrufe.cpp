// What the page's own scripts (beruehrung.js, tasten.js, seite.js) call in the
// browser display, on the browser's main thread: touch and pen, a pinch, an
// on-screen key, an edit in the input over the zoom entry, the scale chosen for the viewport, the rest
// of the page's start done; and the count of board images made,
// which the browser tests read. Each reaches the display
// that is open, and does nothing when none is.
#include <algorithm>
#include <cmath>

#include <emscripten.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Tasten.h>
#include <pixeltafel/tk/browser/BrowserInnen.h>

namespace pixeltafel::tk {

namespace {

// Device pixels per toolkit unit that the page may ask for.
constexpr int kGroessterMassstab = 8;

}  // namespace

BrowserAnzeige::Innen* BrowserAnzeige::Innen::offen = nullptr;

namespace {

using Innen = BrowserAnzeige::Innen;
Innen*& offen = Innen::offen;

}  // namespace

extern "C" {

// The primary finger or pen (art: 0 press, 1 move, 2 release, 3 cancel) at
// (x, y) in canvas pixels. Returns the area it is over (Bereich as a number).
EMSCRIPTEN_KEEPALIVE int pixeltafel_beruehrt(int art, double x, double y) {
  if (offen == nullptr || art < 0 || art > 3 || !std::isfinite(x) || !std::isfinite(y)) return -1;
  offen->Weiter();
  offen->seite->Beruehrt(static_cast<glfw::Beruehrung>(art), x, y);
  return static_cast<int>(offen->seite->BereichBei(x, y));
}

// One step of a pinch over (x, y), canvas pixels: richtung > 0 when the
// fingers spread, which enlarges the board as the wheel turned towards the
// user does.
EMSCRIPTEN_KEEPALIVE void pixeltafel_gekniffen(int richtung, double x, double y) {
  if (offen == nullptr || richtung == 0 || !std::isfinite(x) || !std::isfinite(y)) return;
  offen->Weiter();
  offen->Rad(0.0f, richtung > 0 ? -kEinheitenProRaste : kEinheitenProRaste, offen->seite->BereichBei(x, y));
}

// An on-screen key (art: 0 press, 1 auto-repeat, 2 release; 3 nothing), by
// the name the key listeners hear: the same raw input as a keyboard's key.
// Returns whether the name is a key's (a page may name keys no listener
// hears).
EMSCRIPTEN_KEEPALIVE int pixeltafel_bildschirmtaste(const char* name, int art) {
  if (name == nullptr || art < 0 || art > 3) return 0;
  const auto taste = TasteNamens(name);
  if (!taste) return 0;
  if (art == 3 || offen == nullptr) return 1;
  // Its own id, apart from the keyboard's (GLFW's key codes are positive):
  // the same key held on both is two keys held.
  const int zeichen = taste->second.empty() ? 0 : static_cast<unsigned char>(taste->second[0]);
  const int kennung = -1 - (static_cast<int>(taste->first) << 8 | zeichen);
  constexpr Tastenaktion kAktionen[] = {Tastenaktion::Druck, Tastenaktion::Wiederholung, Tastenaktion::Los};
  offen->fenster->TasteGemeldet(taste->first, kAktionen[art], 0, taste->second, kennung);
  offen->seite->EingabeGemeldet();
  offen->Weiter();
  return 1;
}

// The text of the page's input over the zoom entry after an edit there.
EMSCRIPTEN_KEEPALIVE void pixeltafel_feld_getippt(const char* text) {
  if (offen == nullptr || text == nullptr) return;
  if (offen->fenster->AktuellerFokus() == Fokus::Eingabe) {
    offen->feldText = text;
    offen->fenster->Eingetippt(text);
  } else {
    // Not the entry's text: the input gets the entry's back.
    offen->feldBekannt = false;
  }
  offen->seite->EingabeGemeldet();
  offen->Weiter();
}

// The rest of the page's start is done: the workers for the threads a page
// starts later have loaded, the service worker keeps the page's files
// (pixeltafel_seite_starten, seite.js).
EMSCRIPTEN_KEEPALIVE void pixeltafel_seite_gestartet() {
  if (offen != nullptr) offen->SeiteGestartet();
}

// The board images the image thread has made so far (or looked for and
// found unchanged): the work a hidden page must not do.
EMSCRIPTEN_KEEPALIVE uint32_t pixeltafel_bilder_gemacht() {
  return offen == nullptr ? 0 : offen->gemacht.load();
}

// The page's device pixels per toolkit unit (a whole number; see
// beruehrung.js).
EMSCRIPTEN_KEEPALIVE void pixeltafel_massstab(int massstab) {
  if (offen == nullptr) return;
  massstab = std::clamp(massstab, 1, kGroessterMassstab);
  const glfw::Einheiten groesse = glfw::Inhaltsgroesse(*offen->fenster);
  glfwSetWindowSize(offen->win, groesse.breite * massstab, groesse.hoehe * massstab);
  offen->seite->Skalieren(static_cast<float>(massstab));
  offen->Weiter();
}

}  // extern "C"

}  // namespace pixeltafel::tk
