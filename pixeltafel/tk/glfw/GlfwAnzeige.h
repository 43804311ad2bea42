// The real display: GLFW 3.3, OpenGL 3.2 core and Dear ImGui.
#pragma once

#include <memory>

#include <pixeltafel/tk/Anzeige.h>

namespace pixeltafel::tk {

/// A real window. The raster is uploaded as a one-channel texture and drawn
/// one image pixel per toolkit unit; the toolbar is Dear ImGui. The loop sleeps in
/// glfwWaitEvents while nothing changes. Wecken() marks the window for a
/// new frame; it posts an empty event only when the loop is asleep in
/// glfwWaitEvents (docs/architecture.md, the display's lock).
class GlfwAnzeige : public Anzeige {
 public:
  GlfwAnzeige();
  ~GlfwAnzeige() override;
  void Laufen(Fenster& fenster) override;
  void Wecken() override;
  void Schliessen() override;

  struct Innen;  // the window, the loop's state, the image and the toolbar

 private:
  std::unique_ptr<Innen> innen_;
};

}  // namespace pixeltafel::tk
