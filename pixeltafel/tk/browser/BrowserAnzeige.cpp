// The display in a web page. The program is built with Emscripten; the page's
// canvas is GLFW's window (GLFW's Emscripten port) with a WebGL 2 context;
// input callbacks, the frame, the toolbar and the board's pictures are the
// desktop's (tk/glfw: GlfwFenster, Leiste, Bildflaeche, GlfwEingabe). What
// differs from the desktop, and why:
//
// - No loop of its own. Nothing shows and no event arrives while the
//   browser's main thread is busy, so Laufen installs the frame with
//   emscripten_set_main_loop (the browser calls it at each animation frame,
//   usually 60 times a second) and hands the main thread back to the browser
//   by unwinding its stack: Laufen, NewPixeltafel and main() never return.
//   The unwinding destroys their local objects (the board's shared pointers:
//   the threads hold their own), so a program's main() must not share its
//   own locals with the run function by reference. The display keeps itself
//   from then on. A page ends with its tab; Schliessen stops the frames and
//   ends the program.
// - Two threads where the desktop has one. Every GLFW, GL and ImGui call
//   stays on the browser's main thread, in the frame and in the input
//   callbacks, and that thread must never block: a std::mutex there spins
//   (the main thread may not sleep), and a worker that takes the lock again
//   at once can starve it. So the main thread takes only the locks that are
//   held for a few steps (the input lock, the UI queue, the entry's and the
//   labels'), and the desktop window-loop thread's two long jobs move to the
//   display's image thread, a pthread: making the board image
//   (Raster::Erzeugen holds the board lock, which a game holds for a whole
//   tick) and the wheel (the zoom handler takes the zoom handler lock and the
//   board lock). The wheel reaches that thread through a queue that the main
//   thread fills with try_lock; the image comes back through three buffers,
//   handed over with try_lock. The UI event thread, the user task and the
//   clock task are pthreads as on the desktop and may block.
// - A warm-up (Vorwaermen) on the user task before the run function: a
//   browser first runs a page's code as it compiled it for a quick start and
//   compiles it for speed in the background, and a program's first timings
//   would measure that (the game's wall, from which it sets its ticks, took
//   up to 100 times as long on a fresh profile's first visit as on a
//   reload). It starts after the first frame, whose own first run (the
//   toolbar's font) would compete with it, and goes on until a pass over
//   the drawing code takes as long as the one before.
// - Pacing. The image thread makes a new image when the board changed and
//   the frame has taken the one before, or in place of one the frame has
//   not taken for 8 ms, and sleeps on a futex otherwise. A frame with nothing new (no input, no new image,
//   the toolbar as shown) pauses the browser's calls of the frame: an idle
//   page costs nothing. A wake-up, a new image or any input resumes them, at
//   the next animation frame as before.
// - Input first. A frame that follows input waits, a few milliseconds at
//   most, until the UI event thread has handled it and the image thread has
//   made what the listeners repainted: drawn before, the answer to a key
//   would show a frame late. It serves the threads' writes to standard
//   output meanwhile, which wait for the main thread.
// - The wheel: the port passes the browser's delta, +120 for one notch
//   towards the user where desktop GLFW gives -1; one notch is -120 here.
// - Keys that would scroll the page (Space, arrows, Page Up/Down, Home, End)
//   are the program's: their default action is prevented.
// - Key names: the port has no glfwGetKeyName; the layout's character comes
//   from the key event's `key`, read just before GLFW sees the event. With
//   Shift held a punctuation key gives its shifted character, which names no
//   key.
// - Scale: a whole number of device pixels per toolkit unit, which the page
//   chooses to fit the viewport (beruehrung.js, pixeltafel_massstab): the
//   port knows no content scale, and a whole number keeps every cell a
//   sharp block.
// - Touch and pen come from the page (beruehrung.js) into
//   GlfwFenster::Beruehrt: the port's own touch handling presses at the last
//   mouse position and ignores moves. A pinch is the wheel. The zoom entry
//   has a transparent input over it in the page, for a phone's keyboard; the
//   frame tells it the entry's text, focus and place (FeldSpiegeln).
// - WebGL 2 is OpenGL ES 3.0: GLSL ES 3.00 shaders, and the board's texture
//   holds the 16-bit grey as integers (no normalised 16-bit textures).
// - The icon becomes the page's icon; the title the page's title. The port
//   has no clipboard: the zoom entry cannot copy or paste (said once on
//   stderr).
// - Standard output and standard error go to the browser's console
//   (console.log, console.warn); Emscripten hands every write to the main
//   thread, so lines keep the order in which they were written.
#include <pixeltafel/tk/browser/BrowserAnzeige.h>

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Raster.h>
#include <pixeltafel/tk/Symbol.h>
#include <pixeltafel/tk/glfw/GlfwFenster.h>

// In seite.js: the program's icon (RGBA) as the page's icon.
extern "C" void pixeltafel_seitensymbol(int breite, int hoehe, const uint8_t* daten);
// In beruehrung.js: touch and pen, the canvas's fit to the viewport, the
// zoom entry's keyboard.
extern "C" void pixeltafel_beruehrung_einrichten();
extern "C" void pixeltafel_beruehrung_anpassen(int breite, int hoehe);
extern "C" void pixeltafel_feld_spiegeln(const char* text, int fokus, double x0, double y0, double x1,
                                         double y1);

namespace pixeltafel::tk {

namespace {

using Uhr = std::chrono::steady_clock;

// The warm-up: how long it waits for the first frame, how long it runs at
// most, and how many passes in a row must take as long as the fastest.
constexpr auto kErsterFrameFrist = std::chrono::seconds(2);
constexpr auto kVorwaermFrist = std::chrono::milliseconds(1500);
constexpr int kGleicheDurchgaenge = 5;
// How long an image the frame has not taken stands before a newer one
// replaces it: half a frame at 60 Hz.
constexpr auto kErsetzenNach = std::chrono::microseconds(8'000);
// How long a frame that follows input waits for the listeners' answer; a
// listener that takes longer shows at a later frame.
constexpr auto kAntwortFrist = std::chrono::microseconds(3'000);
// The port's scroll offset for one notch away from the user.
constexpr double kRadRaste = -120.0;
// Device pixels per toolkit unit that the page may ask for.
constexpr int kGroessterMassstab = 8;

// A wheel turn for the image thread.
struct Radereignis {
  float dx, dy;
  Bereich bereich;
};

}  // namespace

struct BrowserAnzeige::Innen : glfw::Anbindung {
  // --- Any thread ----------------------------------------------------------------
  // The image thread's futex word: every wake-up counts it up.
  std::atomic<uint32_t> weck{0};
  std::atomic<bool> schliessen{false};
  // Becomes 1 when the first frame has been drawn (a futex word).
  std::atomic<uint32_t> gezeichnet{0};
  // The board area's size in units that the frame asks for.
  std::atomic<int> wunschBreite{kInhaltBreite};
  std::atomic<int> wunschHoehe{kFlaecheHoehe};
  // Wheel turns on their way to the image thread.
  std::mutex radSperre;
  std::vector<Radereignis> radSchlange;
  // The image made last and whether the frame has taken it (`bildNeu` is
  // written under the lock; the frame reads it first without, to skip the
  // lock when there is nothing new).
  std::mutex uebergabeSperre;
  std::vector<uint16_t> fertig;
  int fertigBreite = 0;
  int fertigHoehe = 0;
  // The rows of `fertig` that differ from the image the frame took last.
  Zeilenband fertigBand;
  std::atomic<bool> bildNeu{false};
  // The image thread is making an image, and the number it has made (or
  // found nothing to make); `eilig`: the frame waits for the next one,
  // which is then made even before the frame took the last.
  std::atomic<bool> amMachen{false};
  std::atomic<uint32_t> gemacht{0};
  std::atomic<bool> eilig{false};
  // The browser's calls of the frame are paused (nothing to draw).
  std::atomic<bool> ruht{false};

  // --- Main thread only ------------------------------------------------------------
  // The display itself, from Laufen on: the stack that held it is unwound,
  // and the frame and the image thread still use it.
  std::shared_ptr<BrowserAnzeige> selbst;
  Fenster* fenster = nullptr;
  GLFWwindow* win = nullptr;
  std::unique_ptr<glfw::GlfwFenster> seite;
  std::vector<uint16_t> vorne;                     // the image shown
  bool ganzHochladen = false;                      // an image was dropped: the next goes up whole
  std::vector<Radereignis> radWartend;             // turns the queue did not take yet
  std::array<std::array<char, 8>, 256> zeichen{};  // the last `key` per key code
  uint64_t eingabeStand = 0;                       // the UI jobs queued at the last frame
  std::thread bildfaden;
  // What the zoom entry's input in the page was told last (beruehrung.js).
  std::string feldText;
  bool feldFokus = false;
  std::array<double, 4> feldRechteck{};
  bool feldBekannt = false;

  void Aufwecken() {
    weck.fetch_add(1, std::memory_order_acq_rel);
    emscripten_futex_wake(&weck, INT_MAX);
  }

  static void Fortsetzen() { emscripten_resume_main_loop(); }

  // Resumes the browser's calls of the frame, from any thread, if they are
  // paused (on the main thread at once, from elsewhere through its queue).
  void Weiter() {
    if (!ruht.exchange(false)) return;
    if (emscripten_is_main_runtime_thread()) {
      emscripten_resume_main_loop();
    } else {
      emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, Fortsetzen);
    }
  }

  // Hands waiting wheel turns to the image thread, unless it holds the queue
  // right now (then the next frame does).
  void RaederWeitergeben() {
    if (radWartend.empty() || !radSperre.try_lock()) return;
    radSchlange.insert(radSchlange.end(), radWartend.begin(), radWartend.end());
    radSperre.unlock();
    radWartend.clear();
    Aufwecken();
  }

  void Rad(float dx, float dy, Bereich bereich) override {
    radWartend.push_back({dx, dy, bereich});
    RaederWeitergeben();
  }

  const char* Tastenzeichen(int /*key*/, int scancode) override {
    // The port passes the DOM key code as the scancode.
    if (scancode < 0 || static_cast<size_t>(scancode) >= zeichen.size()) return nullptr;
    const char* z = zeichen[static_cast<size_t>(scancode)].data();
    return *z != '\0' ? z : nullptr;
  }

  const std::vector<uint16_t>* Bild(int w, int h, Zeilenband& band) override {
    if (w != wunschBreite.load() || h != wunschHoehe.load()) {
      wunschBreite.store(w);
      wunschHoehe.store(h);
      Aufwecken();
    }
    if (!bildNeu.load(std::memory_order_acquire) || !uebergabeSperre.try_lock()) return nullptr;
    bildNeu.store(false);
    vorne.swap(fertig);
    band = fertigBand;
    const bool passt = fertigBreite == w && fertigHoehe == h;
    uebergabeSperre.unlock();
    // The image thread waits for this take before it makes the next (a
    // mark that comes later wakes it itself).
    if (const auto& raster = fenster->HoleInhalt().raster; raster && raster->Markiert()) Aufwecken();
    // An image made for an earlier size is dropped; the one for this size is
    // on its way, and goes up whole.
    if (!passt) {
      ganzHochladen = true;
      return nullptr;
    }
    if (ganzHochladen) band = {0, h};
    ganzHochladen = false;
    return &vorne;
  }

  // Tells the page's input over the zoom entry what the entry shows, when
  // that changed.
  void FeldSpiegeln() {
    const auto& feld = fenster->HoleInhalt().zoomfeld;
    if (!feld) return;
    std::string text = feld->Text();
    const bool fokus = fenster->AktuellerFokus() == Fokus::Eingabe;
    const auto rechteck = seite->Feldrechteck();
    if (feldBekannt && text == feldText && fokus == feldFokus && rechteck == feldRechteck) return;
    feldBekannt = true;
    feldText = std::move(text);
    feldFokus = fokus;
    feldRechteck = rechteck;
    pixeltafel_feld_spiegeln(feldText.c_str(), fokus ? 1 : 0, rechteck[0], rechteck[1], rechteck[2],
                             rechteck[3]);
  }

  void Bildfaden();
  void AufAntwortWarten();
  bool Ruhig();
  bool Oeffnen();
  void Beenden();
};

using Innen = BrowserAnzeige::Innen;

// --- The image thread ----------------------------------------------------------------------

void Innen::Bildfaden() {
  // The raster's image, always in the same vector (the raster then makes
  // only the rows that changed), and the copy on its way to the frame.
  std::vector<uint16_t> erzeugt;
  std::vector<uint16_t> hinten;
  std::vector<Radereignis> raeder;
  int letzteBreite = -1, letzteHoehe = -1;
  auto letztesBild = Uhr::now() - kErsetzenNach;
  const auto& raster = fenster->HoleInhalt().raster;
  while (!schliessen.load()) {
    const uint32_t stand = weck.load(std::memory_order_acquire);
    {
      std::lock_guard<std::mutex> l(radSperre);
      raeder.swap(radSchlange);
    }
    for (const auto& r : raeder) fenster->RadGedreht(r.dx, r.dy, r.bereich);
    raeder.clear();

    double warten = INFINITY;  // milliseconds
    const int w = wunschBreite.load(), h = wunschHoehe.load();
    if (raster && (raster->Markiert() || w != letzteBreite || h != letzteHoehe)) {
      // The next image when the frame has taken this one, at once when the
      // frame waits for it, and otherwise in place of one the frame has not
      // taken for half a frame: a change that comes just after an image
      // (a key after a game's tick) must not wait for the frame after next.
      const auto rest = letztesBild + kErsetzenNach - Uhr::now();
      if (!bildNeu.load(std::memory_order_acquire) || eilig.load(std::memory_order_acquire) ||
          rest.count() <= 0) {
        letztesBild = Uhr::now();
        amMachen.store(true);
        if (const Zeilenband band = raster->Erzeugen(w, h, erzeugt)) {
          hinten = erzeugt;
          // Marked new under the lock, where the frame takes it and clears
          // the mark: a mark set after the frame took this image would make
          // it take the one before, and keep it.
          std::lock_guard<std::mutex> l(uebergabeSperre);
          fertig.swap(hinten);
          // Images the frame has not taken yet: their changes add up; one of
          // another size makes the next whole.
          const bool ungenommen = bildNeu.load(std::memory_order_relaxed);
          if (!ungenommen) {
            fertigBand = band;
          } else if (fertigBreite != w || fertigHoehe != h) {
            fertigBand = {0, h};
          } else {
            fertigBand = {std::min(fertigBand.Von, band.Von), std::max(fertigBand.Bis, band.Bis)};
          }
          fertigBreite = w;
          fertigHoehe = h;
          bildNeu.store(true, std::memory_order_release);
        }
        gemacht.fetch_add(1);
        amMachen.store(false);
        Weiter();
        letzteBreite = w;
        letzteHoehe = h;
        continue;  // look again: more may have come meanwhile
      }
      warten = std::chrono::duration<double, std::milli>(rest).count();
    }
    emscripten_futex_wait(&weck, stand, warten);
  }
}

// --- The frame ----------------------------------------------------------------------------------

namespace {

void Frame(void* arg) {
  auto& in = *static_cast<Innen*>(arg);
  if (in.schliessen.load()) {
    in.Beenden();
    return;
  }
  in.RaederWeitergeben();
  in.AufAntwortWarten();
  if (!in.Ruhig()) {
    in.seite->Zeichnen();
    in.FeldSpiegeln();
    if (in.gezeichnet.load(std::memory_order_relaxed) == 0) {
      in.gezeichnet.store(1);
      emscripten_futex_wake(&in.gezeichnet, INT_MAX);
    }
    return;
  }
  // Nothing to draw: no more calls until something changes. What changes
  // after the pause resumes them (Weiter); what changed just before it is
  // seen here.
  emscripten_pause_main_loop();
  in.ruht.store(true);
  // Either this look sees what a thread changed, or that thread's Weiter
  // sees the pause (the labels' texts are read under their locks).
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (!in.Ruhig()) in.Weiter();
}

// Resumes the frames: any input on the page may need one (GLFW's own
// listeners, registered on the same targets, deliver it).
template <typename Ereignis>
EM_BOOL Weiterlaufen(int /*art*/, const Ereignis* /*e*/, void* arg) {
  static_cast<Innen*>(arg)->Weiter();
  return EM_FALSE;
}

// Remembers the character a key event carries, before GLFW's own listener
// (registered later, on the same target) reports the key.
EM_BOOL TasteGedrueckt(int /*art*/, const EmscriptenKeyboardEvent* e, void* arg) {
  auto& in = *static_cast<Innen*>(arg);
  in.Weiter();
  if (e->keyCode < in.zeichen.size()) {
    auto& z = in.zeichen[e->keyCode];
    z.fill('\0');
    // One character: a letter or punctuation; named keys ("ArrowLeft") are not.
    const size_t laenge = std::strlen(e->key);
    const auto erstes = static_cast<unsigned char>(e->key[0]);
    const size_t zeichenLaenge = erstes < 0x80 ? 1 : erstes >= 0xF0 ? 4 : erstes >= 0xE0 ? 3 : 2;
    if (laenge == zeichenLaenge && laenge < z.size()) std::memcpy(z.data(), e->key, laenge);
  }
  // Space, the arrows, Page Up/Down, Home and End would scroll the page
  // under the program, which takes them: their default action is prevented
  // (GLFW's listener still sees them). Every other key keeps its default,
  // which is what makes the character a typed key brings.
  const bool rollt = e->keyCode == 32 || (e->keyCode >= 33 && e->keyCode <= 40);
  return rollt ? EM_TRUE : EM_FALSE;
}

// The display whose page reports touch, pen and the viewport (main thread
// only): set while it is open.
Innen* offen = nullptr;

}  // namespace

// --- What beruehrung.js reports (main thread) -----------------------------------------------

extern "C" {

// The primary finger or pen (art: 0 press, 1 move, 2 release, 3 cancel) at
// (x, y) in canvas pixels. Returns the area it is over (Bereich as a number).
EMSCRIPTEN_KEEPALIVE int pixeltafel_beruehrt(int art, double x, double y) {
  if (offen == nullptr || art < 0 || art > 3 || !std::isfinite(x) || !std::isfinite(y)) return -1;
  offen->Weiter();
  offen->seite->Beruehrt(static_cast<glfw::Beruehrung>(art), x, y);
  return static_cast<int>(offen->seite->BereichBei(x, y));
}

// One step of a pinch over (x, y), canvas pixels: richtung > 0 when the
// fingers spread, which enlarges the board as the wheel turned towards the
// user does.
EMSCRIPTEN_KEEPALIVE void pixeltafel_gekniffen(int richtung, double x, double y) {
  if (offen == nullptr || richtung == 0 || !std::isfinite(x) || !std::isfinite(y)) return;
  offen->Weiter();
  offen->Rad(0.0f, richtung > 0 ? -10.0f : 10.0f, offen->seite->BereichBei(x, y));
}

// The text of the page's input over the zoom entry after an edit there.
EMSCRIPTEN_KEEPALIVE void pixeltafel_feld_getippt(const char* text) {
  if (offen == nullptr || text == nullptr) return;
  if (offen->fenster->AktuellerFokus() == Fokus::Eingabe) {
    offen->feldText = text;
    offen->fenster->Eingetippt(text);
  } else {
    // Not the entry's text: the input gets the entry's back.
    offen->feldBekannt = false;
  }
  offen->seite->EingabeGemeldet();
  offen->Weiter();
}

// The page's device pixels per toolkit unit (a whole number; see
// beruehrung.js).
EMSCRIPTEN_KEEPALIVE void pixeltafel_massstab(int massstab) {
  if (offen == nullptr) return;
  massstab = std::clamp(massstab, 1, kGroessterMassstab);
  const int breite = offen->fenster->Breite() > 0 ? offen->fenster->Breite() : kInhaltBreite;
  const int hoehe = offen->fenster->Hoehe() > 0 ? offen->fenster->Hoehe() : kInhaltHoehe;
  glfwSetWindowSize(offen->win, breite * massstab, hoehe * massstab);
  offen->seite->Skalieren(static_cast<float>(massstab));
  offen->Weiter();
}

}  // extern "C"

// Whether the frame has nothing to do: no input, no new image, no wheel turn
// on its way, the toolbar as the model holds it.
bool Innen::Ruhig() {
  return seite->Ruhig() && !bildNeu.load(std::memory_order_acquire) && radWartend.empty() &&
         !seite->LeisteVeraltet();
}

namespace {

// Spins on the main thread until `fertig` holds or `ende` has passed; tells
// whether it holds. Meanwhile it runs what other threads handed to the main
// thread: a write to standard output or standard error from any thread
// waits until the main thread has run it, so a listener that prints (the
// game's do) would otherwise stand still for the whole spin.
template <typename Bedingung>
bool Abwarten(Bedingung fertig, Uhr::time_point ende) {
  while (!fertig()) {
    if (Uhr::now() >= ende) return false;
    emscripten_main_thread_process_queued_calls();
  }
  return true;
}

}  // namespace

// After input the listeners run on the UI event thread and their repaint is
// made on the image thread, while the frame is already due: it waits for
// both, a short while at most, spinning (the main thread may not sleep).
void Innen::AufAntwortWarten() {
  const uint64_t stand = fenster->Eingereiht();
  if (stand == eingabeStand) return;
  eingabeStand = stand;
  const auto ende = Uhr::now() + kAntwortFrist;
  if (!Abwarten([&] { return fenster->Erledigt(stand); }, ende)) return;
  const auto& raster = fenster->HoleInhalt().raster;
  if (!raster) return;
  // The image that shows the listeners' repaint: the next one when the
  // raster is marked, the one after when an image is in the making (it
  // began before the mark); the one in the making when it cleared the
  // mark. Later marks (a game's next tick) are not waited for.
  const uint32_t schon = gemacht.load();
  const bool imGange = amMachen.load();
  const bool markiert = raster->Markiert();
  if (!markiert && !imGange) return;
  const uint32_t ziel = schon + (markiert && imGange ? 2 : 1);
  eilig.store(true);
  Aufwecken();
  Abwarten([&] { return static_cast<int32_t>(gemacht.load() - ziel) >= 0; }, ende);
  eilig.store(false);
}

// --- Opening and ending -------------------------------------------------------------------------

bool Innen::Oeffnen() {
  // First: its listeners must come before GLFW's and the key callback's.
  pixeltafel_beruehrung_einrichten();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, TasteGedrueckt);
  const char* fensterZiel = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keyup_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenKeyboardEvent>);
  emscripten_set_keypress_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenKeyboardEvent>);
  emscripten_set_mousedown_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenMouseEvent>);
  emscripten_set_mouseup_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenMouseEvent>);
  emscripten_set_mousemove_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenMouseEvent>);
  emscripten_set_mouseenter_callback("#canvas", this, EM_TRUE, Weiterlaufen<EmscriptenMouseEvent>);
  emscripten_set_mouseleave_callback("#canvas", this, EM_TRUE, Weiterlaufen<EmscriptenMouseEvent>);
  emscripten_set_wheel_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenWheelEvent>);
  emscripten_set_touchstart_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenTouchEvent>);
  emscripten_set_touchmove_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenTouchEvent>);
  emscripten_set_touchend_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenTouchEvent>);
  emscripten_set_touchcancel_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenTouchEvent>);
  emscripten_set_focus_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenFocusEvent>);
  emscripten_set_blur_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenFocusEvent>);
  emscripten_set_resize_callback(fensterZiel, this, EM_TRUE, Weiterlaufen<EmscriptenUiEvent>);
  if (!glfwInit()) {
    std::fprintf(stderr, "Pixeltafel: GLFW does not start in this page\n");
    return false;
  }
  const int breite = fenster->Breite() > 0 ? fenster->Breite() : kInhaltBreite;
  const int hoehe = fenster->Hoehe() > 0 ? fenster->Hoehe() : kInhaltHoehe;
  win = glfwCreateWindow(breite, hoehe, fenster->Titel().c_str(), nullptr, nullptr);
  if (win == nullptr) {
    std::fprintf(stderr, "Pixeltafel: this browser gives the page no WebGL 2\n");
    glfwTerminate();
    return false;
  }
  glfwSetWindowTitle(win, fenster->Titel().c_str());
  if (const auto symbol = Programmsymbol()) {
    pixeltafel_seitensymbol(symbol->breite, symbol->hoehe, symbol->rgba.data());
  }
  std::fprintf(stderr, "Pixeltafel: the page has no clipboard: the zoom entry cannot copy or paste\n");

  seite = std::make_unique<glfw::GlfwFenster>(*fenster, *this, glfw::GlDialekt::Es30, kRadRaste);
  if (!seite->Einrichten(win, 1.0f)) {
    seite.reset();
    glfwDestroyWindow(win);
    win = nullptr;
    glfwTerminate();
    return false;
  }
  offen = this;
  pixeltafel_beruehrung_anpassen(breite, hoehe);
  bildfaden = std::thread([this] { Bildfaden(); });
  return true;
}

void Innen::Beenden() {
  emscripten_cancel_main_loop();
  offen = nullptr;
  // The image thread ends at its next look; the main thread does not wait
  // for it (it may be making an image under the board lock).
  Aufwecken();
  bildfaden.detach();
  seite->Abbauen();
  seite.reset();
  glfwDestroyWindow(win);
  win = nullptr;
  glfwTerminate();
  // As the end of the desktop's window loop ends the program.
  emscripten_force_exit(0);
}

// --- The display -------------------------------------------------------------------------------

void BrowserAnzeige::Vorwaermen() {
  auto& gezeichnet = innen_->gezeichnet;
  const auto frist = Uhr::now() + kErsterFrameFrist;
  while (gezeichnet.load() == 0 && !innen_->schliessen.load() && Uhr::now() < frist) {
    emscripten_futex_wait(&gezeichnet, 0, 50);
  }
  const auto ende = Uhr::now() + kVorwaermFrist;
  std::vector<uint16_t> bild(static_cast<size_t>(kInhaltBreite) * kFlaecheHoehe);
  Uhr::duration bester{0};  // none yet
  int gleich = 0;           // passes in a row that were neither faster nor slower
  while (gleich < kGleicheDurchgaenge && Uhr::now() < ende) {
    const auto anfang = Uhr::now();
    auto mal = NewMalflaeche();
    for (int64_t j = 0; j < 30; ++j) {
      for (int64_t i = 0; i < 20; ++i) {
        mal->NeuesRechteck(20 * i, 20 * j, 20, 10);
        mal->NeuesRechteck(20 * i - 10, 20 * j + 10, 20, 10);
      }
      mal->NeueLinie(0, 20 * j, 399, 20 * j + 5);
    }
    // The whole image, as the image thread makes a board's first.
    mal->BildAktualisieren(kInhaltBreite, kFlaecheHoehe, bild.data(), true);
    // Within a tenth below and a fifth above the fastest pass before it;
    // a faster one means the browser has just compiled more for speed.
    const auto d = Uhr::now() - anfang;
    const bool gleichSchnell = bester.count() > 0 && d * 10 >= bester * 9 && d * 5 <= bester * 6;
    gleich = gleichSchnell ? gleich + 1 : 0;
    if (bester.count() == 0 || d < bester) bester = d;
  }
}

BrowserAnzeige::BrowserAnzeige() : innen_(std::make_unique<Innen>()) {}

BrowserAnzeige::~BrowserAnzeige() = default;

void BrowserAnzeige::Laufen(Fenster& fenster) {
  Innen& in = *innen_;
  if (in.schliessen.load()) return;  // closed before it was ever shown
  in.fenster = &fenster;
  if (!in.Oeffnen()) return;
  in.selbst = weak_from_this().lock();
  // Hands the main thread to the browser: does not return.
  emscripten_set_main_loop_arg(Frame, &in, 0, 1);
}

void BrowserAnzeige::Wecken() {
  innen_->Aufwecken();
  innen_->Weiter();
}

void BrowserAnzeige::Schliessen() {
  innen_->schliessen.store(true);
  innen_->Aufwecken();
  innen_->Weiter();
}

}  // namespace pixeltafel::tk
