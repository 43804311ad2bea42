#include <pixeltafel/Malflaeche.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include <pixeltafel/Ausdehnung.h>
#include <pixeltafel/Kreis.h>
#include <pixeltafel/Linie.h>
#include <pixeltafel/Punkt.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/Text.h>

namespace pixeltafel {

int64_t ZelleVon(float p, float zoom) noexcept {
  const float q = p / zoom;
  if (std::isnan(q)) return 0;
  // 2^63 is exact in float; anything at or beyond it saturates.
  constexpr float kGrenze = 9223372036854775808.0f;
  if (q >= kGrenze) return std::numeric_limits<int64_t>::max();
  if (q < -kGrenze) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(q);  // truncation toward zero
}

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

inline bool aufDemBrett(int64_t x, int64_t y) {
  return static_cast<uint64_t>(x) < static_cast<uint64_t>(kBreite) &&
         static_cast<uint64_t>(y) < static_cast<uint64_t>(kHoehe);
}

}  // namespace

// All board state. Every member is guarded by Malflaeche::sperre_.
struct Malflaeche::Kern {
  std::shared_ptr<Bildanzeige> raster;
  std::shared_ptr<Zoomeingabe> zoomfeld;
  // The current matrix. Only this surface ever refers to it, and the drawing
  // side reads it under the board lock, so a rebuild may reuse its storage.
  std::unique_ptr<Matrix> bild = std::make_unique<Matrix>();
  std::vector<Eintrag<Geo>> objekte;
  std::vector<std::shared_ptr<TastaturInterface>> tasten;
  std::vector<Eintrag<Verschiebbar>> klickbar;
  std::shared_ptr<Verschiebbar> selektiert;
  bool dragging = false;
  int64_t dragX = 0;
  int64_t dragY = 0;
  std::optional<PunktEreignis> dragEv;
  float zoom = 1.0f;
  bool zeichnen = true;

  // Scratch of the image generation (guarded by the lock like everything
  // else): per pixel column its index into `quellZeile` (the cells of one
  // board row, then one entry for every column off the board), and the
  // length of the prefix where pixel column xx shows cell xx.
  std::vector<uint16_t> spaltenIndex;
  std::vector<uint16_t> quellZeile;
  size_t identisch = 0;

  // Keeping the raster's image up to date row by row. `zeilenSeitBasis`
  // holds the board rows that shapes touched since the last restore: the
  // rows the next restore copies back. It is kept beside `von`..`bis`, not
  // read off them, because a column's range spans every shape in it (a
  // score at the top and a runner at the bottom span the rows between) and
  // would double the image work of a playing game's frame.
  // `zeilenSeitBild` holds the rows whose cells may have changed since the last
  // image; `bildGanz` asks for a whole new image (a restore of everything, a
  // shape of unknown extent). Size and zoom of the last image: the same
  // image at another size or zoom is made whole as well.
  std::array<bool, kHoehe> zeilenSeitBasis{};
  std::array<bool, kHoehe> zeilenSeitBild{};
  bool bildGanz = true;
  int bildBreite = -1;
  int bildHoehe = -1;
  float bildZoom = 0.0f;

  // Restoring the background. The matrix differs from the background only
  // where shapes were drawn since the last restore, so only those cells are
  // copied back: per board column the range of rows that shapes may have
  // touched (`von`..`bis`, empty when von > bis). The background itself is
  // kept as a private copy (`hg`), refreshed whenever BasisStand() moves.
  Matrix hg;
  uint64_t hgStand = 0;
  bool hgGueltig = false;
  bool allesSchmutzig = true;
  std::array<int16_t, kBreite> von{};
  std::array<int16_t, kBreite> bis{};
  // Scratch for the area a shape reports (see markieren).
  Flaeche bedeckt;

  // Marks the cells x1..x2 x y1..y2 (any order of ends, any values) dirty.
  void flaecheMarkieren(int64_t x1, int64_t x2, int64_t y1, int64_t y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 < 0 || x1 >= kBreite || y2 < 0 || y1 >= kHoehe) return;
    const auto oben = static_cast<int16_t>(std::max<int64_t>(y1, 0));
    const auto unten = static_cast<int16_t>(std::min<int64_t>(y2, kHoehe - 1));
    std::fill(&zeilenSeitBasis[oben], &zeilenSeitBasis[unten] + 1, true);
    std::fill(&zeilenSeitBild[oben], &zeilenSeitBild[unten] + 1, true);
    for (int64_t x = std::max<int64_t>(x1, 0), ende = std::min<int64_t>(x2, kBreite - 1); x <= ende; ++x) {
      von[x] = std::min(von[x], oben);
      bis[x] = std::max(bis[x], unten);
    }
  }

  // Marks every cell that `g` may set: the area the shape reports, or the
  // whole board for a shape that reports none (a program's own Geo).
  void markieren(const Ausdehnung* ausdehnung) {
    Flaeche& f = bedeckt;
    f.Anzahl = 0;
    if (!ausdehnung || !ausdehnung->Bedeckt(f)) {
      allesSchmutzig = true;
      bildGanz = true;
      return;
    }
    for (size_t i = 0; i < f.Anzahl; ++i) {
      const Kasten& k = f.Kaesten[i];
      flaecheMarkieren(k.Links, k.Rechts, k.Oben, k.Unten);
    }
  }

  void zeichne(const Geo& g, const Ausdehnung* ausdehnung) {
    markieren(ausdehnung);
    g.Zeichnen(*bild);
  }

  // The current matrix becomes a copy of the background.
  void aufBasis() {
    // Read the count before copying: a change in between makes the next
    // restore copy again, never one too few.
    const uint64_t stand = BasisStand();
    if (!hgGueltig || stand != hgStand) {
      BasisKopieren(hg);
      hgStand = stand;
      hgGueltig = true;
      allesSchmutzig = true;
    }
    if (allesSchmutzig) {
      std::memcpy(bild->Punkte, hg.Punkte, sizeof(hg.Punkte));
      bildGanz = true;
    } else {
      for (int64_t x = 0; x < kBreite; ++x) {
        if (von[x] <= bis[x]) {
          std::memcpy(&bild->Punkte[x][von[x]], &hg.Punkte[x][von[x]],
                      static_cast<size_t>(bis[x] - von[x] + 1));
        }
      }
      for (size_t y = 0; y < zeilenSeitBild.size(); ++y) zeilenSeitBild[y] |= zeilenSeitBasis[y];
    }
    von.fill(static_cast<int16_t>(kHoehe));
    bis.fill(-1);
    zeilenSeitBasis.fill(false);
    allesSchmutzig = false;
  }

  // Maps the pixel columns 0..w-1 to the source row at the current zoom.
  void spaltenVorbereiten(int w) {
    constexpr auto kAussen = static_cast<uint16_t>(kBreite);
    spaltenIndex.resize(static_cast<size_t>(w));
    identisch = 0;
    for (int xx = 0; xx < w; ++xx) {
      const int64_t cx = ZelleVon(static_cast<float>(xx), zoom);
      const uint16_t idx = cx >= 0 && cx < kBreite ? static_cast<uint16_t>(cx) : kAussen;
      spaltenIndex[static_cast<size_t>(xx)] = idx;
      if (identisch == static_cast<size_t>(xx) && idx == xx) ++identisch;
    }
    quellZeile.resize(static_cast<size_t>(kBreite) + 1);
  }

  // Fills the pixel row `ziel` (w pixels) for the cell row cy, after
  // spaltenVorbereiten(w).
  void zeileErzeugen(int64_t cy, int w, uint16_t* ziel) {
    if (cy == 0 || cy == kHoehe - 1) {  // a frame row, on and off the board
      std::fill(ziel, ziel + w, kSchwarz);
      return;
    }
    // Source row: the matrix row cy (white off the board), with the frame
    // columns 0 and 399 black and the off-board entry white.
    uint16_t* quelle = quellZeile.data();
    if (cy > 0 && cy < kHoehe - 1) {
      for (int64_t cx = 1; cx < kBreite - 1; ++cx) quelle[cx] = bild->Punkte[cx][cy] ? kSchwarz : kWeiss;
    } else {
      std::fill(quelle + 1, quelle + kBreite - 1, kWeiss);
    }
    quelle[0] = kSchwarz;
    quelle[kBreite - 1] = kSchwarz;
    quelle[kBreite] = kWeiss;
    std::memcpy(ziel, quelle, identisch * sizeof(uint16_t));
    const uint16_t* index = spaltenIndex.data();
    for (size_t xx = identisch; xx < static_cast<size_t>(w); ++xx) ziel[xx] = quelle[index[xx]];
  }

  // Makes the rows of the w x h image `ziel` for which `noetig(cy)` holds,
  // cy being the row's cell row; rows of one cell row (zoom > 1) are made
  // once and copied. Returns the band of rows made.
  template <typename Noetig>
  Zeilenband bildZeilen(int w, int h, uint16_t* ziel, Noetig noetig) {
    spaltenVorbereiten(w);
    Zeilenband band{h, 0};
    int64_t letzteZeile = 0;
    bool hatLetzte = false;  // a row was made in this call, for cell row letzteZeile
    for (int yy = 0; yy < h; ++yy) {
      uint16_t* zeile = ziel + static_cast<size_t>(yy) * static_cast<size_t>(w);
      const int64_t cy = ZelleVon(static_cast<float>(yy), zoom);
      if (!noetig(cy)) continue;
      if (hatLetzte && cy == letzteZeile) {  // zoom > 1: rows repeat
        std::memcpy(zeile, zeile - w, static_cast<size_t>(w) * sizeof(uint16_t));
      } else {
        zeileErzeugen(cy, w, zeile);
        letzteZeile = cy;
        hatLetzte = true;
      }
      band.Von = std::min(band.Von, yy);
      band.Bis = yy + 1;
    }
    return band;
  }

  void alleZeichnen() {
    for (const auto& o : objekte) zeichne(*o.inhalt, o.ausdehnung);
    for (const auto& v : klickbar) zeichne(*v.inhalt->Objekt, v.ausdehnung);
  }

  // Full rebuild: background, every shape, then a repaint.
  void neuZeichen(Schritt& s) {
    aufBasis();
    alleZeichnen();
    s.neuMalen = raster;
  }

  void neuZeichenWennAn(Schritt& s) {
    if (zeichnen) neuZeichen(s);
  }
};

Malflaeche::Malflaeche() : kern_(std::make_unique<Kern>()) { kern_->aufBasis(); }

Malflaeche::~Malflaeche() = default;

std::shared_ptr<Malflaeche> NewMalflaeche() { return std::make_shared<Malflaeche>(); }

// --- Set-up ------------------------------------------------------------------

void Malflaeche::SetzeRaster(std::shared_ptr<Bildanzeige> ras) {
  std::lock_guard<std::mutex> l(sperre_);
  kern_->raster = std::move(ras);
}

void Malflaeche::SetzeZoomfeld(std::shared_ptr<Zoomeingabe> wis) {
  std::lock_guard<std::mutex> l(sperre_);
  kern_->zoomfeld = std::move(wis);
}

void Malflaeche::WillTasteninfo(std::shared_ptr<TastaturInterface> o) {
  if (!o) return;  // a listener that is none could never be called
  std::lock_guard<std::mutex> l(sperre_);
  kern_->tasten.push_back(std::move(o));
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
  kern_->objekte.push_back({std::move(o), ausdehnung});
  if (kern_->zeichnen) {
    // Not a rebuild: the new shape is drawn over what the matrix shows.
    kern_->zeichne(g, ausdehnung);
    s.neuMalen = kern_->raster;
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
  kern_->klickbar.push_back({std::move(v), ausdehnung});
  kern_->neuZeichenWennAn(s);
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
  for (const auto& e : kern_->klickbar) {
    const auto& v = e.inhalt;
    if (!v->Passt(quelle, name)) continue;
    v->Objekt->SetX(x);
    v->Objekt->SetY(y);
    kern_->neuZeichenWennAn(s);  // one rebuild per matching record
  }
}

void Malflaeche::LoescheObjekt(const MausInterface* m, const std::string& s) {
  Schritt schritt(sperre_);
  auto& klickbar = kern_->klickbar;
  // The last match goes; an earlier record with the same pair stays.
  auto treffer =
      std::find_if(klickbar.rbegin(), klickbar.rend(), [&](const auto& e) { return e.inhalt->Passt(m, s); });
  if (treffer == klickbar.rend()) return;  // no match: no rebuild, no repaint
  const std::shared_ptr<Geo> form = treffer->inhalt->Objekt;
  klickbar.erase(std::next(treffer).base());
  // The same shape object may also have been added as a plain shape.
  auto& objekte = kern_->objekte;
  auto plain =
      std::find_if(objekte.rbegin(), objekte.rend(), [&](const auto& e) { return e.inhalt == form; });
  if (plain != objekte.rend()) objekte.erase(std::next(plain).base());
  // Selektiert is left alone: a record being dragged stays selected.
  kern_->neuZeichenWennAn(schritt);
}

// --- Drawing and background -----------------------------------------------------------

void Malflaeche::AlleZeichnen() {
  std::lock_guard<std::mutex> l(sperre_);
  kern_->alleZeichnen();
}

void Malflaeche::NeuZeichen() {
  Schritt s(sperre_);
  kern_->neuZeichen(s);
}

void Malflaeche::Repaint() {
  Schritt s(sperre_);
  s.neuMalen = kern_->raster;
}

void Malflaeche::SetZeichnen(bool b) {
  Schritt s(sperre_);
  kern_->zeichnen = b;
  if (b) {
    kern_->neuZeichen(s);
  } else {
    kern_->aufBasis();  // no repaint: a paint now shows the background alone
  }
}

void Malflaeche::SetzeHintergrund() {
  std::lock_guard<std::mutex> l(sperre_);
  kern_->bild->SetzeHintergrund();
}

void Malflaeche::ZureckSetzen() {
  std::lock_guard<std::mutex> l(sperre_);
  Kern& k = *kern_;
  k.objekte.clear();
  k.klickbar.clear();
  k.aufBasis();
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
  const int64_t x = ZelleVon(static_cast<float>(xx), kern_->zoom);
  const int64_t y = ZelleVon(static_cast<float>(yy), kern_->zoom);
  if (aufDemBrett(x, y) && kern_->bild->Punkte[x][y]) return kSchwarz;
  // The frame rule holds beyond the board as well.
  if (AufDemRahmen(x, y)) return kSchwarz;
  return kWeiss;
}

void Malflaeche::BildErzeugen(int w, int h, uint16_t* bild) const {
  if (w <= 0 || h <= 0) return;
  std::lock_guard<std::mutex> l(sperre_);
  kern_->bildZeilen(w, h, bild, [](int64_t) { return true; });
}

Zeilenband Malflaeche::BildAktualisieren(int w, int h, uint16_t* bild, bool ganz) {
  if (w <= 0 || h <= 0) return {};
  std::lock_guard<std::mutex> l(sperre_);
  Kern& k = *kern_;
  ganz = ganz || k.bildGanz || w != k.bildBreite || h != k.bildHoehe || k.zoom != k.bildZoom;
  // Rows beyond the board's last row show no cell and never change.
  const Zeilenband band = k.bildZeilen(w, h, bild, [&](int64_t cy) {
    return ganz || (cy >= 0 && cy < kHoehe && k.zeilenSeitBild[static_cast<size_t>(cy)]);
  });
  k.zeilenSeitBild.fill(false);
  k.bildGanz = false;
  k.bildBreite = w;
  k.bildHoehe = h;
  k.bildZoom = k.zoom;
  return band;
}

// --- Event handlers ---------------------------------------------------------------------

void Malflaeche::Tapped(PunktEreignis pe) {
  std::shared_ptr<Verschiebbar> treffer;
  int64_t x = 0;
  int64_t y = 0;
  {
    std::lock_guard<std::mutex> l(sperre_);
    Kern& k = *kern_;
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
    Kern& k = *kern_;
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
    Kern& k = *kern_;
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
  Kern& k = *kern_;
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
    Kern& k = *kern_;
    if (!k.dragging || !k.selektiert) return;
    v = k.selektiert;
    x = v->Objekt->GetX();
    y = v->Objekt->GetY();
  }
  if (!v->Empfaenger->MitMausLosgelassen(v->Name, x, y)) return;
  Schritt s(sperre_);
  Kern& k = *kern_;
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
    feld = kern_->zoomfeld;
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
    liste = kern_->tasten;
  }
  for (const auto& t : liste) t->TasteGedrueckt(k);
}

// --- Zoom and reading state ------------------------------------------------------------

float Malflaeche::Zoom() const {
  std::lock_guard<std::mutex> l(sperre_);
  return kern_->zoom;
}

void Malflaeche::SetzeZoom(float zoom) {
  std::lock_guard<std::mutex> l(sperre_);
  kern_->zoom = zoom;
}

bool Malflaeche::Zeichnen() const {
  std::lock_guard<std::mutex> l(sperre_);
  return kern_->zeichnen;
}

bool Malflaeche::Zelle(int64_t x, int64_t y) const {
  std::lock_guard<std::mutex> l(sperre_);
  return aufDemBrett(x, y) && kern_->bild->Punkte[x][y];
}

Matrix Malflaeche::MatrixKopie() const {
  std::lock_guard<std::mutex> l(sperre_);
  return *kern_->bild;
}

void Malflaeche::MatrixKopieren(Matrix& ziel) const {
  std::lock_guard<std::mutex> l(sperre_);
  ziel = *kern_->bild;
}

std::vector<std::shared_ptr<Geo>> Malflaeche::Objekte() const {
  std::lock_guard<std::mutex> l(sperre_);
  return inhalte(kern_->objekte);
}

std::vector<std::shared_ptr<Verschiebbar>> Malflaeche::Klickbar() const {
  std::lock_guard<std::mutex> l(sperre_);
  return inhalte(kern_->klickbar);
}

std::vector<std::shared_ptr<TastaturInterface>> Malflaeche::Tasteninteressiert() const {
  std::lock_guard<std::mutex> l(sperre_);
  return kern_->tasten;
}

std::shared_ptr<Verschiebbar> Malflaeche::Selektiert() const {
  std::lock_guard<std::mutex> l(sperre_);
  return kern_->selektiert;
}

bool Malflaeche::Dragging() const {
  std::lock_guard<std::mutex> l(sperre_);
  return kern_->dragging;
}

int64_t Malflaeche::DragX() const {
  std::lock_guard<std::mutex> l(sperre_);
  return kern_->dragX;
}

int64_t Malflaeche::DragY() const {
  std::lock_guard<std::mutex> l(sperre_);
  return kern_->dragY;
}

}  // namespace pixeltafel
