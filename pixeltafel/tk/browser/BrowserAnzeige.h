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

  /// Waits until the page runs the board's drawing code at its full speed
  /// and its own start no longer takes the processor, for a bounded time,
  /// or until `halt` is requested; on the main thread it returns at once.
  /// Why, what the warm-up does and when it is over: README.md ("The
  /// warm-up"); its bounds are Vorwaermen.cpp's. A program starts at once
  /// and need not wait; one that times its own drawing at its start (the
  /// game's speed calibration) waits here first, or it would measure the
  /// browser's compiler and the page's start.
  void AufwaermenAbwarten(std::stop_token halt) override;

  struct Innen;  // the canvas, the frame's state, the image thread (BrowserInnen.h)

 private:
  std::unique_ptr<Innen> innen_;
};

}  // namespace pixeltafel::tk
