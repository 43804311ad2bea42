// The display in a web page: the canvas (GLFW's Emscripten port on WebGL 2),
// opening and ending it, and the frame that the browser calls at each
// animation frame, with its pause while nothing changes and its short spin
// after input (docs/architecture.md). The input callbacks, the toolbar and
// the board's pictures are the desktop's (tk/glfw); README.md says what
// differs from the desktop and why. The image thread is in Bildfaden.cpp,
// its warm-up in Vorwaermen.cpp, what the page's scripts call in
// Seitenaufrufe.cpp.
#include <pixeltafel/tk/browser/BrowserAnzeige.h>

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui.h>

#include <pixeltafel/Utf8.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Raster.h>
#include <pixeltafel/tk/Symbol.h>
#include <pixeltafel/tk/browser/BrowserInnen.h>
#include <pixeltafel/tk/glfw/GlfwFenster.h>

// In seite.js: the program's icon (RGBA) as the page's icon; the rest of the
// page's start after its first frame (workers for the threads started later,
// the service worker).
extern "C" void pixeltafel_seitensymbol(int breite, int hoehe, const uint8_t* daten);
extern "C" void pixeltafel_seite_starten(int arbeiter);
extern "C" void pixeltafel_seite_hinweis(const char* fehlt);
// In beruehrung.js: touch and pen, the canvas's fit to the viewport, the
// zoom entry's keyboard.
extern "C" void pixeltafel_beruehrung_einrichten();
extern "C" void pixeltafel_beruehrung_anpassen(int breite, int hoehe);
extern "C" void pixeltafel_feld_spiegeln(const char* text, int fokus, double x0, double y0, double x1,
                                         double y1);
// In tasten.js: the on-screen keys the program named (names apart by spaces).
extern "C" void pixeltafel_bildschirmtasten_setzen(const char* namen);

namespace pixeltafel::tk {

namespace {

using browser::Uhr;

// How long a frame that follows input waits for the listeners' answer; a
// listener that takes longer shows at a later frame.
constexpr auto kAntwortFrist = std::chrono::microseconds(3'000);
// The port's scroll offset for one notch away from the user.
constexpr double kRadRaste = -120.0;
// The threads a page starts after its first frame, for which workers are
// made then: the clock task, twice for the moment of a restart. Those it
// starts at once have theirs from the page's start (PTHREAD_POOL_SIZE).
constexpr int kSpaeterGestartet = 2;

void Fortsetzen() { emscripten_resume_main_loop(); }

}  // namespace

using Innen = BrowserAnzeige::Innen;

void Innen::Weiter() {
  if (!ruht.exchange(false)) return;
  if (emscripten_is_main_runtime_thread()) {
    emscripten_resume_main_loop();
  } else {
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, Fortsetzen);
  }
}

const char* Innen::Tastenzeichen(int /*key*/, int scancode) {
  // The port passes the DOM key code as the scancode.
  if (scancode < 0 || static_cast<size_t>(scancode) >= zeichen.size()) return nullptr;
  const char* z = zeichen[static_cast<size_t>(scancode)].data();
  return *z != '\0' ? z : nullptr;
}

// Tells the page's input over the zoom entry what the entry shows, when
// that changed.
void Innen::FeldSpiegeln() {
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

// Tells the page the on-screen keys the program named, when it named them
// anew.
void Innen::TastenSpiegeln() {
  if (fenster->BildschirmtastenStand() == tastenStand) return;
  auto [stand, namen] = fenster->Bildschirmtasten();
  if (stand == tastenStand) return;
  tastenStand = stand;
  std::string liste;
  for (const auto& name : namen) liste += (liste.empty() ? "" : " ") + name;
  pixeltafel_bildschirmtasten_setzen(liste.c_str());
}

// --- The frame ----------------------------------------------------------------------------------

namespace {

void Frame(void* arg) {
  auto& in = *static_cast<Innen*>(arg);
  if (in.schliessen.load()) {
    in.Abbauen();
    return;
  }
  // A lost context takes no GL call; a hidden page needs no picture.
  if (in.kontextWeg || in.verborgen.load()) {
    in.Pausieren();
    return;
  }
  in.RaederWeitergeben();
  in.TastenSpiegeln();
  if (!in.NachDemZeigen()) return;
  in.AufAntwortWarten();
  if (!in.Ruhig()) {
    in.seite->Zeichnen();
    in.FeldSpiegeln();
    if (in.gezeichnet.load(std::memory_order_relaxed) == 0) {
      // The image thread's warm-up starts now, and the rest of the page's
      // start: the workers for the threads a page starts later load, the
      // service worker keeps the page's files.
      in.gezeichnet.store(1);
      in.Aufwecken();
      pixeltafel_seite_starten(kSpaeterGestartet);
    }
    return;
  }
  in.Pausieren();
}

// The page's WebGL context is lost (a phone takes it from a page in the
// background or short of memory): the GL objects are let go of, and the
// frame makes no GL call until it is back. Preventing the loss's default is
// what makes the browser give the context back.
EM_BOOL KontextVerloren(int /*art*/, const void* /*reserviert*/, void* arg) {
  auto& in = *static_cast<Innen*>(arg);
  in.kontextWeg = true;
  in.seite->GlVerloren();
  return EM_TRUE;
}

// The context is back, empty: the GL objects are made anew, and the next
// frame draws the board and the toolbar whole.
EM_BOOL KontextZurueck(int /*art*/, const void* /*reserviert*/, void* arg) {
  auto& in = *static_cast<Innen*>(arg);
  if (!in.seite->GlWiederhergestellt()) return EM_TRUE;  // said on stderr; the page stays blank
  in.kontextWeg = false;
  in.nochmal = true;
  in.ganzHochladen = true;
  in.Weiter();
  return EM_TRUE;
}

// The page is hidden or shown again. Shown, the image thread makes the board
// as it is now, at once, and the frame waits for it.
EM_BOOL SichtGeaendert(int /*art*/, const EmscriptenVisibilityChangeEvent* e, void* arg) {
  auto& in = *static_cast<Innen*>(arg);
  in.verborgen.store(e->hidden != 0);
  if (e->hidden == 0) {
    in.zeigenZiel = in.BildZiel();
    in.aufZeigenWarten = true;
    in.Aufwecken();
    in.Weiter();
  }
  return EM_FALSE;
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
    const std::string_view taste(e->key);
    const size_t laenge = Utf8Laenge(taste);
    if (laenge != 0 && laenge == taste.size() && laenge < z.size())
      std::memcpy(z.data(), taste.data(), laenge);
  }
  // Space, the arrows, Page Up/Down, Home and End would scroll the page
  // under the program, which takes them: their default action is prevented
  // (GLFW's listener still sees them). Every other key keeps its default,
  // which is what makes the character a typed key brings.
  const bool rollt = e->keyCode == 32 || (e->keyCode >= 33 && e->keyCode <= 40);
  return rollt ? EM_TRUE : EM_FALSE;
}

// GLFW's port has no clipboard: it keeps nothing and gives nothing back. The
// zoom entry says so the first time someone copies or pastes in it, rather
// than at every start to everyone who never will.
void OhneZwischenablage() {
  static std::atomic<bool> gesagt{false};
  if (!gesagt.exchange(true))
    std::fprintf(stderr, "Pixeltafel: the page has no clipboard: the zoom entry cannot copy or paste\n");
}

}  // namespace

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

// Nothing to draw: no more calls of the frame until something changes. What
// changes after the pause resumes them (Weiter); what changed just before it
// is seen here. A hidden page or a lost context draws nothing whatever
// changed: showing the page or restoring the context resumes the calls.
void Innen::Pausieren() {
  emscripten_pause_main_loop();
  ruht.store(true);
  // Either this look sees what a thread changed, or that thread's Weiter
  // sees the pause (the labels' texts are read under their locks).
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (!kontextWeg && !verborgen.load() && !Ruhig()) Weiter();
}

// After the page was shown again the image thread makes the board as it is
// now (it made none while the page was hidden); until that image is there
// the frame draws nothing, so that the first picture shown is current. It
// waits for it as for a listener's answer, and else looks again at the next
// frame. Tells whether the frame may draw.
bool Innen::NachDemZeigen() {
  if (!aufZeigenWarten) return true;
  if (zeigenZiel != 0) {
    const uint32_t ziel = zeigenZiel;
    eilig.store(true);
    if (!Abwarten([&] { return static_cast<int32_t>(gemacht.load() - ziel) >= 0; },
                  Uhr::now() + kAntwortFrist)) {
      return false;
    }
    eilig.store(false);
  }
  aufZeigenWarten = false;
  return true;
}

// After input the listeners run on the UI event thread and their repaint is
// made on the image thread, while the frame is already due: it waits for
// both, a short while at most, spinning (the main thread may not sleep).
void Innen::AufAntwortWarten() {
  const uint64_t stand = fenster->Eingereiht();
  if (stand == eingabeStand) return;
  eingabeStand = stand;
  const auto ende = Uhr::now() + kAntwortFrist;
  if (!Abwarten([&] { return fenster->Erledigt(stand); }, ende)) return;
  // The image that shows the listeners' repaint.
  const uint32_t ziel = BildZiel();
  if (ziel == 0) return;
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
  emscripten_set_visibilitychange_callback(this, EM_TRUE, SichtGeaendert);
  win = glfw::FensterOeffnen(*fenster, nullptr, "Pixeltafel: GLFW does not start in this page",
                             "Pixeltafel: this browser gives the page no WebGL 2");
  if (win == nullptr) {
    // Said on the page too: the player reads no console.
    pixeltafel_seite_hinweis("webgl2");
    return false;
  }
  const glfw::Einheiten groesse = glfw::Inhaltsgroesse(*fenster);
  glfwSetWindowTitle(win, fenster->Titel().c_str());
  emscripten_set_webglcontextlost_callback("#canvas", this, EM_TRUE, KontextVerloren);
  emscripten_set_webglcontextrestored_callback("#canvas", this, EM_TRUE, KontextZurueck);
  if (const auto symbol = Programmsymbol()) {
    pixeltafel_seitensymbol(symbol->breite, symbol->hoehe, symbol->rgba.data());
  }

  seite = std::make_unique<glfw::GlfwFenster>(*fenster, *this, glfw::GlDialekt::Es30, kRadRaste);
  if (!seite->Einrichten(win, 1.0f)) {
    glfw::FensterSchliessen(seite, win);
    return false;
  }
  // The toolbar's ImGui, set up just now on this thread.
  ImGuiIO& io = ImGui::GetIO();
  io.SetClipboardTextFn = [](void*, const char*) { OhneZwischenablage(); };
  io.GetClipboardTextFn = [](void*) -> const char* {
    OhneZwischenablage();
    return nullptr;
  };
  offen = this;
  pixeltafel_beruehrung_anpassen(groesse.breite, groesse.hoehe);
  bildfaden = std::thread([this] { Bildfaden(); });
  return true;
}

void Innen::Abbauen() {
  emscripten_cancel_main_loop();
  offen = nullptr;
  // The image thread ends at its next look; the main thread does not wait
  // for it (it may be making an image under the board lock).
  Aufwecken();
  bildfaden.detach();
  glfw::FensterSchliessen(seite, win);
  // As the end of the desktop's window loop ends the program.
  emscripten_force_exit(0);
}

// --- The display -------------------------------------------------------------------------------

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
