// The display backend: what actually puts a window on a screen.
#pragma once

#include <memory>
#include <stop_token>

namespace pixeltafel::tk {

class Fenster;

/// A display runs a window's loop on the calling thread (the window-loop
/// thread): it shows the window, feeds raw input into it (Fenster::Maus...,
/// Fenster::TasteGemeldet, ...), paints its raster and toolbar, and sleeps
/// while nothing changes. Three exist: GlfwAnzeige (a real window),
/// BrowserAnzeige (a canvas in a web page, built with Emscripten) and Kopflos
/// (no display, driven by tests); VorlageAnzeige (tk/vorlage/) is the
/// skeleton a new one starts from.
class Anzeige {
 public:
  virtual ~Anzeige();
  /// Shows `fenster` and runs its loop until it is closed.
  virtual void Laufen(Fenster& fenster) = 0;
  /// Asks the loop for a new frame soon. Safe from any thread, also after the
  /// loop has ended (then it does nothing).
  virtual void Wecken() = 0;
  /// Ends the loop as if the user had closed the window. Any thread.
  virtual void Schliessen() = 0;
  /// Waits until the display runs the board's drawing code at its full
  /// speed, or until `halt` is requested (Pixeltafel::AufwaermenAbwarten).
  /// Returns at once unless the display's code is compiled while it runs
  /// (the browser's); never waits on the window-loop thread.
  virtual void AufwaermenAbwarten(std::stop_token halt);
};

}  // namespace pixeltafel::tk
