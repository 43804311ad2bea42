// The window model: its life and its content. What it does with input is in
// Eingabelenkung.cpp, its UI event thread in Ereignisschlange.cpp, the
// display's wait before a frame in VorDemFrame.cpp (FensterInnen.h says
// which file holds what).
#include <pixeltafel/tk/Fenster.h>

#include <cassert>
#include <mutex>
#include <utility>

#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/FensterInnen.h>
#include <pixeltafel/tk/Knopf.h>
#include <pixeltafel/tk/Raster.h>

namespace pixeltafel::tk {

Fenster::Fenster(std::string titel, std::shared_ptr<Anzeige> anzeige)
    : titel_(std::move(titel)), innen_(std::make_unique<Innen>()) {
  innen_->anzeige = anzeige;
}

Fenster::~Fenster() { innen_->Anhalten(); }

void Fenster::SetzeInhalt(Inhalt inhalt) {
  inhalt_ = std::move(inhalt);
  const auto wecker = innen_->Wecker();
  for (const auto& knopf : {inhalt_.uhr, inhalt_.status, inhalt_.zoomLabel}) {
    if (knopf) knopf->SetzeWecker(wecker);
  }
  if (inhalt_.zoomfeld) inhalt_.zoomfeld->SetzeWecker(wecker);
  if (inhalt_.raster) inhalt_.raster->SetzeWecker(wecker);
}

void Fenster::InhaltGroesse(int breite, int hoehe) {
  innen_->breite = breite < 0 ? 0 : breite;
  innen_->hoehe = hoehe < 0 ? 0 : hoehe;
  innen_->Wecker()();
}

int Fenster::Breite() const { return innen_->breite; }
int Fenster::Hoehe() const { return innen_->hoehe; }

void Fenster::Refresh() {
  // The raster's mark wakes the display once per batch; the toolbar's
  // pieces wake it themselves when they change.
  if (inhalt_.raster) {
    inhalt_.raster->Refresh();
  } else {
    innen_->Wecker()();
  }
}

void Fenster::ZeigenUndLaufen() {
  assert(!innen_->gelaufen && "a window runs its loop only once");
  innen_->gelaufen = true;
  // Held for the loop's duration; afterwards the window refers to its
  // display only weakly, so that neither keeps the other alive.
  const auto anzeige = innen_->anzeige.lock();
  innen_->Starten();
  if (anzeige && !innen_->geschlossen) anzeige->Laufen(*this);
  innen_->geschlossen = true;
  {
    std::lock_guard<std::mutex> sperre(innen_->schlange->m);
    innen_->schlange->schliesst = true;
  }
  if (innen_->beimSchliessen) innen_->beimSchliessen();
  innen_->Anhalten();
}

void Fenster::Schliessen() {
  innen_->geschlossen = true;
  if (auto a = innen_->anzeige.lock()) a->Schliessen();
}

void Fenster::BeimSchliessen(std::function<void()> f) {
  assert(!innen_->gelaufen && "install the close hook before the loop runs");
  innen_->beimSchliessen = std::move(f);
}

bool Fenster::Geschlossen() const { return innen_->geschlossen; }

}  // namespace pixeltafel::tk
