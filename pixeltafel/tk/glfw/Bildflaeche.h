// Presenting a frame: two textured quads that cover the window. Above, the
// board: the raster's 16-bit grey image as a one-channel texture, drawn by a
// small shader that reads its one channel as grey, so the image goes to the
// GPU as it is (OpenGL 3.2 core has no texture swizzle; OpenGL ES 3.0, which
// is WebGL 2, has no normalised 16-bit texture, so there the texture holds
// the integers and the shader divides). Below, the
// toolbar: a picture the toolbar renders into only when it changed (an
// offscreen framebuffer), so a frame in which only the board moved costs two
// quads and no toolbar rendering.
//
// Owns the textures, the framebuffer, the shader program and an empty vertex
// array (the quads' corners come from gl_VertexID). Window-loop thread only,
// with the window's OpenGL context current.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <pixeltafel/Leinwand.h>

namespace pixeltafel::tk::glfw {

/// The OpenGL the pictures are drawn with: OpenGL 3.2 core (GLSL 1.50) on the
/// desktop, OpenGL ES 3.0 (GLSL ES 3.00) where WebGL 2 is all there is.
enum class GlDialekt : uint8_t { Kern32, Es30 };

class Bildflaeche {
 public:
  Bildflaeche();
  ~Bildflaeche();
  Bildflaeche(const Bildflaeche&) = delete;
  Bildflaeche& operator=(const Bildflaeche&) = delete;

  /// Creates the GL objects for the context's dialect; false (with a line on
  /// stderr) when the context lacks what that dialect guarantees.
  bool Oeffnen(GlDialekt dialekt);
  /// Deletes the GL objects.
  void Schliessen();
  /// The context lost every object in it (a WebGL context's loss): lets go
  /// of them, without a wait for the driver (what it would wait for is gone
  /// with the context). Oeffnen makes them anew in the restored context.
  void Verloren();

  /// Uploads a w x h image (row after row, top row first): all of it at a
  /// new size, else only the rows in `band`, the ones the raster changed (in
  /// a game most of the board stands still from frame to frame).
  void Hochladen(const std::vector<uint16_t>& bild, int w, int h, Zeilenband band);
  /// Whether an image has been uploaded.
  bool HatBild() const;
  /// Directs drawing into the toolbar's picture of w x h framebuffer pixels
  /// (made anew when the size changed), cleared to the colour rgb. Returns
  /// false when there is no picture to draw into.
  bool LeisteBeginnen(int w, int h, const float rgb[3]);
  /// Back to the window.
  void LeisteBeenden();
  /// Whether the toolbar's picture exists at w x h.
  bool HatLeiste(int w, int h) const;

  /// Draws a frame of fbBreite x fbHoehe pixels: the board image from the
  /// top-left corner, each texel `skala` pixels wide and high, and the
  /// toolbar's picture along the bottom, 1:1. What neither covers (a window
  /// wider than the board at a fractional scale) gets the colour rgb.
  void Zeichnen(float skala, int fbBreite, int fbHoehe, const float rgb[3]);

 private:
  struct Innen;
  std::unique_ptr<Innen> innen_;
};

}  // namespace pixeltafel::tk::glfw
