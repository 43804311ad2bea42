// The headless display itself: which part of the window its injected input
// lands on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <hilfen/Bereiche.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/Kopflos.h>

namespace {

using namespace pixeltafel;
using tk::Bereich;
using tk::Fokus;

// A press and release gives the focus to the part it lands on (the board
// area, the entry) or clears it (the rest of the toolbar); each case starts
// from a focus it must change.
TEST(KopflosBereiche, EinKlickLandetWoDasEchteFensterIhnHinlegt) {
  tk::Kopflos k;
  k.Starten([](Pixeltafel&) {});
  for (const auto& f : hilfen::Bereichsfaelle()) {
    SCOPED_TRACE(std::string(f.wo) + " (" + std::to_string(f.x) + ", " + std::to_string(f.y) + ")");
    if (f.bereich == Bereich::Eingabe) {
      k.Tippen(200, 250);
    } else {
      k.KlickInsFeld();
    }
    k.Abwarten();
    k.Tippen(f.x, f.y);
    k.Abwarten();
    const Fokus erwartet = f.bereich == Bereich::Flaeche   ? Fokus::Flaeche
                           : f.bereich == Bereich::Eingabe ? Fokus::Eingabe
                                                           : Fokus::Nichts;
    EXPECT_EQ(k.Fensterobjekt().AktuellerFokus(), erwartet);
  }
  k.Beenden();
}

}  // namespace
