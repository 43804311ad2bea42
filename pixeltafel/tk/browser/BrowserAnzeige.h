// The display in a web page: the program built with Emscripten, GLFW's
// Emscripten port on WebGL 2, Dear ImGui. What differs from the desktop, and
// why, is written at the top of BrowserAnzeige.cpp.
#pragma once

#include <memory>

#include <pixeltafel/tk/Anzeige.h>

namespace pixeltafel::tk {

/// The board on the page's canvas. Laufen hands the browser's main thread to
/// the browser, which calls the frame at every animation frame; it does not
/// return (a page is never closed by the program it shows). Made with
/// std::make_shared: from Laufen on the display keeps itself.
class BrowserAnzeige : public Anzeige, public std::enable_shared_from_this<BrowserAnzeige> {
 public:
  BrowserAnzeige();
  ~BrowserAnzeige() override;
  void Laufen(Fenster& fenster) override;
  void Wecken() override;
  void Schliessen() override;

  struct Innen;  // the canvas, the frame's state, the image thread

 private:
  std::unique_ptr<Innen> innen_;
};

/// Runs the board's drawing code on a surface of its own until the browser
/// has compiled it for speed (a pass over a screenful of shapes takes under
/// 2 ms), for at most a fifth of a second. A browser compiles a page's code
/// lazily, first for a quick start and, once it has run a while, for speed:
/// without this a program's first timings (the game's calibration) would
/// measure the browser's compiler rather than the machine. Called before the
/// program starts.
void Vorwaermen();

}  // namespace pixeltafel::tk
