// The board: construction, the zoom handler, the clock, the status text, and
// the operations it passes on to its surface.
//
// Its locks, uhrSperre (the clock) and zoomSperre (the zoom handler), are
// described in docs/architecture.md (Locks).
#include <pixeltafel/Pixeltafel.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include <pixeltafel/Saettigung.h>
#include <pixeltafel/Utf8.h>
#include <pixeltafel/Warten.h>
#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Ausnahmetext.h>
#include <pixeltafel/tk/Bilddatei.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Fertigmeldung.h>
#include <pixeltafel/tk/Knopf.h>
#include <pixeltafel/tk/Plattform.h>
#include <pixeltafel/tk/Raster.h>
#include <pixeltafel/tk/Skalierung.h>

namespace pixeltafel {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

namespace {

constexpr size_t kStatusLaenge = 23;
constexpr nanoseconds kUhrTakt = 400ms;
constexpr float kZoomSchritt = 0.1f;
constexpr double kZoomMin = 0.1;
constexpr double kZoomMax = 30;
// How long NewPixeltafel waits, after the window has closed, for the user
// task and the clock task before it leaves them behind.
constexpr auto kAbschiedsfrist = 300ms;

// Whether `s` is, as a whole, a decimal number: optional sign, digits with an
// optional point and fraction (at least one digit on either side of the
// point), optional exponent. Blanks, "inf", "NaN", hex and commas are not.
bool IstDezimalzahl(std::string_view s) {
  size_t i = 0;
  const auto ziffern = [&] {
    const size_t anfang = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - anfang;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t mantisse = ziffern();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantisse += ziffern();
  }
  if (mantisse == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (ziffern() == 0) return false;
  }
  return i == s.size();
}

// Parses the whole of `s` as a double; false for anything that is not a
// decimal number or lies beyond the double range.
bool ZahlLesen(std::string_view s, double& wert) {
  if (!IstDezimalzahl(s)) return false;
  if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no plus sign
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
  return fehler == std::errc() && ende == s.data() + s.size();
}

// `z` with one decimal, as "%.1f" writes it in the C locale: the exact value
// of the float rounded half to even (1.25f gives "1.2"), independent of the
// process's locale.
std::string EineNachkommastelle(float z) {
  char puffer[64];
  const auto [ende, fehler] =
      std::to_chars(puffer, puffer + sizeof puffer, static_cast<double>(z), std::chars_format::fixed, 1);
  if (fehler != std::errc()) return "0.0";  // cannot happen for a zoom in range
  return std::string(puffer, ende);
}

// The first `grenze` bytes of `t`, less a character that the cut would split:
// the label would show its first bytes as a stray "?". Only a character the
// text has whole (Utf8.h) is dropped; bytes that are no character in the text
// itself are kept as they came.
std::string_view ZeichengenauKuerzen(std::string_view t, size_t grenze) {
  if (t.size() <= grenze) return t;
  // The character that the cut would split starts at most three bytes before
  // it (a four-byte character cut after its first byte).
  for (size_t zurueck = 1; zurueck <= 3 && zurueck <= grenze; ++zurueck) {
    const size_t anfang = grenze - zurueck;
    if (Utf8Laenge(t, anfang) > zurueck) return t.substr(0, anfang);
  }
  return t.substr(0, grenze);
}

// The clock label: "000" followed by the whole seconds, last four characters.
std::string Uhrtext(int64_t sekunden) {
  const std::string text = "000" + std::to_string(sekunden);
  return text.substr(text.size() - 4);
}

}  // namespace

struct Pixeltafel::Bau {};

struct Pixeltafel::Innen {
  std::mutex uhrSperre;
  bool timerLaeuft = false;
  nanoseconds startzeit{0};
  std::jthread uhrTask;
  bool geschlossen = false;  // set once the window is closed: no new clock task

  std::recursive_mutex zoomSperre;
  std::atomic<float> zoom{1.0f};

  std::thread nutzer;
  // Why the run function ended early, if it threw (see Abbruch()).
  mutable std::mutex abbruchSperre;
  std::optional<std::string> abbruch;
  // Lets NewPixeltafel wait a bounded time for the user task, which it
  // cannot join blindly.
  std::shared_ptr<tk::Fertigmeldung> nutzerFertig = std::make_shared<tk::Fertigmeldung>();

  // The running GIF recording. The recording lock (docs/architecture.md,
  // Locks) is held while a frame is taken, from the copy of the matrix to
  // its place in the queue, so frames enter the recording in the order of
  // their pictures and times.
  mutable std::mutex aufnahmeSperre;
  std::unique_ptr<tk::GifAufnahme> aufnahme;
  std::atomic<bool> nimmtAuf{false};  // a cheap look for every repaint request

  // After each repaint request of the surface: a running recording takes
  // the board's picture as it is now.
  void bildGeaendert(const Malflaeche& mal, Zeitgeber& zeit) {
    if (!nimmtAuf.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> sperre(aufnahmeSperre);
    if (!aufnahme) return;
    std::unique_ptr<Matrix> bild = aufnahme->Puffer();
    mal.BildKopieren(*bild);
    aufnahme->Bild(std::move(bild), zeit.Jetzt());
  }
};

namespace {

// The surface's view of the raster: a repaint request reaches the raster,
// then the board, for a running recording.
class Bildbeobachter : public Bildanzeige {
 public:
  Bildbeobachter(std::shared_ptr<Bildanzeige> raster, std::function<void()> geaendert)
      : raster_(std::move(raster)), geaendert_(std::move(geaendert)) {}
  void Refresh() override {
    raster_->Refresh();
    geaendert_();
  }

 private:
  const std::shared_ptr<Bildanzeige> raster_;
  const std::function<void()> geaendert_;
};

}  // namespace

Pixeltafel::Pixeltafel(Bau, std::shared_ptr<Malflaeche> mal, std::shared_ptr<tk::Fenster> fenster,
                       std::shared_ptr<tk::Knopf> uhr, std::shared_ptr<tk::Knopf> text,
                       std::shared_ptr<tk::Eingabefeld> zoomfeld, std::shared_ptr<Zeitgeber> zeit)
    : Mal(std::move(mal)),
      Fenster(std::move(fenster)),
      LabelTime(std::move(uhr)),
      LabelText(std::move(text)),
      zoomfeld_(std::move(zoomfeld)),
      zeit_(std::move(zeit)),
      innen_(std::make_unique<Innen>()) {}

Pixeltafel::~Pixeltafel() = default;

// --- Clock ---------------------------------------------------------------------------

void Pixeltafel::StarteUhr() {
  std::jthread alt;
  {
    std::lock_guard<std::mutex> sperre(innen_->uhrSperre);
    if (innen_->timerLaeuft) {
      std::cout << "Versuch laufenden Timer zu starten" << std::endl;
      return;
    }
    innen_->startzeit = zeit_->Jetzt();
    innen_->timerLaeuft = true;
    // A task of an earlier start may still be asleep: it is stopped and
    // joined below, so at most one clock task ever writes the label.
    alt = std::move(innen_->uhrTask);
    if (!innen_->geschlossen) {
      innen_->uhrTask = std::jthread([this](std::stop_token halt) { uhrLaeuft(std::move(halt)); });
    }
  }
  // `alt` requests its stop and joins here, outside the lock it may wait for.
}

void Pixeltafel::uhrLaeuft(std::stop_token halt) {
  for (;;) {
    nanoseconds durchgang;
    {
      std::lock_guard<std::mutex> sperre(innen_->uhrSperre);
      if (!innen_->timerLaeuft || halt.stop_requested()) return;
      durchgang = zeit_->Jetzt();
      const auto sekunden =
          std::chrono::duration_cast<std::chrono::seconds>(Abstand(innen_->startzeit, durchgang));
      LabelTime->SetzeText(Uhrtext(sekunden.count()));
    }
    zeit_->SchlafenBis(Spaeter(durchgang, kUhrTakt), halt);
  }
}

int64_t Pixeltafel::LeseUhr() {
  std::lock_guard<std::mutex> sperre(innen_->uhrSperre);
  return std::chrono::duration_cast<std::chrono::milliseconds>(Abstand(innen_->startzeit, zeit_->Jetzt()))
      .count();
}

int64_t Pixeltafel::StoppeUhr() {
  std::lock_guard<std::mutex> sperre(innen_->uhrSperre);
  innen_->timerLaeuft = false;
  innen_->uhrTask.request_stop();  // ends its wait now instead of within 400 ms
  return std::chrono::duration_cast<std::chrono::milliseconds>(Abstand(innen_->startzeit, zeit_->Jetzt()))
      .count();
}

bool Pixeltafel::TimerLaeuft() const {
  std::lock_guard<std::mutex> sperre(innen_->uhrSperre);
  return innen_->timerLaeuft;
}

// --- Status, drawing switch, pause ----------------------------------------------------

void Pixeltafel::TextZeigen(const std::string& t) {
  LabelText->SetzeText(std::string(ZeichengenauKuerzen(t, kStatusLaenge)));
}

void Pixeltafel::StoppeZeichnen() { Mal->SetZeichnen(false); }
void Pixeltafel::StarteZeichnen() { Mal->SetZeichnen(true); }

void Pixeltafel::Pause(int64_t ms) {
  const auto halt = ende_.get_token();
  if (halt.stop_requested()) throw TafelGeschlossen{};
  if (ms > 0) zeit_->Schlafen(InNanosekunden(std::chrono::milliseconds{ms}), halt);
  if (halt.stop_requested()) throw TafelGeschlossen{};
}

std::string Pixeltafel::String() const { return "String PT "; }

// --- The run function's end ------------------------------------------------------------

std::optional<std::string> Pixeltafel::Abbruch() const {
  std::lock_guard<std::mutex> sperre(innen_->abbruchSperre);
  return innen_->abbruch;
}

void Pixeltafel::lauffunktionWarf(std::exception_ptr e) {
  std::string text = tk::Ausnahmetext(std::move(e));
  std::lock_guard<std::mutex> sperre(innen_->abbruchSperre);
  if (innen_->abbruch) return;
  // Written at once, while the window still shows what the program drew.
  std::fprintf(stderr, "Pixeltafel: the run function threw (%s)\n", text.c_str());
  innen_->abbruch = std::move(text);
}

// --- Zoom ------------------------------------------------------------------------------

float Pixeltafel::Zoom() const { return innen_->zoom.load(); }

void Pixeltafel::ZoomAendern(const std::string& s) {
  std::lock_guard<std::recursive_mutex> sperre(innen_->zoomSperre);
  const float zoom = innen_->zoom.load();
  double wert = 0;
  bool gueltig = false;
  if (s == "plus") {
    wert = static_cast<float>(zoom + kZoomSchritt);  // the step is taken in 32-bit float
    gueltig = true;
  } else if (s == "minus") {
    wert = static_cast<float>(zoom - kZoomSchritt);
    gueltig = true;
  } else {
    gueltig = ZahlLesen(s, wert);
  }
  if (!gueltig || !(wert >= kZoomMin && wert < kZoomMax)) {
    // Rejected: the entry shows the zoom in force again. If that differs
    // from its text, this handler runs once more, nested, and accepts it.
    zoomfeld_->SetzeText(EineNachkommastelle(zoom));
    return;
  }
  const auto neu = static_cast<float>(wert);
  innen_->zoom.store(neu);
  Mal->SetzeZoom(neu);
  // The write-back of one decimal re-enters here when it differs, so the
  // zoom in force ends as the value shown (1.25 ends as 1.2).
  zoomfeld_->SetzeText(EineNachkommastelle(neu));
  Fenster->Refresh();
}

// --- Keeping a picture ------------------------------------------------------------------

bool Pixeltafel::SpeichereBild(const std::string& pfad) {
  const auto bild = std::make_unique<Matrix>();
  Mal->BildKopieren(*bild);
  if (!tk::PngSchreiben(pfad, *bild)) return false;
  tk::DateiAnbieten(pfad, "image/png");
  return true;
}

bool Pixeltafel::StarteAufnahme(const std::string& pfad) {
  std::lock_guard<std::mutex> sperre(innen_->aufnahmeSperre);
  if (innen_->aufnahme) return false;
  const auto bild = std::make_unique<Matrix>();
  Mal->BildKopieren(*bild);
  innen_->aufnahme = tk::GifAufnahme::Oeffnen(pfad, *bild, zeit_->Jetzt());
  if (!innen_->aufnahme) return false;
  innen_->nimmtAuf.store(true, std::memory_order_release);
  return true;
}

bool Pixeltafel::BeendeAufnahme() {
  std::unique_ptr<tk::GifAufnahme> aufnahme;
  std::chrono::nanoseconds ende{};
  {
    std::lock_guard<std::mutex> sperre(innen_->aufnahmeSperre);
    aufnahme = std::move(innen_->aufnahme);
    innen_->nimmtAuf.store(false, std::memory_order_release);
    ende = zeit_->Jetzt();
  }
  if (!aufnahme) return false;
  // The rest of the encoding runs without the lock: drawing goes on.
  const bool ok = aufnahme->Abschliessen(ende);
  if (ok) tk::DateiAnbieten(aufnahme->Pfad(), "image/gif");
  return ok;
}

bool Pixeltafel::AufnahmeLaeuft() const { return innen_->nimmtAuf.load(std::memory_order_acquire); }

// --- Forwarded to the surface -----------------------------------------------------------

void Pixeltafel::Abwischen() { Mal->Abwischen(); }
void Pixeltafel::NeuesRechteck(int64_t x, int64_t y, int64_t b, int64_t h) { Mal->NeuesRechteck(x, y, b, h); }
void Pixeltafel::NeueLinie(int64_t x, int64_t y, int64_t x2, int64_t y2) { Mal->NeueLinie(x, y, x2, y2); }
void Pixeltafel::NeuerKreisInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                      int64_t x, int64_t y, int64_t r) {
  Mal->NeuerKreisInteraktiv(std::move(quelle), name, x, y, r);
}
void Pixeltafel::NeuesRechteckInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                         int64_t x, int64_t y, int64_t b, int64_t h) {
  Mal->NeuesRechteckInteraktiv(std::move(quelle), name, x, y, b, h);
}
void Pixeltafel::NeueLinieInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                     int64_t x, int64_t y, int64_t x2, int64_t y2) {
  Mal->NeueLinieInteraktiv(std::move(quelle), name, x, y, x2, y2);
}
void Pixeltafel::NeuerTextInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                     int64_t x, int64_t y, const std::string& text) {
  Mal->NeuerTextInteraktiv(std::move(quelle), name, x, y, text);
}
void Pixeltafel::NeuerPunktInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                      int64_t x, int64_t y) {
  Mal->NeuerPunktInteraktiv(std::move(quelle), name, x, y);
}
void Pixeltafel::VerschiebeObjektNach(const MausInterface* quelle, const std::string& name, int64_t x,
                                      int64_t y) {
  Mal->VerschiebeObjektNach(quelle, name, x, y);
}
void Pixeltafel::LoescheObjekt(const MausInterface* m, const std::string& s) { Mal->LoescheObjekt(m, s); }
void Pixeltafel::WillTasteninfo(std::shared_ptr<TastaturInterface> o) { Mal->WillTasteninfo(std::move(o)); }
void Pixeltafel::SetzeHintergrund() { Mal->SetzeHintergrund(); }

void Pixeltafel::NeuerKreis(int64_t x, int64_t y, int64_t r) { Mal->Hinzu(NewKreis(x, y, r)); }
void Pixeltafel::NeuerText(int64_t x, int64_t y, const std::string& text) { Mal->Hinzu(NewText(x, y, text)); }
void Pixeltafel::NeuerPunkt(int64_t x, int64_t y) { Mal->Hinzu(NewPunkt(x, y)); }

std::optional<Zeigerstelle> Pixeltafel::Zeiger() const {
  const auto p = Fenster->ZeigerUeberFlaeche();
  if (!p) return std::nullopt;
  // The same cell a tap there would test.
  const float zoom = Zoom();
  const Zeigerstelle z{ZelleVon(p->X, zoom), ZelleVon(p->Y, zoom)};
  if (!AufDemBrett(z.x, z.y)) return std::nullopt;
  return z;
}

bool Pixeltafel::Gedrueckt(const std::string& taste) const { return Fenster->TasteGehalten(taste); }

// --- Construction -------------------------------------------------------------------------

std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f, Optionen optionen) {
  assert(f && "NewPixeltafel needs the program's run function");
  // Without a display there is nothing to show the board on: the same answer
  // in every build, so that a program's test sees it in a debug build too.
  if (!optionen.anzeige) return nullptr;
  // 1. Seed the process-wide generator with the wall-clock time in ns.
  const auto ns =
      std::chrono::duration_cast<nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
  std::srand(static_cast<unsigned>(ns.count()));
  // 2.-3. The toolkit's scale factor: the ratio of the screen height the
  // system reports to this program to the real one, as "%f" text. The display
  // combines it with its window's content scale (tk/Skalierung.h), so that
  // one toolkit unit ends as one device pixel.
  if (const auto ry = tk::SystemSkalierung()) tk::SetzeGlobaleSkalierung(tk::SkalierungsText(*ry));
  const std::shared_ptr<tk::Anzeige> anzeige = optionen.anzeige;
  const std::shared_ptr<Zeitgeber> zeit = optionen.zeit ? optionen.zeit : Systemzeit();

  // 5. The window.
  auto fenster =
      std::make_shared<tk::Fenster>(optionen.titel.empty() ? Optionen{}.titel : optionen.titel, anzeige);
  // 6.-7. The surface and its raster. The callbacks hold the surface weakly:
  // the surface holds the raster, and without a surface the answer is black.
  auto mal = NewMalflaeche();
  const std::weak_ptr<Malflaeche> malSchwach = mal;
  auto raster = std::make_shared<tk::Raster>(
      [malSchwach](int x, int y, int w, int h) -> uint16_t {
        const auto m = malSchwach.lock();
        return m ? m->zeichnen(x, y, w, h) : kSchwarz;
      },
      [malSchwach](int w, int h, uint16_t* bild, bool ganz) {
        if (const auto m = malSchwach.lock()) return m->BildAktualisieren(w, h, bild, ganz);
        std::fill(bild, bild + static_cast<size_t>(w) * static_cast<size_t>(h), kSchwarz);
        return Zeilenband{0, h};
      });
  // 9.-10. The zoom entry and the labels.
  auto zoomfeld = std::make_shared<tk::Eingabefeld>("1.0");
  auto labelTime = std::make_shared<tk::Knopf>("0000", tk::Ausrichtung::Links);
  auto labelText = std::make_shared<tk::Knopf>("Pixeltafel", tk::Ausrichtung::Mitte);
  auto labelZoom = std::make_shared<tk::Knopf>("Zoom:", tk::Ausrichtung::Mitte);
  // 8. The board (zoom 1, clock stopped).
  auto tafel =
      std::make_shared<Pixeltafel>(Pixeltafel::Bau{}, mal, fenster, labelTime, labelText, zoomfeld, zeit);
  zoomfeld->SetzeAenderung([schwach = std::weak_ptr<Pixeltafel>(tafel)](const std::string& s) {
    if (const auto t = schwach.lock()) t->ZoomAendern(s);
  });
  mal->SetzeZoomfeld(zoomfeld);
  mal->SetzeRaster(std::make_shared<Bildbeobachter>(raster, [schwach = std::weak_ptr<Pixeltafel>(tafel)] {
    if (const auto t = schwach.lock()) t->innen_->bildGeaendert(*t->Mal, *t->zeit_);
  }));
  // 11.-13. The content: board area above the toolbar row.
  fenster->SetzeInhalt(tk::Inhalt{raster, mal, labelTime, labelText, labelZoom, zoomfeld});
  // 14. The typed-key hook: keys while nothing has the focus.
  fenster->SetzeTastenhaken([mal](const std::string& k) { mal->taste(k); });
  // 15. Content size.
  fenster->InhaltGroesse(tk::kInhaltBreite, tk::kInhaltHoehe);

  // When the window closes, every wait that watches Ende() wakes at once,
  // before the window stops its UI event thread: a listener blocked on the
  // board then ends in time instead of being left behind.
  fenster->BeimSchliessen([schwach = std::weak_ptr<Pixeltafel>(tafel)] {
    if (const auto t = schwach.lock()) t->ende_.request_stop();
  });

  // 16. The user task. It holds the board, so that a task left behind after
  // the window closed still finds it.
  auto& innen = *tafel->innen_;
  innen.nutzer = std::thread([tafel, f = std::move(f), fertig = innen.nutzerFertig] {
    try {
      if (f) f(*tafel);
    } catch (const TafelGeschlossen&) {
      // The window closed while the program waited: its normal end.
    } catch (...) {
      // A fault of the program: reported, and the board is held until the
      // window closes, so that it keeps showing what was drawn (in a web
      // page this task's hold on the board is the last one).
      tafel->lauffunktionWarf(std::current_exception());
      SchlafenMitHalt(tafel->Ende());
    }
    fertig->Melden();
  });

  // 17. The window loop, until the window is closed.
  fenster->ZeigenUndLaufen();

  // The window is closed and Ende() requested: stop the clock, and give the
  // user task a bounded time to end.
  const auto frist = Spaeter(std::chrono::steady_clock::now(), kAbschiedsfrist);
  tafel->ende_.request_stop();  // already done by the close hook; kept for a loop that ended on its own
  std::jthread uhr;
  {
    std::lock_guard<std::mutex> sperre(innen.uhrSperre);
    innen.geschlossen = true;
    uhr = std::move(innen.uhrTask);
  }
  uhr = {};  // request stop and join: the clock task only waits on its stop token
  // A recording the program left running ends with the window, as a whole file.
  tafel->BeendeAufnahme();
  if (innen.nutzerFertig->FertigVor(frist)) {
    innen.nutzer.join();
  } else {
    innen.nutzer.detach();  // a program that never pauses: left behind, it ends with the process
  }
  // 18.
  return tafel;
}

}  // namespace pixeltafel
