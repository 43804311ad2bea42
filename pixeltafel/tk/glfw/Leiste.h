// The toolbar: Dear ImGui with its GLFW and OpenGL 3 backends, the light
// theme, the font, the row of labels (clock, status, "Zoom:") and the zoom
// entry, and the queue that hands keys and characters to ImGui.
//
// Owns the ImGui context and the entry's edit buffer. Window-loop thread
// only, with the window's OpenGL context current. ImGui works in toolkit
// units here, whatever the window's scale.
#pragma once

#include <array>
#include <memory>

#include <pixeltafel/tk/glfw/Bildflaeche.h>

struct GLFWwindow;

namespace pixeltafel::tk {
class Fenster;
}

namespace pixeltafel::tk::glfw {

class Leiste {
 public:
  Leiste();
  ~Leiste();
  Leiste(const Leiste&) = delete;
  Leiste& operator=(const Leiste&) = delete;

  /// Creates the ImGui context for `win`, with the theme and the font at the
  /// window's scale (framebuffer pixels per toolkit unit), drawing with the
  /// context's OpenGL dialect.
  void Oeffnen(GLFWwindow* win, float skala, GlDialekt dialekt);
  /// Destroys the ImGui context.
  void Schliessen();
  /// The context lost every object in it (a WebGL context's loss): the
  /// OpenGL backend lets go of its objects, the font's texture among them.
  void GlVerloren();
  /// The context is back, empty: the backend makes its objects anew.
  void GlNeu();

  /// A key or a character for the entry, in arrival order (GLFW callbacks).
  void Taste(int key, int scancode, int aktion, int mods);
  void Zeichen(unsigned int c);

  /// Whether what the toolbar shows changed since it was last laid out: a
  /// label's text, the entry's text or the focus.
  bool Veraltet(const Fenster& fenster) const;

  /// Lays out the toolbar in a region of breite x hoehe toolkit units at the
  /// bottom of the window, whose top lies `oben` units below the window's
  /// top: the gap above the row, then the row. A `skala` other than the last
  /// one has the font rasterised again. zeigerX and zeigerY turn
  /// GLFW's cursor position into toolkit units. Returns whether keys are
  /// still queued for the next frames.
  bool Aufbauen(Fenster& fenster, int breite, int hoehe, int oben, float skala, double zeigerX,
                double zeigerY);
  /// Draws the region laid out last into the current framebuffer, which has
  /// its size in pixels.
  void Zeichnen();
  /// The window's ground colour (red, green, blue from 0 to 1).
  std::array<float, 3> Grundfarbe() const;

  /// The zoom entry's rectangle at the last frame (left, top, right, bottom
  /// in the window's toolkit units); all -1 before the first.
  std::array<float, 4> Feldrechteck() const;

 private:
  struct Innen;
  std::unique_ptr<Innen> innen_;
};

}  // namespace pixeltafel::tk::glfw
