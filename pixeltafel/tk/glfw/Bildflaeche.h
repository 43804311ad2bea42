// Presenting the board: the raster's 16-bit grey image as a one-channel
// texture, drawn by a small GLSL 1.50 shader that reads its red channel as
// grey. The image goes to the GPU as it is: no per-pixel conversion on the
// CPU (OpenGL 3.2 core has no texture swizzle; the shader does that job).
//
// Owns the texture, the shader program and an empty vertex array (the quad's
// corners come from gl_VertexID). Window-loop thread only, with the window's
// OpenGL context current.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pixeltafel::tk::glfw {

class Bildflaeche {
 public:
  Bildflaeche();
  ~Bildflaeche();
  Bildflaeche(const Bildflaeche&) = delete;
  Bildflaeche& operator=(const Bildflaeche&) = delete;

  /// Creates the GL objects; false (with a line on stderr) when the context
  /// lacks what OpenGL 3.2 core guarantees.
  bool Oeffnen();
  /// Deletes the GL objects.
  void Schliessen();

  /// Uploads a w x h image (row after row, top row first).
  void Hochladen(const std::vector<uint16_t>& bild, int w, int h);
  /// Whether an image has been uploaded.
  bool HatBild() const;
  /// Draws the image with its top-left corner at the framebuffer's top-left,
  /// each texel `skala` framebuffer pixels wide and high, in a framebuffer of
  /// height fbHoehe.
  void Zeichnen(float skala, int fbHoehe);

 private:
  struct Innen;
  std::unique_ptr<Innen> innen_;
};

}  // namespace pixeltafel::tk::glfw
