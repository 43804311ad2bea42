// The skeleton of a new display: copy this folder, rename it and the class,
// put the folder's name in CMakeLists.txt's list of displays, and fill in
// each step below. It compiles and runs as it is: a window nobody sees,
// whose loop wakes, makes the board's image and sleeps, and ends on
// Schliessen; so every build compiles it and a unit test runs it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Aufteilung.h>

namespace pixeltafel::tk {

class VorlageAnzeige : public Anzeige {
 public:
  // --- What the board calls (tk/Anzeige.h) ---------------------------------------------
  /// On the calling thread: open one window of fenster.Breite() x Hoehe()
  /// units titled fenster.Titel(), run its loop until it is closed; return
  /// at once if Schliessen came first.
  void Laufen(Fenster& fenster) override;
  /// Any thread, any time (before, during, after Laufen): ask for a frame
  /// soon; never block on the loop.
  void Wecken() override;
  /// Any thread: end the loop as if the user had closed the window.
  void Schliessen() override;

 private:
  // --- The loop's steps, in the order of tk/glfw/README.md ---------------------------
  /// Open the platform's window and whatever draws into it; false (with one
  /// line on stderr saying why) when the platform cannot.
  bool Oeffnen(Fenster& fenster);
  /// Framebuffer pixels per toolkit unit: tk::Fensterskala(global, content
  /// scale), the global factor from tk::GlobaleSkalierung().
  float Skala();
  /// Feed the platform's raw input since the last look into the model, in
  /// toolkit units from the content's top-left corner, each pointer event
  /// with aufteilung_.BereichBei(x, y) (Fenster::MausGedrueckt, ...,
  /// TasteGemeldet, Eingetippt).
  void EingabeEinspeisen(Fenster& fenster);
  /// Sleep until Wecken, input or Schliessen; at most about 60 frames a
  /// second. Returns false once the window is to close.
  bool Warten();
  /// Make the board's image (Raster::Erzeugen, the same vector every frame)
  /// and upload the band of rows it returned, one texel per unit, 16-bit grey.
  void BildZeigen(Fenster& fenster);
  /// Draw the toolbar row (kLeisteHoehe units) along the bottom: clock label,
  /// status label, zoom label, zoom entry; record where the entry landed in
  /// aufteilung_.feld; follow Eingabefeld::Version and AktuellerFokus.
  void LeisteZeichnen(Fenster& fenster);
  /// Give the window tk::Programmsymbol() where the program set one.
  void SymbolSetzen();
  /// Release everything Oeffnen created; the last step of Laufen.
  void Freigeben();

  std::mutex sperre_;  // guards the two marks below; a leaf
  std::condition_variable wach_;
  bool geweckt_ = false;
  bool schliessen_ = false;
  Aufteilung aufteilung_ = kStandardAufteilung;  // the loop's own
  std::vector<uint16_t> bild_;                   // the loop's own
};

}  // namespace pixeltafel::tk
