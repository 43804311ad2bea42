// The display in a web page: the program built with Emscripten, GLFW's
// Emscripten port on WebGL 2, Dear ImGui. What differs from the desktop, and
// why, is written at the top of BrowserAnzeige.cpp.
#pragma once

#include <memory>

#include <pixeltafel/tk/Anzeige.h>

namespace pixeltafel::tk {

/// The board on the page's canvas. Laufen hands the browser's main thread to
/// the browser, which calls the frame at every animation frame; it does not
/// return (a page is never closed by the program it shows).
class BrowserAnzeige : public Anzeige {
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

}  // namespace pixeltafel::tk
