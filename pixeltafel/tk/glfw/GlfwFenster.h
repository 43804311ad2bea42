// The part of a display on GLFW that is the same wherever GLFW runs: the
// input callbacks that turn GLFW's input into the window model's raw input,
// and one frame (the board image and the toolbar, drawn and swapped). The
// desktop display (GlfwAnzeige) and the browser's (tk/browser) each own one
// and add what differs between them: the window and its context, the loop and
// its pacing, where a wheel turn is delivered, the layout's characters, and
// where the board image comes from (the Anbindung).
//
// The thread that draws only (the window's context is current there): GLFW
// calls the callbacks on it, and it calls Zeichnen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/glfw/Bildflaeche.h>

struct GLFWwindow;

namespace pixeltafel::tk::glfw {

/// What a display on GLFW decides for itself.
class Anbindung {
 public:
  virtual ~Anbindung();
  /// A wheel turn over `bereich`, in the model's units (kEinheitenProRaste per notch, positive
  /// away from the user), for Fenster::RadGedreht.
  virtual void Rad(float dx, float dy, Bereich bereich) = 0;
  /// The character the keyboard layout puts on a letter or punctuation key
  /// (GLFW key code and scancode), or nullptr when there is none.
  virtual const char* Tastenzeichen(int key, int scancode) = 0;
  /// The board image for a board area of w x h toolkit units, exactly w * h
  /// pixels, row after row, with in `band` the rows that differ from the
  /// image given last (all of them at a new size); nullptr while the image
  /// shown last is current.
  virtual const std::vector<uint16_t>* Bild(int w, int h, Zeilenband& band) = 0;
};

/// A size in toolkit units.
struct Einheiten {
  int breite, hoehe;
};

/// The size a window for `fenster` opens with: the model's content size, or
/// the default content's (kInhaltBreite x kInhaltHoehe) where the model has
/// none yet.
Einheiten Inhaltsgroesse(const Fenster& fenster);

/// Starts GLFW and opens a window for `fenster` (titled as the model, its
/// content size in screen coordinates); `hinweise`, where given, sets GLFW's
/// window hints in between. Null when either fails, with GLFW ended again
/// and `ohneGlfw` or `ohneFenster` said on stderr.
GLFWwindow* FensterOeffnen(const Fenster& fenster, void (*hinweise)(), const char* ohneGlfw,
                           const char* ohneFenster);

class GlfwFenster;

/// Ends what a display opened, whatever of it is there: the window side
/// (released where it was set up), the window, GLFW; leaves `seite` and `win`
/// empty. The one end of both displays, after a failed opening as at the end.
void FensterSchliessen(std::unique_ptr<GlfwFenster>& seite, GLFWwindow*& win);

/// What the primary finger or pen does (GLFW itself knows no touch).
enum class Beruehrung : uint8_t { Druck, Bewegung, Los, Abbruch };

class GlfwFenster {
 public:
  /// `radRaste` is GLFW's scroll offset for one notch away from the user on
  /// this platform (1 on the desktop).
  GlfwFenster(Fenster& fenster, Anbindung& anbindung, GlDialekt dialekt, double radRaste);
  ~GlfwFenster();
  GlfwFenster(const GlfwFenster&) = delete;
  GlfwFenster& operator=(const GlfwFenster&) = delete;

  /// For an open window whose context is current: installs the input
  /// callbacks (through the window's user pointer), the toolbar and the
  /// board's GL objects. `skala` is framebuffer pixels per toolkit unit.
  /// False, with nothing left installed, when the context lacks what the
  /// dialect needs (a line on stderr says what).
  bool Einrichten(GLFWwindow* win, float skala);
  /// Releases the toolbar and the GL objects, where Einrichten set them up;
  /// the window stays.
  void Abbauen();
  /// The context lost every object in it (a WebGL context's loss): the
  /// board's and the toolbar's GL objects are let go of. Nothing may be
  /// drawn until GlWiederhergestellt.
  void GlVerloren();
  /// The context is back, empty: the GL objects are made anew, and the next
  /// frame lays out the toolbar again. The board's texture is empty: the
  /// Anbindung must give the whole image again (Bild). False, with a line on
  /// stderr, when the context no longer has what the dialect needs.
  bool GlWiederhergestellt();

  /// Whether nothing asks the loop to look: no input since the last frame
  /// (or since OhneFrame), and no frame that the toolbar needs after input
  /// (hover, activation) pending.
  bool Ruhig() const;
  /// Whether the toolbar shows other texts or focus than the model holds.
  bool LeisteVeraltet() const;
  /// Whether the next frame is due whatever the listeners repaint: the
  /// window was exposed or resized, input concerned the toolbar (or a frame
  /// it needs after input is pending), or the toolbar is out of date. Input
  /// for the board alone (a key for the board, its release, a drag, a
  /// pointer move over the board) asks for none: what its listeners repaint
  /// wakes the display, and a frame for input that changed nothing would
  /// cost a whole frame and hold the next one back by the pacing.
  bool FrameNoetig() const;
  /// The loop has answered the input since the last frame without a frame
  /// (nothing repainted, FrameNoetig false): it counts as handled.
  void OhneFrame();
  /// An event that woke the loop but reached no callback here may change
  /// how the toolbar looks (ImGui may want to show it): the next frame lays
  /// it out again. The callbacks mark the toolbar themselves, only for input
  /// that concerns it (not a key or a drag for the board).
  void EingabeGemeldet();
  /// The primary finger or pen at (sx, sy), in screen coordinates as GLFW's
  /// cursor position: the same raw input as the primary mouse button and
  /// the pointer. Abbruch ends the gesture as a release off the board: a
  /// drag ends, no tap follows (a second finger made it a pinch).
  void Beruehrt(Beruehrung art, double sx, double sy);
  /// The area under (sx, sy), screen coordinates.
  Bereich BereichBei(double sx, double sy) const;
  /// The window's scale (framebuffer pixels per toolkit unit) or size
  /// changed: the sizes are read again and the toolbar is laid out anew,
  /// its font rasterised at the new scale.
  void Skalieren(float skala);
  /// The zoom entry's rectangle at the last frame, in screen coordinates
  /// (left, top, right, bottom); all negative before the first frame.
  std::array<double, 4> Feldrechteck() const;
  /// Draws one frame: the board image when the Anbindung has a new one, the
  /// toolbar laid out again when it changed or input concerned it; then
  /// swaps.
  void Zeichnen();

  struct Innen;

 private:
  std::unique_ptr<Innen> innen_;
};

}  // namespace pixeltafel::tk::glfw
