// The real display: opening and closing one GLFW window with an OpenGL 3.2
// core context, the loop with its pacing, and the GLFW callbacks that feed
// raw input into the window model. The board image (Bildflaeche) and the
// toolbar (Leiste) draw themselves; the key tables are GlfwEingabe.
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
// Toolkit units and device pixels: the window's scale (tk/Skalierung.h) is
// the number of framebuffer pixels per toolkit unit, normally 1. The window is
// sized so that its framebuffer is Breite() x Hoehe() units times the scale;
// pointer positions (GLFW screen coordinates) are converted to units; the
// raster is made at the board area's size in units and drawn scaled by the
// window's scale; ImGui works in units too. So the colour callback and the
// pointer mapping divide the same numbers by the zoom.

#include <pixeltafel/tk/glfw/GlfwAnzeige.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Raster.h>
#include <pixeltafel/tk/Skalierung.h>
#include <pixeltafel/tk/Symbol.h>
#include <pixeltafel/tk/glfw/Bildflaeche.h>
#include <pixeltafel/tk/glfw/GlfwEingabe.h>
#include <pixeltafel/tk/glfw/Leiste.h>

namespace pixeltafel::tk {

namespace {

using Uhr = std::chrono::steady_clock;

// At most about 60 frames a second: input that comes faster is handled at
// once but painted together.
constexpr auto kFrameAbstand = std::chrono::microseconds(16'000);
// After input that concerns the toolbar ImGui needs a frame or two to show
// its consequences (hover, activation); after that the loop sleeps again.
constexpr int kNachlaufFrames = 2;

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

}  // namespace

// The display's state; the GLFW callbacks reach it through the window's user
// pointer.
struct GlfwAnzeige::Innen {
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
  glfw::Bildflaeche bild;
  glfw::Leiste leiste;
  std::vector<uint16_t> raster;
  // The window's size in screen coordinates and its framebuffer's in pixels,
  // kept by GLFW's size callbacks: asking each frame would be two round
  // trips to the X server.
  int fensterBreite = 0;
  int fensterHoehe = 0;
  int fbBreite = 0;
  int fbHoehe = 0;
  // Framebuffer pixels per screen coordinate (2 on a Retina Mac, else 1).
  double skalaX = 1;
  double skalaY = 1;
  // The window's scale: framebuffer pixels per toolkit unit.
  float skala = 1;
  // Input arrived since the last frame.
  bool eingabe = false;
  // Input that may change how the toolbar looks (the pointer over it, keys
  // for the entry, the pointer entering or leaving the window): the toolbar
  // is laid out again for it, and for a frame or two after it.
  bool leisteBetroffen = false;
  Bereich letzterBereich = Bereich::Flaeche;
  // The board area's size in toolkit units at the last frame.
  int flaecheBreite = kInhaltBreite;
  int flaecheHoehe = kFlaecheHoehe;

  /// Cursor position in toolkit units.
  void Zeiger(double sx, double sy, float& x, float& y) const {
    x = static_cast<float>(sx * skalaX / skala);
    y = static_cast<float>(sy * skalaY / skala);
  }
  // The area of (x, y); marks the toolbar when the pointer is or was over it.
  Bereich Zeigerbereich(float x, float y) {
    const Bereich b = BereichVon(x, y);
    if (b != Bereich::Flaeche || letzterBereich != Bereich::Flaeche) leisteBetroffen = true;
    letzterBereich = b;
    return b;
  }
  Bereich BereichVon(float x, float y) const {
    if (leiste.AufDemFeld(x, y)) return Bereich::Eingabe;
    if (x >= 0 && y >= 0 && x < static_cast<float>(flaecheBreite) && y < static_cast<float>(flaecheHoehe)) {
      return Bereich::Flaeche;
    }
    return Bereich::Leiste;
  }

  bool Oeffnen();
  void Schliessen();
  void Frame(bool neuLegen);
};

namespace {

using Innen = GlfwAnzeige::Innen;

Innen& Von(GLFWwindow* win) { return *static_cast<Innen*>(glfwGetWindowUserPointer(win)); }

// --- GLFW callbacks: installed before ImGui's, which chain to them ------------------

void MausKnopf(GLFWwindow* win, int knopf, int aktion, int /*mods*/) {
  auto& in = Von(win);
  in.eingabe = true;
  const auto taste = glfw::MaustasteVon(knopf);
  if (!taste) return;
  double sx = 0, sy = 0;
  glfwGetCursorPos(win, &sx, &sy);
  float x = 0, y = 0;
  in.Zeiger(sx, sy, x, y);
  const Bereich b = in.Zeigerbereich(x, y);
  if (aktion == GLFW_PRESS) {
    in.fenster->MausGedrueckt(*taste, x, y, b);
  } else if (aktion == GLFW_RELEASE) {
    in.fenster->MausLosgelassen(*taste, x, y, b);
  }
}

void MausBewegung(GLFWwindow* win, double sx, double sy) {
  auto& in = Von(win);
  in.eingabe = true;
  float x = 0, y = 0;
  in.Zeiger(sx, sy, x, y);
  in.fenster->MausBewegt(x, y, in.Zeigerbereich(x, y));
}

void Rad(GLFWwindow* win, double dx, double dy) {
  auto& in = Von(win);
  in.eingabe = true;
  double sx = 0, sy = 0;
  glfwGetCursorPos(win, &sx, &sy);
  float x = 0, y = 0;
  in.Zeiger(sx, sy, x, y);
  // GLFW's yoffset is positive when the wheel turns away from the user, as
  // the model wants; one notch is 1 here and 10 there. With Shift held the
  // vertical wheel scrolls sideways, so its vertical delta is 0.
  float rx = static_cast<float>(dx * 10.0);
  float ry = static_cast<float>(dy * 10.0);
  if (glfwGetKey(win, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS ||
      glfwGetKey(win, GLFW_KEY_RIGHT_SHIFT) == GLFW_PRESS) {
    if (rx == 0) rx = ry;
    ry = 0;
  }
  in.fenster->RadGedreht(rx, ry, in.Zeigerbereich(x, y));
}

void TasteCb(GLFWwindow* win, int key, int scancode, int aktion, int mods) {
  auto& in = Von(win);
  in.eingabe = true;
  // Keys are the entry's only while it has the focus (a focus change itself
  // shows in the toolbar's state); ImGui sees none of the others.
  if (in.fenster->AktuellerFokus() == Fokus::Eingabe) {
    in.leisteBetroffen = true;
    in.leiste.Taste(key, scancode, aktion, mods);
  }
  const auto a = glfw::AktionVon(aktion);
  if (!a) return;
  const Taste t = glfw::TasteVon(key);
  if (t == Taste::Unbekannt) return;
  const char* zeichen = nullptr;
  if (t == Taste::Zeichen) zeichen = glfwGetKeyName(key, scancode);
  in.fenster->TasteGemeldet(t, *a, glfw::ModifikatorenVon(mods), zeichen != nullptr ? zeichen : "");
}

void ZeichenCb(GLFWwindow* win, unsigned int c) {
  auto& in = Von(win);
  in.eingabe = true;
  if (in.fenster->AktuellerFokus() == Fokus::Eingabe) {
    in.leisteBetroffen = true;
    in.leiste.Zeichen(c);
  }
}

void Auffrischen(GLFWwindow* win) { Von(win).eingabe = true; }

void FensterGroesse(GLFWwindow* win, int w, int h) {
  auto& in = Von(win);
  in.fensterBreite = w;
  in.fensterHoehe = h;
  in.eingabe = true;
}

void FbGroesse(GLFWwindow* win, int w, int h) {
  auto& in = Von(win);
  in.fbBreite = w;
  in.fbHoehe = h;
  in.eingabe = true;
}

}  // namespace

// --- Opening and closing ---------------------------------------------------------------

bool Innen::Oeffnen() {
  if (!glfwInit()) {
    std::fprintf(stderr, "Pixeltafel: no display to open a window on\n");
    return false;
  }
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  // Shown only once its size is right.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_FALSE);
  const float global = GlobalerFaktor();
  const int einheitenBreite = fenster->Breite() > 0 ? fenster->Breite() : kInhaltBreite;
  const int einheitenHoehe = fenster->Hoehe() > 0 ? fenster->Hoehe() : kInhaltHoehe;
  win = glfwCreateWindow(einheitenBreite, einheitenHoehe, fenster->Titel().c_str(), nullptr, nullptr);
  if (win == nullptr) {
    std::fprintf(stderr, "Pixeltafel: cannot open an OpenGL 3.2 window\n");
    glfwTerminate();
    return false;
  }
  float inhaltX = 0, inhaltY = 0;
  glfwGetWindowContentScale(win, &inhaltX, &inhaltY);
  skala = Fensterskala(global, inhaltY);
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
  glfwSetWindowUserPointer(win, this);
  glfwSetMouseButtonCallback(win, MausKnopf);
  glfwSetCursorPosCallback(win, MausBewegung);
  glfwSetScrollCallback(win, Rad);
  glfwSetWindowRefreshCallback(win, Auffrischen);
  glfwSetWindowSizeCallback(win, FensterGroesse);
  glfwSetFramebufferSizeCallback(win, FbGroesse);
  leiste.Oeffnen(win, skala);
  // Keys and characters reach ImGui through the toolbar's queue (Leiste), not
  // through ImGui's own callbacks.
  glfwSetKeyCallback(win, TasteCb);
  glfwSetCharCallback(win, ZeichenCb);
  if (!bild.Oeffnen()) {
    leiste.Schliessen();
    glfwDestroyWindow(win);
    win = nullptr;
    glfwTerminate();
    return false;
  }

  {
    std::lock_guard<std::mutex> l(sperre);
    aktiv = true;
  }
  glfwShowWindow(win);
  // The sizes as they are now; from here on the callbacks follow them.
  glfwGetWindowSize(win, &fensterBreite, &fensterHoehe);
  glfwGetFramebufferSize(win, &fbBreite, &fbHoehe);
  return true;
}

void Innen::Schliessen() {
  {
    std::lock_guard<std::mutex> l(sperre);
    aktiv = false;
  }
  bild.Schliessen();
  leiste.Schliessen();
  glfwDestroyWindow(win);
  win = nullptr;
  glfwTerminate();
}

// --- One frame ------------------------------------------------------------------------------

void Innen::Frame(bool neuLegen) {
  const int fbw = fbBreite, fbh = fbHoehe, ww = fensterBreite, wh = fensterHoehe;
  if (fbw <= 0 || fbh <= 0 || ww <= 0 || wh <= 0) return;  // minimised
  skalaX = static_cast<double>(fbw) / ww;
  skalaY = static_cast<double>(fbh) / wh;

  // The board area is everything above the toolbar row and its gap, in units.
  const int einheitenBreite = static_cast<int>(static_cast<float>(fbw) / skala);
  const int einheitenHoehe = static_cast<int>(static_cast<float>(fbh) / skala);
  flaecheBreite = einheitenBreite;
  flaecheHoehe = std::max(0, einheitenHoehe - kLeisteHoehe - kAbstand);
  const auto& r = fenster->HoleInhalt().raster;
  if (r && flaecheHoehe > 0) {
    if (const Zeilenband band = r->Erzeugen(flaecheBreite, flaecheHoehe, raster)) {
      bild.Hochladen(raster, flaecheBreite, flaecheHoehe, band);
    }
  }

  // The toolbar is laid out and drawn into its picture only when something
  // it shows changed or input may have changed it (hover, the entry); in
  // between a frame is the board's quad and the toolbar's.
  const int leistePixel = fbh - static_cast<int>(std::lround(static_cast<float>(flaecheHoehe) * skala));
  const auto grund = leiste.Grundfarbe();
  if (neuLegen || !bild.HatLeiste(fbw, leistePixel) || leiste.Veraltet(*fenster)) {
    if (bild.LeisteBeginnen(fbw, leistePixel, grund.data())) {
      // The rest of the queued keys go to ImGui in the next frames.
      if (leiste.Aufbauen(*fenster, einheitenBreite, einheitenHoehe - flaecheHoehe, flaecheHoehe, skala,
                          skalaX / skala, skalaY / skala)) {
        eingabe = leisteBetroffen = true;
      }
      leiste.Zeichnen();
      bild.LeisteBeenden();
    }
  }
  bild.Zeichnen(skala, fbw, fbh, grund.data());
  glfwSwapBuffers(win);
}

// --- The display -------------------------------------------------------------------------------

GlfwAnzeige::GlfwAnzeige() : innen_(std::make_unique<Innen>()) {}

GlfwAnzeige::~GlfwAnzeige() = default;

void GlfwAnzeige::Laufen(Fenster& fenster) {
  Innen& in = *innen_;
  if (in.schliessen.load()) return;  // closed before it was ever shown
  in.fenster = &fenster;
  if (!in.Oeffnen()) return;

  int nachlauf = kNachlaufFrames;  // the first frames lay out the toolbar
  auto letzterFrame = Uhr::now() - kFrameAbstand;
  const auto offen = [&in] { return !glfwWindowShouldClose(in.win) && !in.schliessen.load(); };
  while (offen()) {
    // Pace: no frame before one frame interval since the last; whatever
    // arrives until then is painted together.
    for (auto rest = letzterFrame + kFrameAbstand - Uhr::now(); rest.count() > 0 && offen();
         rest = letzterFrame + kFrameAbstand - Uhr::now()) {
      glfwWaitEventsTimeout(std::chrono::duration<double>(rest).count());
    }
    if (nachlauf == 0 && !in.eingabe && offen()) {
      in.schlaeft.store(true);
      if (!in.geweckt.load()) {
        glfwWaitEvents();
        // Also an event none of our callbacks sees (focus, pointer entering)
        // is worth a frame: ImGui may want to show it.
        if (!in.geweckt.load()) in.eingabe = in.leisteBetroffen = true;
      }
      in.schlaeft.store(false);
    }
    glfwPollEvents();
    if (!offen()) break;

    in.geweckt.store(false);
    const bool leiste = in.leisteBetroffen;
    in.eingabe = in.leisteBetroffen = false;
    letzterFrame = Uhr::now();
    in.Frame(leiste || nachlauf > 0);
    nachlauf = leiste ? kNachlaufFrames : std::max(0, nachlauf - 1);
  }
  in.Schliessen();
}

void GlfwAnzeige::Wecken() {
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
