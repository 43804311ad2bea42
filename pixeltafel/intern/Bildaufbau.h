// The surface's picture, kept up to date by doing only what changed: the
// current matrix, which a restore brings back to the background only in the
// cells that shapes drew since the last restore, and the raster's image of
// it, whose update makes again only the rows whose cells may have changed
// since the last image. The surface (Malflaeche.cpp) owns one and calls it
// under the board lock; it does no locking of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <pixeltafel/Ausdehnung.h>
#include <pixeltafel/Leinwand.h>
#include <pixeltafel/Matrix.h>

namespace pixeltafel {

class Bildaufbau {
 public:
  /// The matrix starts as a copy of the background; the first image is whole.
  Bildaufbau();

  /// The current matrix: the background alone while a restore is pending.
  const Matrix& Aktuell();
  /// The picture the window shows: the current matrix, or while a restore is
  /// pending the cells from before it, which no repaint has replaced yet.
  const Matrix& Gezeigt() const { return *bild_; }

  /// Draws `g` into the current matrix, first marking the cells it may set:
  /// the area `ausdehnung` reports, or the whole board where there is none
  /// (a program's own Geo) or it reports none.
  void Zeichne(const Geo& g, const Ausdehnung* ausdehnung);
  /// The current matrix becomes a copy of the background.
  void AufBasis();
  /// The same for every reader of the matrix at once, while the cells, which
  /// the window goes on showing, stay until the next drawing, image or
  /// Zeigen() restores them.
  void AufBasisVormerken() { basisVorgemerkt_ = true; }
  /// The matrix the window is about to show: does a pending restore.
  const Matrix& Zeigen();
  /// The current matrix becomes the process-wide background.
  void SetzeHintergrund() { Aktuell().SetzeHintergrund(); }

  /// Fills the w x h image `ziel` (row after row) at `zoom`, whole; keeps the
  /// record of changes.
  void Erzeugen(float zoom, int w, int h, uint16_t* ziel);
  /// Brings `ziel`, the image the last call gave, up to date at `zoom` and
  /// returns the rows made; a new size or zoom, or `ganz`, makes it whole.
  /// Takes the record of changes with it.
  Zeilenband Aktualisieren(float zoom, int w, int h, uint16_t* ziel, bool ganz);

 private:
  const Matrix& basis();
  void flaecheMarkieren(int64_t x1, int64_t x2, int64_t y1, int64_t y2);
  void spaltenVorbereiten(float zoom, int w);
  void zeileErzeugen(int64_t cy, int w, uint16_t* ziel);
  template <typename Noetig>
  Zeilenband bildZeilen(float zoom, int w, int h, uint16_t* ziel, Noetig noetig);

  // The current matrix. Only the surface ever refers to it, and the drawing
  // side reads it under the board lock, so a restore may reuse its storage.
  std::unique_ptr<Matrix> bild_ = std::make_unique<Matrix>();

  // Restoring the background. The matrix differs from the background only
  // where shapes were drawn since the last restore, so only those cells are
  // copied back: per board column the range of rows that shapes may have
  // touched (`von_`..`bis_`, empty when von > bis). The background itself is
  // kept as a private copy (`hg_`), refreshed whenever BasisStand() moves.
  // `zeilenSeitBasis_` holds the board rows that shapes touched since the
  // last restore: the rows the next restore copies back. It is kept beside
  // `von_`..`bis_`, not read off them, because a column's range spans every
  // shape in it (a score at the top and a runner at the bottom span the rows
  // between) and would double the image work of a playing game's frame.
  std::unique_ptr<Matrix> hg_ = std::make_unique<Matrix>();
  // A restore that waits: see AufBasisVormerken.
  bool basisVorgemerkt_ = false;
  uint64_t hgStand_ = 0;
  bool hgGueltig_ = false;
  bool allesSchmutzig_ = true;
  std::array<int16_t, kBreite> von_{};
  std::array<int16_t, kBreite> bis_{};
  std::array<bool, kHoehe> zeilenSeitBasis_{};
  // Scratch for the area a shape reports.
  Flaeche bedeckt_;

  // The record of changes since the last image: `zeilenSeitBild_` holds the
  // rows whose cells may have changed; `bildGanz_` asks for a whole new image
  // (a restore of everything, a shape of unknown extent). Size and zoom of
  // the last image: the same image at another size or zoom is made whole as
  // well.
  std::array<bool, kHoehe> zeilenSeitBild_{};
  bool bildGanz_ = true;
  int bildBreite_ = -1;
  int bildHoehe_ = -1;
  float bildZoom_ = 0.0f;

  // Scratch of the image generation: per pixel column its index into
  // `quellZeile_` (the cells of one board row, then one entry for every
  // column off the board), and the length of the prefix where pixel column
  // xx shows cell xx.
  std::vector<uint16_t> spaltenIndex_;
  std::vector<uint16_t> quellZeile_;
  size_t identisch_ = 0;
};

}  // namespace pixeltafel
