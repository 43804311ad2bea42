// The drawing surface: the shape registry (plain and registered shapes, the
// drawing switch, rebuilds and wipes) and the dispatch of taps, drags, wheel
// steps and keys to listeners. The picture itself, the matrix and the
// raster's image of it, is kept by intern/Bildaufbau.
#include <pixeltafel/Malflaeche.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

#include <pixeltafel/Ausdehnung.h>
#include <pixeltafel/Kreis.h>
#include <pixeltafel/Linie.h>
#include <pixeltafel/Punkt.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/Text.h>

#include "intern/Bildaufbau.h"

namespace pixeltafel {

namespace {

// One public operation: holds the board lock for its duration and asks for
// the repaint, if any, only after the lock is released, so the raster's
// wake-up never runs under the board lock.
struct Schritt {
  std::unique_lock<std::mutex> sperre;
  std::shared_ptr<Bildanzeige> neuMalen;

  explicit Schritt(std::mutex& m) : sperre(m) {}
  Schritt(const Schritt&) = delete;
  Schritt& operator=(const Schritt&) = delete;
  ~Schritt() {
    if (sperre.owns_lock()) sperre.unlock();
    if (neuMalen) neuMalen->Refresh();
  }
};

// A stored shape or record with its shape's area interface (none for a
// program's own Geo), looked up once when it is stored: a dynamic_cast for
// every shape of every rebuild would add a large part of its cost.
template <typename T>
struct Eintrag {
  std::shared_ptr<T> inhalt;
  const Ausdehnung* ausdehnung;
};

const Ausdehnung* ausdehnungVon(const Geo& g) { return dynamic_cast<const Ausdehnung*>(&g); }

// A shape the surface makes itself, with its area interface: its type is
// known here, so no cast is needed.
template <typename Form>
Eintrag<Geo> neu(std::shared_ptr<Form> form) {
  const Ausdehnung* ausdehnung = form.get();
  return {std::move(form), ausdehnung};
}

template <typename T>
std::vector<std::shared_ptr<T>> inhalte(const std::vector<Eintrag<T>>& liste) {
  std::vector<std::shared_ptr<T>> ergebnis;
  ergebnis.reserve(liste.size());
  for (const auto& e : liste) ergebnis.push_back(e.inhalt);
  return ergebnis;
}

}  // namespace

// All board state. Every member is guarded by Malflaeche::sperre_.
struct Malflaeche::Zustand {
  std::shared_ptr<Bildanzeige> raster;
  std::shared_ptr<Zoomeingabe> zoomfeld;
  // The current matrix and the raster's image of it.
  Bildaufbau bild;
  std::vector<Eintrag<Geo>> objekte;
  std::vector<std::shared_ptr<TastaturInterface>> tasten;
  std::vector<Eintrag<Verschiebbar>> klickbar;
  std::shared_ptr<Verschiebbar> selektiert;
  bool dragging = false;
  int64_t dragX = 0;
  int64_t dragY = 0;
  std::optional<PunktEreignis> dragEv;
  // The board's zoom, of which there is no other copy: written under the
  // lock, and atomic so that Zoom() reads it without waiting for a rebuild.
  std::atomic<float> zoom{1.0f};
  bool zeichnen = true;

  void alleZeichnen() {
    for (const auto& o : objekte) bild.Zeichne(*o.inhalt, o.ausdehnung);
    for (const auto& v : klickbar) bild.Zeichne(*v.inhalt->Objekt, v.ausdehnung);
  }

  // Full rebuild: background, every shape, then a repaint.
  void neuZeichen(Schritt& s) {
    bild.AufBasis();
    alleZeichnen();
    s.neuMalen = raster;
  }

  void neuZeichenWennAn(Schritt& s) {
    if (zeichnen) neuZeichen(s);
  }
};

Malflaeche::Malflaeche() : zustand_(std::make_unique<Zustand>()) {}

Malflaeche::~Malflaeche() = default;

std::shared_ptr<Malflaeche> NewMalflaeche() { return std::make_shared<Malflaeche>(); }

// --- Set-up ------------------------------------------------------------------

void Malflaeche::SetzeRaster(std::shared_ptr<Bildanzeige> ras) {
  std::lock_guard<std::mutex> l(sperre_);
  zustand_->raster = std::move(ras);
}

void Malflaeche::SetzeZoomfeld(std::shared_ptr<Zoomeingabe> wis) {
  std::lock_guard<std::mutex> l(sperre_);
  zustand_->zoomfeld = std::move(wis);
}

void Malflaeche::WillTasteninfo(std::shared_ptr<TastaturInterface> o) {
  if (!o) return;  // a listener that is none could never be called
  std::lock_guard<std::mutex> l(sperre_);
  zustand_->tasten.push_back(std::move(o));
}

// --- Plain shapes ----------------------------------------------------------------

void Malflaeche::Hinzu(std::shared_ptr<Geo> o) {
  if (!o) return;
  const Ausdehnung* ausdehnung = ausdehnungVon(*o);
  hinzu(std::move(o), ausdehnung);
}

void Malflaeche::hinzu(std::shared_ptr<Geo> o, const Ausdehnung* ausdehnung) {
  const Geo& g = *o;
  Schritt s(sperre_);
  zustand_->objekte.push_back({std::move(o), ausdehnung});
  if (zustand_->zeichnen) {
    // Not a rebuild: the new shape is drawn over what the matrix shows.
    zustand_->bild.Zeichne(g, ausdehnung);
    s.neuMalen = zustand_->raster;
  }
}

void Malflaeche::NeuesRechteck(int64_t x, int64_t y, int64_t b, int64_t h) {
  auto [form, ausdehnung] = neu(NewRechteck(x, y, b, h));
  hinzu(std::move(form), ausdehnung);
}

void Malflaeche::NeueLinie(int64_t x, int64_t y, int64_t x2, int64_t y2) {
  auto [form, ausdehnung] = neu(NewLinieZwischen(x, y, x2, y2));
  hinzu(std::move(form), ausdehnung);
}

// --- Registered shapes -------------------------------------------------------------

void Malflaeche::NeuesElementHinzu(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                   std::shared_ptr<Geo> g) {
  if (!quelle || !g) return;  // every record needs a shape and a listener
  const Ausdehnung* ausdehnung = ausdehnungVon(*g);
  elementHinzu(std::move(quelle), name, std::move(g), ausdehnung);
}

void Malflaeche::elementHinzu(std::shared_ptr<MausInterface> quelle, const std::string& name,
                              std::shared_ptr<Geo> g, const Ausdehnung* ausdehnung) {
  if (!quelle) return;
  auto v = NewVerschiebbar(std::move(g), name, std::move(quelle));
  Schritt s(sperre_);
  zustand_->klickbar.push_back({std::move(v), ausdehnung});
  zustand_->neuZeichenWennAn(s);
}

void Malflaeche::NeuerKreisInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                      int64_t x, int64_t y, int64_t r) {
  auto [form, ausdehnung] = neu(NewKreis(x, y, r));
  elementHinzu(std::move(quelle), name, std::move(form), ausdehnung);
}

void Malflaeche::NeuesRechteckInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                         int64_t x, int64_t y, int64_t b, int64_t h) {
  auto [form, ausdehnung] = neu(NewRechteck(x, y, b, h));
  elementHinzu(std::move(quelle), name, std::move(form), ausdehnung);
}

void Malflaeche::NeueLinieInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                     int64_t x, int64_t y, int64_t x2, int64_t y2) {
  auto [form, ausdehnung] = neu(NewLinieZwischen(x, y, x2, y2));
  elementHinzu(std::move(quelle), name, std::move(form), ausdehnung);
}

void Malflaeche::NeuerPunktInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                      int64_t x, int64_t y) {
  auto [form, ausdehnung] = neu(NewPunkt(x, y));
  elementHinzu(std::move(quelle), name, std::move(form), ausdehnung);
}

void Malflaeche::NeuerTextInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                     int64_t x, int64_t y, const std::string& text) {
  auto [form, ausdehnung] = neu(NewText(x, y, text));
  elementHinzu(std::move(quelle), name, std::move(form), ausdehnung);
}

void Malflaeche::VerschiebeObjektNach(const MausInterface* quelle, const std::string& name, int64_t x,
                                      int64_t y) {
  Schritt s(sperre_);
  for (const auto& e : zustand_->klickbar) {
    const auto& v = e.inhalt;
    if (!v->Passt(quelle, name)) continue;
    v->Objekt->SetX(x);
    v->Objekt->SetY(y);
    zustand_->neuZeichenWennAn(s);  // one rebuild per matching record
  }
}

void Malflaeche::LoescheObjekt(const MausInterface* m, const std::string& s) {
  Schritt schritt(sperre_);
  auto& klickbar = zustand_->klickbar;
  // The last match goes; an earlier record with the same pair stays.
  auto treffer =
      std::find_if(klickbar.rbegin(), klickbar.rend(), [&](const auto& e) { return e.inhalt->Passt(m, s); });
  if (treffer == klickbar.rend()) return;  // no match: no rebuild, no repaint
  const std::shared_ptr<Geo> form = treffer->inhalt->Objekt;
  klickbar.erase(std::next(treffer).base());
  // The same shape object may also have been added as a plain shape.
  auto& objekte = zustand_->objekte;
  auto plain =
      std::find_if(objekte.rbegin(), objekte.rend(), [&](const auto& e) { return e.inhalt == form; });
  if (plain != objekte.rend()) objekte.erase(std::next(plain).base());
  // Selektiert is left alone: a record being dragged stays selected.
  zustand_->neuZeichenWennAn(schritt);
}

// --- Drawing and background -----------------------------------------------------------

void Malflaeche::AlleZeichnen() {
  std::lock_guard<std::mutex> l(sperre_);
  zustand_->alleZeichnen();
}

void Malflaeche::NeuZeichen() {
  Schritt s(sperre_);
  zustand_->neuZeichen(s);
}

void Malflaeche::Repaint() {
  Schritt s(sperre_);
  zustand_->bild.Zeigen();  // a repaint with drawing off shows the background
  s.neuMalen = zustand_->raster;
}

void Malflaeche::SetZeichnen(bool b) {
  Schritt s(sperre_);
  zustand_->zeichnen = b;
  if (b) {
    zustand_->neuZeichen(s);
  } else {
    // No repaint: the window goes on showing the last picture until
    // something repaints the board, which then shows the background alone.
    zustand_->bild.AufBasisVormerken();
  }
}

void Malflaeche::SetzeHintergrund() {
  std::lock_guard<std::mutex> l(sperre_);
  zustand_->bild.SetzeHintergrund();
}

void Malflaeche::ZureckSetzen() {
  std::lock_guard<std::mutex> l(sperre_);
  Zustand& k = *zustand_;
  k.objekte.clear();
  k.klickbar.clear();
  k.bild.AufBasis();
  k.selektiert.reset();
  k.dragging = false;
}

void Malflaeche::Abwischen() {
  ZureckSetzen();
  Repaint();
}

// --- The raster's view ------------------------------------------------------------------

uint16_t Malflaeche::zeichnen(int xx, int yy, int /*w*/, int /*h*/) const {
  std::lock_guard<std::mutex> l(sperre_);
  const int64_t x = ZelleVon(static_cast<float>(xx), zustand_->zoom);
  const int64_t y = ZelleVon(static_cast<float>(yy), zustand_->zoom);
  if (AufDemBrett(x, y) && zustand_->bild.Zeigen().Punkte[x][y]) return kSchwarz;
  return AufDemRahmen(x, y) ? kSchwarz : kWeiss;
}

void Malflaeche::BildErzeugen(int w, int h, uint16_t* bild) const {
  std::lock_guard<std::mutex> l(sperre_);
  zustand_->bild.Erzeugen(zustand_->zoom, w, h, bild);
}

Zeilenband Malflaeche::BildAktualisieren(int w, int h, uint16_t* bild, bool ganz) {
  std::lock_guard<std::mutex> l(sperre_);
  return zustand_->bild.Aktualisieren(zustand_->zoom, w, h, bild, ganz);
}

// --- Event handlers ---------------------------------------------------------------------

void Malflaeche::Tapped(PunktEreignis pe) {
  std::shared_ptr<Verschiebbar> treffer;
  int64_t x = 0;
  int64_t y = 0;
  {
    std::lock_guard<std::mutex> l(sperre_);
    Zustand& k = *zustand_;
    if (k.dragging) {  // the tap that follows a drag end is swallowed
      k.dragging = false;
      return;
    }
    const int64_t bx = ZelleVon(pe.X, k.zoom);
    const int64_t by = ZelleVon(pe.Y, k.zoom);
    // The newest record under the pointer wins.
    for (auto it = k.klickbar.rbegin(); it != k.klickbar.rend(); ++it) {
      if (it->inhalt->Objekt->IstEnthalten(bx, by)) {
        treffer = it->inhalt;
        break;
      }
    }
    if (!treffer) return;
    x = treffer->Objekt->GetX();
    y = treffer->Objekt->GetY();
  }
  treffer->Empfaenger->MitMausAngeklickt(treffer->Name, x, y);
  {
    // The first call may have moved the shape: report where it is now.
    std::lock_guard<std::mutex> l(sperre_);
    x = treffer->Objekt->GetX();
    y = treffer->Objekt->GetY();
  }
  treffer->Empfaenger->MitMausLosgelassen(treffer->Name, x, y);
}

void Malflaeche::TappedSecondary(PunktEreignis /*pe*/) {}

void Malflaeche::Dragged(PunktEreignis pe) {
  std::shared_ptr<Verschiebbar> v;
  int64_t x = 0;
  int64_t y = 0;
  int64_t bx = 0;
  int64_t by = 0;
  bool start = false;
  {
    std::lock_guard<std::mutex> l(sperre_);
    Zustand& k = *zustand_;
    if (k.dragging) {
      v = k.selektiert;
      if (!v) return;
    } else {
      start = true;
      bx = ZelleVon(pe.X, k.zoom);
      by = ZelleVon(pe.Y, k.zoom);
      // Every record is tested from the newest to the oldest; the last hit
      // in that order, the earliest registered one, is chosen.
      for (auto it = k.klickbar.rbegin(); it != k.klickbar.rend(); ++it) {
        if (it->inhalt->Objekt->IstEnthalten(bx, by)) v = it->inhalt;
      }
      if (!v) return;
    }
    x = v->Objekt->GetX();
    y = v->Objekt->GetY();
  }

  if (start) {
    if (!v->Empfaenger->MitMausAngeklickt(v->Name, x, y)) return;  // asked again next move
    Schritt s(sperre_);
    Zustand& k = *zustand_;
    k.dragging = true;
    k.dragEv = pe;
    k.selektiert = v;
    k.dragX = geo::Differenz(bx, v->Objekt->GetX());
    k.dragY = geo::Differenz(by, v->Objekt->GetY());
    k.neuZeichenWennAn(s);  // the shape does not move at the start
    return;
  }

  if (!v->Empfaenger->MitMausVerschoben(v->Name, x, y)) return;
  Schritt s(sperre_);
  Zustand& k = *zustand_;
  const int64_t zx = ZelleVon(pe.X, k.zoom);
  const int64_t zy = ZelleVon(pe.Y, k.zoom);
  v->Objekt->SetX(geo::Differenz(zx, k.dragX));
  v->Objekt->SetY(geo::Differenz(zy, k.dragY));
  k.dragEv = pe;
  k.neuZeichenWennAn(s);
}

void Malflaeche::DragEnd() {
  std::shared_ptr<Verschiebbar> v;
  int64_t x = 0;
  int64_t y = 0;
  {
    std::lock_guard<std::mutex> l(sperre_);
    Zustand& k = *zustand_;
    if (!k.dragging || !k.selektiert) return;
    v = k.selektiert;
    x = v->Objekt->GetX();
    y = v->Objekt->GetY();
  }
  if (!v->Empfaenger->MitMausLosgelassen(v->Name, x, y)) return;
  Schritt s(sperre_);
  Zustand& k = *zustand_;
  // Back to the position of the last accepted event, at the current zoom.
  // Dragging and Selektiert stay: the tap that follows ends the drag.
  if (k.dragEv) {
    v->Objekt->SetX(geo::Differenz(ZelleVon(k.dragEv->X, k.zoom), k.dragX));
    v->Objekt->SetY(geo::Differenz(ZelleVon(k.dragEv->Y, k.zoom), k.dragY));
  }
  k.neuZeichenWennAn(s);
}

void Malflaeche::Scrolled(RadEreignis pe) {
  std::shared_ptr<Zoomeingabe> feld;
  {
    std::lock_guard<std::mutex> l(sperre_);
    feld = zustand_->zoomfeld;
  }
  if (!feld) return;
  // Away from the user makes the board smaller; 0 (horizontal wheel) counts
  // as towards.
  feld->Aendern(pe.DY > 0 ? "minus" : "plus");
}

void Malflaeche::KeyDown(const std::string& key) { taste(key); }

void Malflaeche::taste(const std::string& k) {
  std::vector<std::shared_ptr<TastaturInterface>> liste;
  {
    // A listener added during this dispatch is first called for the next key.
    std::lock_guard<std::mutex> l(sperre_);
    liste = zustand_->tasten;
  }
  for (const auto& t : liste) t->TasteGedrueckt(k);
}

// --- Zoom and reading state ------------------------------------------------------------

float Malflaeche::Zoom() const { return zustand_->zoom.load(); }

void Malflaeche::SetzeZoom(float zoom) {
  std::lock_guard<std::mutex> l(sperre_);
  zustand_->zoom = zoom;
}

bool Malflaeche::Zeichnen() const {
  std::lock_guard<std::mutex> l(sperre_);
  return zustand_->zeichnen;
}

bool Malflaeche::Zelle(int64_t x, int64_t y) const {
  std::lock_guard<std::mutex> l(sperre_);
  return AufDemBrett(x, y) && zustand_->bild.Aktuell().Punkte[x][y];
}

Matrix Malflaeche::MatrixKopie() const {
  std::lock_guard<std::mutex> l(sperre_);
  return zustand_->bild.Aktuell();
}

void Malflaeche::MatrixKopieren(Matrix& ziel) const {
  std::lock_guard<std::mutex> l(sperre_);
  ziel = zustand_->bild.Aktuell();
}

void Malflaeche::BildKopieren(Matrix& ziel) const {
  std::lock_guard<std::mutex> l(sperre_);
  ziel = zustand_->bild.Gezeigt();
}

std::vector<std::shared_ptr<Geo>> Malflaeche::Objekte() const {
  std::lock_guard<std::mutex> l(sperre_);
  return inhalte(zustand_->objekte);
}

std::vector<std::shared_ptr<Verschiebbar>> Malflaeche::Klickbar() const {
  std::lock_guard<std::mutex> l(sperre_);
  return inhalte(zustand_->klickbar);
}

std::vector<std::shared_ptr<TastaturInterface>> Malflaeche::Tasteninteressiert() const {
  std::lock_guard<std::mutex> l(sperre_);
  return zustand_->tasten;
}

std::shared_ptr<Verschiebbar> Malflaeche::Selektiert() const {
  std::lock_guard<std::mutex> l(sperre_);
  return zustand_->selektiert;
}

bool Malflaeche::Dragging() const {
  std::lock_guard<std::mutex> l(sperre_);
  return zustand_->dragging;
}

int64_t Malflaeche::DragX() const {
  std::lock_guard<std::mutex> l(sperre_);
  return zustand_->dragX;
}

int64_t Malflaeche::DragY() const {
  std::lock_guard<std::mutex> l(sperre_);
  return zustand_->dragY;
}

}  // namespace pixeltafel
