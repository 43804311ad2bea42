// The skeleton of a new display (VorlageAnzeige.h). Each step's body is what
// a display that shows nothing needs; the comments say what a real one puts
// there. tk/glfw/ is the full example.
#include <pixeltafel/tk/vorlage/VorlageAnzeige.h>

#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Raster.h>
#include <pixeltafel/tk/Skalierung.h>
#include <pixeltafel/tk/Symbol.h>

namespace pixeltafel::tk {

void VorlageAnzeige::Laufen(Fenster& fenster) {
  {
    std::lock_guard<std::mutex> l(sperre_);
    if (schliessen_) return;  // closed before it was ever shown
  }
  if (!Oeffnen(fenster)) return;
  SymbolSetzen();
  while (Warten()) {
    EingabeEinspeisen(fenster);
    // The listeners of the input just fed paint into this frame, not the
    // next one (docs/architecture.md, "From input to the frame that answers
    // it"); no lock of the display's is held while they run.
    fenster.AbwartenVorDemFrame(std::chrono::milliseconds(16));
    BildZeigen(fenster);
    LeisteZeichnen(fenster);
  }
  Freigeben();
}

void VorlageAnzeige::Wecken() {
  // A real display also interrupts its platform's wait here (an empty event).
  std::lock_guard<std::mutex> l(sperre_);
  geweckt_ = true;
  wach_.notify_one();
}

void VorlageAnzeige::Schliessen() {
  std::lock_guard<std::mutex> l(sperre_);
  schliessen_ = true;
  wach_.notify_one();
}

bool VorlageAnzeige::Oeffnen(Fenster& fenster) {
  // A real display: create a window of fenster.Breite() x fenster.Hoehe()
  // units at Skala() pixels each, titled fenster.Titel(), and what draws.
  (void)fenster;
  (void)Skala();
  return true;
}

float VorlageAnzeige::Skala() {
  // A real display asks its platform for the window's content scale.
  return Fensterskala(GlobaleSkalierung().value_or(1.0F), 1.0F);
}

void VorlageAnzeige::EingabeEinspeisen(Fenster& fenster) {
  // A real display translates each event it collected, e.g.
  //   fenster.MausGedrueckt(Maustaste::Primaer, x, y, aufteilung_.BereichBei(x, y));
  (void)fenster;
}

bool VorlageAnzeige::Warten() {
  // A real display sleeps in its platform's wait, bounded by the next frame's
  // time, and is woken by input as well as by Wecken.
  std::unique_lock<std::mutex> l(sperre_);
  wach_.wait(l, [this] { return geweckt_ || schliessen_; });
  geweckt_ = false;
  return !schliessen_;
}

void VorlageAnzeige::BildZeigen(Fenster& fenster) {
  const auto& raster = fenster.HoleInhalt().raster;
  if (!raster) return;
  // The band of rows that changed is what a real display uploads.
  (void)raster->Erzeugen(aufteilung_.flaecheBreite, aufteilung_.flaecheHoehe, bild_);
}

void VorlageAnzeige::LeisteZeichnen(Fenster& fenster) {
  // A real display draws fenster.HoleInhalt().uhr, .status, .zoomLabel and
  // .zoomfeld here.
  (void)fenster;
}

void VorlageAnzeige::SymbolSetzen() {
  // A real display hands the pixels of *Programmsymbol() to its window.
  (void)Programmsymbol();
}

void VorlageAnzeige::Freigeben() {}

}  // namespace pixeltafel::tk
