// The display in a web page: the program built with Emscripten, GLFW's
// Emscripten port on WebGL 2, Dear ImGui. What differs from the desktop, and
// why: README.md beside this file.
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

  /// Runs the board's drawing code on a surface of its own until the browser
  /// has compiled it for speed: from the first frame on (or 2 s at most),
  /// until five passes in a row (a screenful of shapes and its image, about
  /// a millisecond when compiled) take as long as the fastest, for 1.5 s at
  /// most. A browser compiles a page's code lazily, first for a quick start
  /// and, once it has run a while, for speed, in the background: without
  /// this a program's first timings (the game's calibration) would measure
  /// the browser's compiler rather than the machine. Called on the user task
  /// before the run function.
  void Vorwaermen();

  struct Innen;  // the canvas, the frame's state, the image thread (BrowserInnen.h)

 private:
  std::unique_ptr<Innen> innen_;
};

}  // namespace pixeltafel::tk
