// Toolkit units and device pixels: the window's scale (tk/Skalierung.h) is
// the number of framebuffer pixels per toolkit unit, normally 1. Pointer
// positions (GLFW screen coordinates) are converted to units; the raster is
// made at the board area's size in units and drawn scaled by the window's
// scale; ImGui works in units too. So the colour callback and the pointer
// mapping divide the same numbers by the zoom.
#include <pixeltafel/tk/glfw/GlfwFenster.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <pixeltafel/tk/Aufteilung.h>
#include <pixeltafel/tk/Plattform.h>
#include <pixeltafel/tk/Zeitmarken.h>
#include <pixeltafel/tk/glfw/GlfwEingabe.h>
#include <pixeltafel/tk/glfw/Leiste.h>

namespace pixeltafel::tk::glfw {

namespace {

// After input that concerns the toolbar ImGui needs a frame or two to show
// its consequences (hover, activation); after that the loop sleeps again.
constexpr int kNachlaufFrames = 2;

}  // namespace

Anbindung::~Anbindung() = default;

Einheiten Inhaltsgroesse(const Fenster& fenster) {
  return {fenster.Breite() > 0 ? fenster.Breite() : kInhaltBreite,
          fenster.Hoehe() > 0 ? fenster.Hoehe() : kInhaltHoehe};
}

GLFWwindow* FensterOeffnen(const Fenster& fenster, void (*hinweise)(), const char* ohneGlfw,
                           const char* ohneFenster) {
  if (!glfwInit()) {
    std::fprintf(stderr, "%s\n", ohneGlfw);
    return nullptr;
  }
  if (hinweise != nullptr) hinweise();
  const Einheiten groesse = Inhaltsgroesse(fenster);
  GLFWwindow* win =
      glfwCreateWindow(groesse.breite, groesse.hoehe, fenster.Titel().c_str(), nullptr, nullptr);
  if (win == nullptr) {
    std::fprintf(stderr, "%s\n", ohneFenster);
    glfwTerminate();
  }
  return win;
}

void FensterSchliessen(std::unique_ptr<GlfwFenster>& seite, GLFWwindow*& win) {
  if (seite) seite->Abbauen();
  seite.reset();
  if (win != nullptr) glfwDestroyWindow(win);
  win = nullptr;
  LecksJetztPruefen();  // while the GL driver is still loaded
  glfwTerminate();
}

struct GlfwFenster::Innen {
  Innen(Fenster& f, Anbindung& a, GlDialekt d, double raste)
      : fenster(f), anbindung(a), dialekt(d), radRaste(raste) {}

  Fenster& fenster;
  Anbindung& anbindung;
  const GlDialekt dialekt;
  const double radRaste;
  GLFWwindow* win = nullptr;
  Bildflaeche bild;
  Leiste leiste;
  bool eingerichtet = false;  // Einrichten succeeded, Abbauen has not run
  // The window's size in screen coordinates and its framebuffer's in pixels,
  // kept by GLFW's size callbacks: asking at every frame would be two round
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
  // Input arrived since the last frame. Input for the board alone asks for
  // no frame of its own: what its listeners repaint wakes the display.
  bool eingabe = false;
  // The window needs its picture again (exposed, resized, its context
  // renewed), whatever the board does.
  bool zeigen = false;
  // Input that may change how the toolbar looks (the pointer over it, keys
  // for the entry, the pointer entering or leaving the window): the toolbar
  // is laid out again for it, and for a frame or two after it.
  bool leisteBetroffen = false;
  int nachlauf = kNachlaufFrames;  // the first frames lay out the toolbar
  // Whether the last key pressed (or repeated) went to the entry: the
  // characters it types go with it.
  bool zeichenFuerDasFeld = false;
  Bereich letzterBereich = Bereich::Flaeche;
  // The board area's size in toolkit units at the last frame (the entry's
  // place comes from the toolbar).
  Aufteilung aufteilung;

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
    Aufteilung jetzt = aufteilung;
    jetzt.feld = leiste.Feldrechteck();
    return jetzt.BereichBei(x, y);
  }
  // The pointer's position at the event being handled, in units, and its
  // area: the last move's, in event order. Asking GLFW would give where the
  // pointer is now (on X11 a query to the server), and a loop that lags
  // behind its input (a slow build, a loaded machine) would put a click where
  // a later move has taken the pointer. Before the first move, GLFW's.
  bool zeigerBekannt = false;
  double zeigerX = 0;
  double zeigerY = 0;
  Bereich ZeigerJetzt(float& x, float& y) {
    if (!zeigerBekannt) glfwGetCursorPos(win, &zeigerX, &zeigerY);
    Zeiger(zeigerX, zeigerY, x, y);
    return Zeigerbereich(x, y);
  }

  // A pointer move to (sx, sy), screen coordinates.
  void Bewegt(double sx, double sy) {
    PIXELTAFEL_ZEITMARKE(Eingabe);
    eingabe = true;
    zeigerBekannt = true;
    zeigerX = sx;
    zeigerY = sy;
    float x = 0, y = 0;
    Zeiger(sx, sy, x, y);
    fenster.MausBewegt(x, y, Zeigerbereich(x, y));
  }

  void Frame(bool neuLegen);
};

namespace {

using Innen = GlfwFenster::Innen;

Innen& Von(GLFWwindow* win) { return *static_cast<Innen*>(glfwGetWindowUserPointer(win)); }

// --- GLFW callbacks: installed before ImGui's, which chain to them ------------------

void MausKnopf(GLFWwindow* win, int knopf, int aktion, int /*mods*/) {
  PIXELTAFEL_ZEITMARKE(Eingabe);
  auto& in = Von(win);
  in.eingabe = true;
  const auto taste = MaustasteVon(knopf);
  if (!taste) return;
  float x = 0, y = 0;
  const Bereich b = in.ZeigerJetzt(x, y);
  if (aktion == GLFW_PRESS) {
    in.fenster.MausGedrueckt(*taste, x, y, b);
  } else if (aktion == GLFW_RELEASE) {
    in.fenster.MausLosgelassen(*taste, x, y, b);
  }
}

void MausBewegung(GLFWwindow* win, double sx, double sy) { Von(win).Bewegt(sx, sy); }

// Entering or leaving the window, and its focus, may change how the toolbar
// looks (hover, the entry's cursor).
void MausDrinnen(GLFWwindow* win, int drinnen) {
  auto& in = Von(win);
  in.eingabe = in.leisteBetroffen = true;
  if (!drinnen) in.fenster.MausVerlassen();
}

// A key released while another window has the keyboard never reaches this
// one: the model forgets which keys are held.
void FensterFokus(GLFWwindow* win, int fokus) {
  auto& in = Von(win);
  in.eingabe = in.leisteBetroffen = true;
  if (!fokus) in.fenster.TastaturVerloren();
}

void Rad(GLFWwindow* win, double dx, double dy) {
  auto& in = Von(win);
  in.eingabe = true;
  float x = 0, y = 0;
  const Bereich b = in.ZeigerJetzt(x, y);
  // In notches away from the user, in the model's units. With Shift held the
  // vertical wheel scrolls sideways, so its vertical delta is 0.
  float rx = static_cast<float>(dx * kEinheitenProRaste / in.radRaste);
  float ry = static_cast<float>(dy * kEinheitenProRaste / in.radRaste);
  if (glfwGetKey(win, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS ||
      glfwGetKey(win, GLFW_KEY_RIGHT_SHIFT) == GLFW_PRESS) {
    if (rx == 0) rx = ry;
    ry = 0;
  }
  in.anbindung.Rad(rx, ry, b);
}

void TasteCb(GLFWwindow* win, int key, int scancode, int aktion, int mods) {
  PIXELTAFEL_ZEITMARKE(Eingabe);
  auto& in = Von(win);
  in.eingabe = true;
  const auto a = AktionVon(aktion);
  if (!a) return;
  const Taste t = TasteVon(key);
  const char* zeichen = nullptr;
  if (t == Taste::Zeichen) zeichen = in.anbindung.Tastenzeichen(key, scancode);
  // The model routes every key, named or not: a press by the focus, its
  // release where the press went. ImGui sees the entry's keys only (a focus
  // change itself shows in the toolbar's state). A key GLFW has no code for
  // is known by its scancode.
  const int kennung = key != GLFW_KEY_UNKNOWN ? key : GLFW_KEY_LAST + 1 + (scancode & 0xFFFF);
  const bool feld =
      in.fenster.TasteGemeldet(t, *a, ModifikatorenVon(mods), zeichen != nullptr ? zeichen : "", kennung);
  if (*a != Tastenaktion::Los) in.zeichenFuerDasFeld = feld;
  if (feld) {
    in.leisteBetroffen = true;
    in.leiste.Taste(key, scancode, aktion, mods);
  }
}

void ZeichenCb(GLFWwindow* win, unsigned int c) {
  auto& in = Von(win);
  in.eingabe = true;
  // A character follows the key that typed it (GLFW reports it right after
  // that key's press or repeat), and the entry must still have the focus.
  if (in.zeichenFuerDasFeld && in.fenster.AktuellerFokus() == Fokus::Eingabe) {
    in.leisteBetroffen = true;
    in.leiste.Zeichen(c);
  }
}

void Auffrischen(GLFWwindow* win) {
  auto& in = Von(win);
  in.eingabe = in.zeigen = true;
}

void FensterGroesse(GLFWwindow* win, int w, int h) {
  auto& in = Von(win);
  in.fensterBreite = w;
  in.fensterHoehe = h;
  in.eingabe = in.zeigen = true;
}

void FbGroesse(GLFWwindow* win, int w, int h) {
  auto& in = Von(win);
  in.fbBreite = w;
  in.fbHoehe = h;
  in.eingabe = in.zeigen = true;
}

}  // namespace

// --- One frame ------------------------------------------------------------------------------

void Innen::Frame(bool neuLegen) {
  const int fbw = fbBreite, fbh = fbHoehe, ww = fensterBreite, wh = fensterHoehe;
  if (fbw <= 0 || fbh <= 0 || ww <= 0 || wh <= 0) return;  // minimised
  skalaX = static_cast<double>(fbw) / ww;
  skalaY = static_cast<double>(fbh) / wh;

  // The board area is everything above the toolbar row and its gap, in units.
  const int einheitenBreite = static_cast<int>(static_cast<float>(fbw) / skala);
  const int einheitenHoehe = static_cast<int>(static_cast<float>(fbh) / skala);
  const int flaecheBreite = aufteilung.flaecheBreite = einheitenBreite;
  const int flaecheHoehe = aufteilung.flaecheHoehe = FlaecheHoeheBei(einheitenHoehe);
  if (flaecheHoehe > 0) {
    Zeilenband band;
    const auto* raster = anbindung.Bild(flaecheBreite, flaecheHoehe, band);
    PIXELTAFEL_ZEITMARKE(Bild);
    if (raster != nullptr) bild.Hochladen(*raster, flaecheBreite, flaecheHoehe, band);
    PIXELTAFEL_ZEITMARKE(Hochgeladen);
  }

  // The toolbar is laid out and drawn into its picture only when something
  // it shows changed or input may have changed it (hover, the entry); in
  // between a frame is the board's quad and the toolbar's.
  const int leistePixel = fbh - static_cast<int>(std::lround(static_cast<float>(flaecheHoehe) * skala));
  const auto grund = leiste.Grundfarbe();
  if (neuLegen || !bild.HatLeiste(fbw, leistePixel) || leiste.Veraltet(fenster)) {
    if (bild.LeisteBeginnen(fbw, leistePixel, grund.data())) {
      // The rest of the queued keys go to ImGui in the next frames.
      if (leiste.Aufbauen(fenster, einheitenBreite, einheitenHoehe - flaecheHoehe, flaecheHoehe, skala,
                          skalaX / skala, skalaY / skala)) {
        eingabe = leisteBetroffen = true;
      }
      leiste.Zeichnen();
      bild.LeisteBeenden();
      PIXELTAFEL_ZEITMARKE(LeisteNeu);
    }
  }
  PIXELTAFEL_ZEITMARKE(Leiste);
  bild.Zeichnen(skala, fbw, fbh, grund.data());
  PIXELTAFEL_ZEITMARKE(Gezeichnet);
  glfwSwapBuffers(win);
  PIXELTAFEL_ZEITMARKEN_FRAME();
}

// --- The window's side ----------------------------------------------------------------------

GlfwFenster::GlfwFenster(Fenster& fenster, Anbindung& anbindung, GlDialekt dialekt, double radRaste)
    : innen_(std::make_unique<Innen>(fenster, anbindung, dialekt, radRaste)) {}

GlfwFenster::~GlfwFenster() = default;

bool GlfwFenster::Einrichten(GLFWwindow* win, float skala) {
  Innen& in = *innen_;
  in.win = win;
  in.skala = skala;
  glfwSetWindowUserPointer(win, &in);
  glfwSetMouseButtonCallback(win, MausKnopf);
  glfwSetCursorPosCallback(win, MausBewegung);
  glfwSetCursorEnterCallback(win, MausDrinnen);
  glfwSetWindowFocusCallback(win, FensterFokus);
  glfwSetScrollCallback(win, Rad);
  glfwSetWindowRefreshCallback(win, Auffrischen);
  glfwSetWindowSizeCallback(win, FensterGroesse);
  glfwSetFramebufferSizeCallback(win, FbGroesse);
  // The sizes as they are now; from here on the callbacks follow them.
  glfwGetWindowSize(win, &in.fensterBreite, &in.fensterHoehe);
  glfwGetFramebufferSize(win, &in.fbBreite, &in.fbHoehe);
  in.leiste.Oeffnen(win, skala, in.dialekt);
  // Keys and characters reach ImGui through the toolbar's queue (Leiste), not
  // through ImGui's own callbacks.
  glfwSetKeyCallback(win, TasteCb);
  glfwSetCharCallback(win, ZeichenCb);
  if (!in.bild.Oeffnen(in.dialekt)) {
    in.leiste.Schliessen();
    return false;
  }
  in.eingerichtet = true;
  return true;
}

void GlfwFenster::Abbauen() {
  if (!innen_->eingerichtet) return;
  innen_->eingerichtet = false;
  innen_->bild.Schliessen();
  innen_->leiste.Schliessen();
}

void GlfwFenster::GlVerloren() {
  innen_->bild.Verloren();
  innen_->leiste.GlVerloren();
}

bool GlfwFenster::GlWiederhergestellt() {
  Innen& in = *innen_;
  if (!in.bild.Oeffnen(in.dialekt)) return false;
  in.leiste.GlNeu();
  in.nachlauf = kNachlaufFrames;
  in.zeigen = true;
  EingabeGemeldet();
  return true;
}

bool GlfwFenster::Ruhig() const { return innen_->nachlauf == 0 && !innen_->eingabe; }

bool GlfwFenster::FrameNoetig() const {
  const Innen& in = *innen_;
  return in.zeigen || in.leisteBetroffen || in.nachlauf > 0 || in.leiste.Veraltet(in.fenster);
}

void GlfwFenster::OhneFrame() { innen_->eingabe = false; }

bool GlfwFenster::LeisteVeraltet() const { return innen_->leiste.Veraltet(innen_->fenster); }

void GlfwFenster::EingabeGemeldet() { innen_->eingabe = innen_->leisteBetroffen = true; }

void GlfwFenster::Beruehrt(Beruehrung art, double sx, double sy) {
  Innen& in = *innen_;
  if (art == Beruehrung::Bewegung) {
    in.Bewegt(sx, sy);
    return;
  }
  in.eingabe = true;
  float x = 0, y = 0;
  in.Zeiger(sx, sy, x, y);
  const Bereich b = art == Beruehrung::Abbruch ? Bereich::Leiste : in.Zeigerbereich(x, y);
  if (art == Beruehrung::Druck) {
    in.fenster.MausGedrueckt(Maustaste::Primaer, x, y, b);
  } else {
    in.fenster.MausLosgelassen(Maustaste::Primaer, x, y, b);
  }
}

Bereich GlfwFenster::BereichBei(double sx, double sy) const {
  float x = 0, y = 0;
  innen_->Zeiger(sx, sy, x, y);
  return innen_->BereichVon(x, y);
}

void GlfwFenster::Skalieren(float skala) {
  Innen& in = *innen_;
  glfwGetWindowSize(in.win, &in.fensterBreite, &in.fensterHoehe);
  glfwGetFramebufferSize(in.win, &in.fbBreite, &in.fbHoehe);
  // The toolbar rasterises its font again at its next layout.
  in.skala = skala;
  in.zeigen = true;
  EingabeGemeldet();
}

std::array<double, 4> GlfwFenster::Feldrechteck() const {
  const Innen& in = *innen_;
  const auto r = in.leiste.Feldrechteck();
  // Toolkit units to screen coordinates: the inverse of Zeiger.
  const double sx = in.skala / in.skalaX, sy = in.skala / in.skalaY;
  return {r[0] * sx, r[1] * sy, r[2] * sx, r[3] * sy};
}

void GlfwFenster::Zeichnen() {
  Innen& in = *innen_;
  const bool leiste = in.leisteBetroffen;
  in.eingabe = in.leisteBetroffen = in.zeigen = false;
  in.Frame(leiste || in.nachlauf > 0);
  in.nachlauf = leiste ? kNachlaufFrames : std::max(0, in.nachlauf - 1);
}

}  // namespace pixeltafel::tk::glfw
