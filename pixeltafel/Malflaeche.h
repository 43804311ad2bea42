// The drawing surface: plain and registered shapes, the current matrix, and
// the dispatch of taps, drags, wheel steps and keys to listeners.
//
// Its state is guarded by the board lock (docs/architecture.md, Locks):
// every public operation holds it for its own duration, and listeners are
// called without it. Do not call a surface operation while holding
// Sperren().
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <pixeltafel/Geo.h>
#include <pixeltafel/Leinwand.h>
#include <pixeltafel/Matrix.h>
#include <pixeltafel/MausInterface.h>
#include <pixeltafel/TastaturInterface.h>
#include <pixeltafel/Verschiebbar.h>

namespace pixeltafel {

class Ausdehnung;

/// The board's model of what is on it. Created by the board (or directly,
/// for tests and benchmarks, by NewMalflaeche) and shared: it lives while the
/// board, or whoever made it, holds it.
///
/// Drawing switch: while Zeichnen() is on, every change shows at once; while
/// it is off, changes touch only the lists and SetZeichnen(true) rebuilds
/// once.
class Malflaeche : public Leinwandobjekt {
 public:
  Malflaeche();
  ~Malflaeche() override;
  Malflaeche(const Malflaeche&) = delete;
  Malflaeche& operator=(const Malflaeche&) = delete;

  // --- Set-up --------------------------------------------------------------
  /// Attaches the raster that shows the matrix; Repaint() refreshes it.
  void SetzeRaster(std::shared_ptr<Bildanzeige> ras);
  /// Attaches the zoom field whose change handler the wheel calls.
  void SetzeZoomfeld(std::shared_ptr<Zoomeingabe> wis);

  // --- Key listeners -------------------------------------------------------
  /// Appends a key listener (no duplicate check; never removed).
  void WillTasteninfo(std::shared_ptr<TastaturInterface> o);

  // --- Plain shapes ----------------------------------------------------------
  /// Appends `o` to the plain shapes; with drawing on, draws it into the
  /// current matrix (no rebuild) and repaints.
  void Hinzu(std::shared_ptr<Geo> o);
  void NeuesRechteck(int64_t x, int64_t y, int64_t b, int64_t h);
  /// A plain line between the end points (x, y) and (x2, y2). (NewLinie
  /// takes a start point and deltas instead.)
  void NeueLinie(int64_t x, int64_t y, int64_t x2, int64_t y2);

  // --- Registered shapes ---------------------------------------------------------
  /// Registers shape `g` under (quelle, name); with drawing on, rebuilds.
  void NeuesElementHinzu(std::shared_ptr<MausInterface> quelle, const std::string& name,
                         std::shared_ptr<Geo> g);
  void NeuerKreisInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name, int64_t x,
                            int64_t y, int64_t r);
  void NeuesRechteckInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name, int64_t x,
                               int64_t y, int64_t b, int64_t h);
  void NeueLinieInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name, int64_t x,
                           int64_t y, int64_t x2, int64_t y2);
  void NeuerPunktInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name, int64_t x,
                            int64_t y);
  void NeuerTextInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name, int64_t x,
                           int64_t y, const std::string& text);
  /// Moves every record with (quelle, name) to (x, y), first to last; with
  /// drawing on, one rebuild per matching record.
  void VerschiebeObjektNach(const MausInterface* quelle, const std::string& name, int64_t x, int64_t y);
  /// Deletes the last record with (m, s) and the last plain entry holding the
  /// same shape object; with drawing on, rebuilds. No match: nothing at all.
  void LoescheObjekt(const MausInterface* m, const std::string& s);

  // --- Drawing and background -------------------------------------------------
  /// Draws every plain shape, then every registered shape, into the current
  /// matrix. No repaint.
  void AlleZeichnen();
  /// Full rebuild: matrix = background, all shapes drawn, repaint.
  void NeuZeichen();
  /// Refresh request for the raster (a cheap mark). With drawing off, the
  /// window then shows the matrix: the background alone.
  void Repaint();
  /// true: drawing on and a full rebuild. false: drawing off and the matrix
  /// becomes a background copy, without a repaint: the window goes on showing
  /// the last picture (BildKopieren) until something repaints the board.
  void SetZeichnen(bool b);
  /// The current matrix becomes the process-wide background: shared by every
  /// board of the process, and only ever gaining black cells (the current
  /// matrix already holds the background).
  void SetzeHintergrund();
  /// ZureckSetzen(), then Repaint() (whatever the drawing switch says).
  void Abwischen();
  /// Empties both shape lists, matrix = background copy, ends any drag. Keeps
  /// key listeners, grab offsets, zoom, zoom field and drawing switch.
  void ZureckSetzen();

  // --- The raster's view -----------------------------------------------------
  /// Colour of device pixel (xx, yy): the cell (xx / Zoom, yy / Zoom) in
  /// 32-bit float, truncated; black for a set cell and on the frame line
  /// (AufDemRahmen, Matrix.h), which runs on beyond the board. `w` and `h`
  /// are not used.
  uint16_t zeichnen(int xx, int yy, int w, int h) const;
  /// Fills a w x h image row after row (bild[y * w + x]) with exactly what
  /// zeichnen() gives for each pixel, in one pass under the lock.
  void BildErzeugen(int w, int h, uint16_t* bild) const;
  /// Brings `bild`, the w x h image this function gave at its last call, up
  /// to date, regenerating only the rows whose cells may have changed since
  /// then, and returns them. A new size or zoom, or `ganz`, makes the whole
  /// image. One caller only (the raster): each call takes the record of
  /// changes with it.
  Zeilenband BildAktualisieren(int w, int h, uint16_t* bild, bool ganz);

  // --- Event handlers (called by the window) ------------------------------------
  void Tapped(PunktEreignis pe) override;
  void TappedSecondary(PunktEreignis pe) override;
  void Dragged(PunktEreignis pe) override;
  void DragEnd() override;
  void Scrolled(RadEreignis pe) override;
  void KeyDown(const std::string& key) override;
  /// Key dispatch: TasteGedrueckt(k) on every key listener, oldest first, over
  /// a snapshot of the list taken at the start.
  void taste(const std::string& k);

  // --- Zoom ------------------------------------------------------------------
  /// The board's zoom, kept here alone (the board's Zoom() reads it too, so
  /// a tap, the image and a program never see two zooms). Read from any
  /// thread without the board lock; SetzeZoom takes it.
  float Zoom() const;
  void SetzeZoom(float zoom);

  // --- Reading state (snapshots, for programs and tests) -----------------------
  bool Zeichnen() const;
  /// Whether cell (x, y) of the current matrix is black (false off the board).
  bool Zelle(int64_t x, int64_t y) const;
  /// A copy of the current matrix (with drawing off, the background alone).
  Matrix MatrixKopie() const;
  /// The same into `ziel`, without a matrix on the caller's stack.
  void MatrixKopieren(Matrix& ziel) const;
  /// The picture the window shows, into `ziel`: the current matrix, but with
  /// drawing off the last picture drawn, until the board is repainted.
  void BildKopieren(Matrix& ziel) const;
  std::vector<std::shared_ptr<Geo>> Objekte() const;
  std::vector<std::shared_ptr<Verschiebbar>> Klickbar() const;
  std::vector<std::shared_ptr<TastaturInterface>> Tasteninteressiert() const;
  std::shared_ptr<Verschiebbar> Selektiert() const;
  bool Dragging() const;
  int64_t DragX() const;
  int64_t DragY() const;

  /// The board lock, for a program that changes a stored shape directly.
  std::unique_lock<std::mutex> Sperren() const { return std::unique_lock<std::mutex>(sperre_); }

 private:
  // Hinzu and NeuesElementHinzu with the shape's area interface: the
  // surface's own operations know their shape's type and pass it without a
  // cast (see Ausdehnung.h).
  void hinzu(std::shared_ptr<Geo> o, const Ausdehnung* ausdehnung);
  void elementHinzu(std::shared_ptr<MausInterface> quelle, const std::string& name, std::shared_ptr<Geo> g,
                    const Ausdehnung* ausdehnung);

  struct Zustand;  // the state the board lock guards, and its helpers
  mutable std::mutex sperre_;
  std::unique_ptr<Zustand> zustand_;
};

/// A new surface: matrix = background copy, empty lists, nothing selected,
/// not dragging, zoom 1, drawing on.
std::shared_ptr<Malflaeche> NewMalflaeche();

}  // namespace pixeltafel
