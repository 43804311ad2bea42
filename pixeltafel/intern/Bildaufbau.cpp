#include "Bildaufbau.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace pixeltafel {

namespace {

// The board's frame columns, read off RahmenSpalte once: a row is made from
// the cells and then has these set, with no test per cell.
constexpr auto kRahmenSpalten = [] {
  std::array<int64_t, 2> spalten{};
  size_t n = 0;
  for (int64_t x = 0; x < kBreite; ++x) {
    if (RahmenSpalte(x)) spalten.at(n++) = x;  // more than two would not compile
  }
  return spalten;
}();

}  // namespace

Bildaufbau::Bildaufbau() { AufBasis(); }

const Matrix& Bildaufbau::Aktuell() { return basisVorgemerkt_ ? basis() : *bild_; }

const Matrix& Bildaufbau::Zeigen() {
  if (basisVorgemerkt_) AufBasis();
  return *bild_;
}

void Bildaufbau::Zeichne(const Geo& g, const Ausdehnung* ausdehnung) {
  Zeigen();
  Flaeche& f = bedeckt_;
  f.Anzahl = 0;
  if (!ausdehnung || !ausdehnung->Bedeckt(f)) {
    allesSchmutzig_ = true;
    bildGanz_ = true;
  } else {
    for (size_t i = 0; i < f.Anzahl; ++i) {
      const Kasten& k = f.Kaesten[i];
      flaecheMarkieren(k.Links, k.Rechts, k.Oben, k.Unten);
    }
  }
  g.Zeichnen(*bild_);
}

// Marks the cells x1..x2 x y1..y2 (any order of ends, any values) dirty.
void Bildaufbau::flaecheMarkieren(int64_t x1, int64_t x2, int64_t y1, int64_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 < 0 || x1 >= kBreite || y2 < 0 || y1 >= kHoehe) return;
  const auto oben = static_cast<int16_t>(std::max<int64_t>(y1, 0));
  const auto unten = static_cast<int16_t>(std::min<int64_t>(y2, kHoehe - 1));
  std::fill(&zeilenSeitBasis_[oben], &zeilenSeitBasis_[unten] + 1, true);
  std::fill(&zeilenSeitBild_[oben], &zeilenSeitBild_[unten] + 1, true);
  for (int64_t x = std::max<int64_t>(x1, 0), ende = std::min<int64_t>(x2, kBreite - 1); x <= ende; ++x) {
    von_[x] = std::min(von_[x], oben);
    bis_[x] = std::max(bis_[x], unten);
  }
}

// The private copy of the background, brought up to date.
const Matrix& Bildaufbau::basis() {
  // Read the count before copying: a change in between makes the next
  // restore copy again, never one too few.
  const uint64_t stand = BasisStand();
  if (!hgGueltig_ || stand != hgStand_) {
    BasisKopieren(*hg_);
    hgStand_ = stand;
    hgGueltig_ = true;
    allesSchmutzig_ = true;
  }
  return *hg_;
}

void Bildaufbau::AufBasis() {
  basis();
  basisVorgemerkt_ = false;
  if (allesSchmutzig_) {
    std::memcpy(bild_->Punkte, hg_->Punkte, sizeof(hg_->Punkte));
    bildGanz_ = true;
  } else {
    for (int64_t x = 0; x < kBreite; ++x) {
      if (von_[x] <= bis_[x]) {
        std::memcpy(&bild_->Punkte[x][von_[x]], &hg_->Punkte[x][von_[x]],
                    static_cast<size_t>(bis_[x] - von_[x] + 1));
      }
    }
    for (size_t y = 0; y < zeilenSeitBild_.size(); ++y) zeilenSeitBild_[y] |= zeilenSeitBasis_[y];
  }
  von_.fill(static_cast<int16_t>(kHoehe));
  bis_.fill(-1);
  zeilenSeitBasis_.fill(false);
  allesSchmutzig_ = false;
}

// --- The raster's image ------------------------------------------------------

// Maps the pixel columns 0..w-1 to the source row at `zoom`.
void Bildaufbau::spaltenVorbereiten(float zoom, int w) {
  constexpr auto kAussen = static_cast<uint16_t>(kBreite);
  spaltenIndex_.resize(static_cast<size_t>(w));
  identisch_ = 0;
  for (int xx = 0; xx < w; ++xx) {
    const int64_t cx = ZelleVon(static_cast<float>(xx), zoom);
    const uint16_t idx = AufDemBrett(cx, 0) ? static_cast<uint16_t>(cx) : kAussen;
    spaltenIndex_[static_cast<size_t>(xx)] = idx;
    if (identisch_ == static_cast<size_t>(xx) && idx == xx) ++identisch_;
  }
  quellZeile_.resize(static_cast<size_t>(kBreite) + 1);
}

// Fills the pixel row `ziel` (w pixels) for the cell row cy, after
// spaltenVorbereiten.
void Bildaufbau::zeileErzeugen(int64_t cy, int w, uint16_t* ziel) {
  if (RahmenZeile(cy)) {
    std::fill(ziel, ziel + w, kSchwarz);
    return;
  }
  // Source row: the matrix row cy (white off the board) with the frame
  // columns black, then one entry for every column off the board, which is
  // neither a cell nor a frame column.
  uint16_t* quelle = quellZeile_.data();
  if (AufDemBrett(0, cy)) {
    for (int64_t cx = 0; cx < kBreite; ++cx) quelle[cx] = bild_->Punkte[cx][cy] ? kSchwarz : kWeiss;
  } else {
    std::fill(quelle, quelle + kBreite, kWeiss);
  }
  for (const int64_t cx : kRahmenSpalten) quelle[cx] = kSchwarz;
  quelle[kBreite] = kWeiss;
  std::memcpy(ziel, quelle, identisch_ * sizeof(uint16_t));
  const uint16_t* index = spaltenIndex_.data();
  for (size_t xx = identisch_; xx < static_cast<size_t>(w); ++xx) ziel[xx] = quelle[index[xx]];
}

// Makes the rows of the w x h image `ziel` for which `noetig(cy)` holds, cy
// being the row's cell row; rows of one cell row (zoom > 1) are made once and
// copied. Returns the band of rows made.
template <typename Noetig>
Zeilenband Bildaufbau::bildZeilen(float zoom, int w, int h, uint16_t* ziel, Noetig noetig) {
  spaltenVorbereiten(zoom, w);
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

void Bildaufbau::Erzeugen(float zoom, int w, int h, uint16_t* ziel) {
  if (w <= 0 || h <= 0) return;
  Zeigen();
  bildZeilen(zoom, w, h, ziel, [](int64_t) { return true; });
}

Zeilenband Bildaufbau::Aktualisieren(float zoom, int w, int h, uint16_t* ziel, bool ganz) {
  if (w <= 0 || h <= 0) return {};
  Zeigen();
  ganz = ganz || bildGanz_ || w != bildBreite_ || h != bildHoehe_ || zoom != bildZoom_;
  // Rows beyond the board's last row show no cell and never change.
  const Zeilenband band = bildZeilen(zoom, w, h, ziel, [&](int64_t cy) {
    return ganz || (AufDemBrett(0, cy) && zeilenSeitBild_[static_cast<size_t>(cy)]);
  });
  zeilenSeitBild_.fill(false);
  bildGanz_ = false;
  bildBreite_ = w;
  bildHoehe_ = h;
  bildZoom_ = zoom;
  return band;
}

}  // namespace pixeltafel
