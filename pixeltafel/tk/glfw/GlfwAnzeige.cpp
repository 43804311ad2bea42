// The real display: opening and closing one GLFW window with an OpenGL 3.2
// core context, and the loop with its pacing. The input callbacks and the
// frame are GlfwFenster's (shared with the browser's display); here the
// wheel is delivered at once, the layout's characters come from GLFW, and
// the board image is made on this thread.
//
// Everything here runs on the window-loop thread (the caller of Laufen), which
// is also the drawing thread, except Wecken and Schliessen, which any thread
// may call. The loop sleeps in glfwWaitEvents while nothing changes; a wake-up
// (a refresh mark, a label text) posts an empty event, so an idle window costs
// no CPU. A wake-up that comes while the loop waits for its next frame only
// marks: the loop looks at the marks when that wait ends, and a board that
// changes at every frame (a game) is painted without a single round trip
// through the window system.
//
// The window is sized so that its framebuffer is Breite() x Hoehe() toolkit
// units times the window's scale (tk/Skalierung.h).

#include <pixeltafel/tk/glfw/GlfwAnzeige.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Raster.h>
#include <pixeltafel/tk/Skalierung.h>
#include <pixeltafel/tk/Symbol.h>
#include <pixeltafel/tk/Zeitmarken.h>
#include <pixeltafel/tk/glfw/GlfwFenster.h>

namespace pixeltafel::tk {

namespace {

using Uhr = std::chrono::steady_clock;

// At most about 60 frames a second: input that comes faster is handled at
// once but painted together.
constexpr auto kFrameAbstand = std::chrono::microseconds(16'000);

// How long a frame waits for the listeners of the input before it: one
// frame interval, which never shows their repaint later than drawing at once
// would (docs/architecture.md, "From input to the frame that answers it").
constexpr auto kEingabeFrist = kFrameAbstand;

// The global factor where the board set one; else the ratio of a system that
// scales no program, the inverse of the primary monitor's content scale.
float GlobalerFaktor() {
  if (const auto global = GlobaleSkalierung()) return *global;
  float y = 0;
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
    float x = 0;
    glfwGetMonitorContentScale(monitor, &x, &y);
  }
  return y > 0 ? 1.0f / y : 1.0f;
}

// An OpenGL 3.2 core context; the window shown only once its size is right.
void Fensterhinweise() {
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_FALSE);
}

}  // namespace

// The display's state, and what it decides for the window's shared side.
struct GlfwAnzeige::Innen : glfw::Anbindung {
  // --- Any thread ----------------------------------------------------------------
  // Guards `aktiv`, so that glfwPostEmptyEvent never runs before glfwInit or
  // after glfwTerminate.
  std::mutex sperre;
  bool aktiv = false;
  std::atomic<bool> geweckt{false};
  std::atomic<bool> schliessen{false};
  // The loop is in, or about to enter, glfwWaitEvents: only then does a
  // wake-up need the empty event. Set before the loop's last look at
  // `geweckt`, read after a waker's mark (both sequentially consistent), so
  // either the loop sees the mark or the waker sees the sleeper.
  std::atomic<bool> schlaeft{false};

  // --- Window-loop thread only ------------------------------------------------------
  Fenster* fenster = nullptr;
  GLFWwindow* win = nullptr;
  std::unique_ptr<glfw::GlfwFenster> seite;
  std::vector<uint16_t> raster;

  // The wheel zooms at once, on this thread, even while a listener blocks.
  void Rad(float dx, float dy, Bereich bereich) override { fenster->RadGedreht(dx, dy, bereich); }
  const char* Tastenzeichen(int key, int scancode) override { return glfwGetKeyName(key, scancode); }
  const std::vector<uint16_t>* Bild(int w, int h, Zeilenband& band) override {
    const auto& r = fenster->HoleInhalt().raster;
    if (!r) return nullptr;
    band = r->Erzeugen(w, h, raster);
    return band ? &raster : nullptr;
  }

  bool Oeffnen();
  void Schliessen();
};

// --- Opening and closing ---------------------------------------------------------------

using Innen = GlfwAnzeige::Innen;

bool Innen::Oeffnen() {
  win = glfw::FensterOeffnen(*fenster, Fensterhinweise, "Pixeltafel: no display to open a window on",
                             "Pixeltafel: cannot open an OpenGL 3.2 window");
  if (win == nullptr) return false;
  const float global = GlobalerFaktor();
  const auto [einheitenBreite, einheitenHoehe] = glfw::Inhaltsgroesse(*fenster);
  float inhaltX = 0, inhaltY = 0;
  glfwGetWindowContentScale(win, &inhaltX, &inhaltY);
  const float skala = Fensterskala(global, inhaltY);
  // Size the window so that its framebuffer has the content's size in units
  // times the scale, also where screen coordinates are not pixels (a Retina
  // Mac).
  const int breite = static_cast<int>(std::lround(static_cast<float>(einheitenBreite) * skala));
  const int hoehe = static_cast<int>(std::lround(static_cast<float>(einheitenHoehe) * skala));
  int fbw = 0, fbh = 0, ww = 0, wh = 0;
  glfwGetFramebufferSize(win, &fbw, &fbh);
  glfwGetWindowSize(win, &ww, &wh);
  if (fbw > 0 && fbh > 0 && (fbw != breite || fbh != hoehe)) {
    glfwSetWindowSize(win, static_cast<int>(std::lround(static_cast<double>(breite) * ww / fbw)),
                      static_cast<int>(std::lround(static_cast<double>(hoehe) * wh / fbh)));
  }
  glfwSetWindowSizeLimits(win, static_cast<int>(std::lround(kInhaltBreite / 2 * skala)),
                          static_cast<int>(std::lround((kLeisteHoehe + kAbstand + 1) * skala)),
                          GLFW_DONT_CARE, GLFW_DONT_CARE);

  // The program's own icon, where it gave one; else the system's default
  // (on Windows the executable's icon resource).
  if (const auto symbol = Programmsymbol()) {
    std::vector<uint8_t> pixel = symbol->rgba;
    GLFWimage bildchen{symbol->breite, symbol->hoehe, pixel.data()};
    glfwSetWindowIcon(win, 1, &bildchen);
  }

  glfwMakeContextCurrent(win);
  glfwSwapInterval(0);  // the loop paces itself; it must never wait on a swap
  seite = std::make_unique<glfw::GlfwFenster>(*fenster, *this, glfw::GlDialekt::Kern32, 1.0);
  if (!seite->Einrichten(win, skala)) {
    glfw::FensterSchliessen(seite, win);
    return false;
  }

  {
    std::lock_guard<std::mutex> l(sperre);
    aktiv = true;
  }
  glfwShowWindow(win);
  return true;
}

void Innen::Schliessen() {
  {
    std::lock_guard<std::mutex> l(sperre);
    aktiv = false;
  }
  glfw::FensterSchliessen(seite, win);
}

// --- The display -------------------------------------------------------------------------------

GlfwAnzeige::GlfwAnzeige() : innen_(std::make_unique<Innen>()) {}

GlfwAnzeige::~GlfwAnzeige() = default;

void GlfwAnzeige::Laufen(Fenster& fenster) {
  Innen& in = *innen_;
  if (in.schliessen.load()) return;  // closed before it was ever shown
  in.fenster = &fenster;
  if (!in.Oeffnen()) return;

  glfw::GlfwFenster& seite = *in.seite;
  auto letzterFrame = Uhr::now() - kFrameAbstand;
  const auto offen = [&in] { return !glfwWindowShouldClose(in.win) && !in.schliessen.load(); };
  while (offen()) {
    // Each of GLFW's waits handles the events that are there when it ends,
    // as glfwPollEvents would: the events are looked for once more below
    // only when no wait ran (a frame already due), since every look is a
    // few system calls and, on X11, a flush to the server.
    bool gewartet = false;
    // Pace: no frame before one frame interval since the last; whatever
    // arrives until then is painted together.
    for (auto rest = letzterFrame + kFrameAbstand - Uhr::now(); rest.count() > 0 && offen();
         rest = letzterFrame + kFrameAbstand - Uhr::now()) {
      glfwWaitEventsTimeout(std::chrono::duration<double>(rest).count());
      gewartet = true;
    }
    if (seite.Ruhig() && offen()) {
      in.schlaeft.store(true);
      if (!in.geweckt.load()) {
        glfwWaitEvents();
        gewartet = true;
        // Also an event none of our callbacks sees is worth a frame: ImGui
        // may want to show it. Input that one saw has said itself whether
        // it concerns the toolbar (a key for the board does not, and its
        // listener's wake-up comes only later, from the UI event thread).
        if (!in.geweckt.load() && seite.Ruhig()) seite.EingabeGemeldet();
      }
      in.schlaeft.store(false);
    }
    if (!gewartet) glfwPollEvents();
    if (!offen()) break;

    // The input this frame was woken for (or that came while the loop
    // waited for it) went to the UI event thread; the frame shows what its
    // listeners repainted, or a frame interval would pass before it did.
    // The display's lock is not held here, and the mark is cleared only
    // afterwards, so the listeners' wake-ups are painted now.
    fenster.AbwartenVorDemFrame(kEingabeFrist);
    PIXELTAFEL_ZEITMARKE(Abgewartet);
    // Input whose listeners repainted nothing, and that needs no frame of
    // its own (a key's release, a pointer move over the board), is answered
    // without one, as a program of its own would: a frame costs as much as
    // any other, and the next input would wait for the pacing behind it.
    if (!in.geweckt.exchange(false) && !seite.FrameNoetig()) {
      seite.OhneFrame();
      PIXELTAFEL_ZEITMARKEN_OHNE_FRAME();
      continue;
    }
    letzterFrame = Uhr::now();
    seite.Zeichnen();
  }
  PIXELTAFEL_ZEITMARKEN_MELDEN();
  in.Schliessen();
}

void GlfwAnzeige::Wecken() {
  PIXELTAFEL_ZEITMARKE(Geweckt);
  innen_->geweckt.store(true);
  // A loop that is not asleep sees the mark at its next frame; the empty
  // event is a round trip through the window system (the X server on X11).
  if (!innen_->schlaeft.load()) return;
  std::lock_guard<std::mutex> l(innen_->sperre);
  if (innen_->aktiv) glfwPostEmptyEvent();
}

void GlfwAnzeige::Schliessen() {
  innen_->schliessen.store(true);
  Wecken();
}

}  // namespace pixeltafel::tk
