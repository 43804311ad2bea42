// The headless display. Its loop thread runs NewPixeltafel and then only
// waits for Schliessen; every injection is made from the caller's thread and
// enters the window model exactly where the real display's input enters it.
#include <pixeltafel/tk/Kopflos.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Saettigung.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/tk/Aufteilung.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Fertigmeldung.h>
#include <pixeltafel/tk/Knopf.h>
#include <pixeltafel/tk/Raster.h>

namespace pixeltafel::tk {

namespace {

// The window is laid out as the real one at its standard size. Toolbar
// positions for focus clicks: the entry's middle, and a gap between the
// clock and the status label.
constexpr Aufteilung kAufteilung = kStandardAufteilung;
constexpr float kFeldX = (kAufteilung.feld[0] + kAufteilung.feld[2]) / 2;
constexpr float kFeldY = (kAufteilung.feld[1] + kAufteilung.feld[3]) / 2;
constexpr float kLeisteX = 100;
constexpr float kLeisteY = kFeldY;
static_assert(kAufteilung.BereichBei(kFeldX, kFeldY) == Bereich::Eingabe);
static_assert(kAufteilung.BereichBei(kLeisteX, kLeisteY) == Bereich::Leiste);

Bereich BereichVon(float x, float y) { return kAufteilung.BereichBei(x, y); }

// The headless display's id of a physical key: the key, and for a letter or
// punctuation key its character (either case: Shift does not make another key).
int Tastenkennung(tk::Taste taste, std::string_view zeichen) {
  const int c = zeichen.empty() ? 0 : std::tolower(static_cast<unsigned char>(zeichen.front()));
  return static_cast<int>(taste) << 8 | c;
}

}  // namespace

// The display the board holds: the loop's end and the count of wake-ups.
// Owned by shared_ptr, jointly by the Kopflos and the board's window: a
// thread the board left behind that has found it through the window may wake
// it after the Kopflos is gone. It holds nothing of the board, so that its
// end never takes the board with it.
struct Kopflos::Schirm final : Anzeige {
  std::mutex m;
  std::condition_variable cv;
  bool geschlossen = false;  // the loop was asked to end
  std::atomic<uint64_t> weckrufe{0};

  void Laufen(Fenster& /*fenster*/) override {
    std::unique_lock<std::mutex> sperre(m);
    cv.wait(sperre, [&] { return geschlossen; });
  }
  void Wecken() override { weckrufe.fetch_add(1); }
  void Schliessen() override {
    std::lock_guard<std::mutex> sperre(m);
    geschlossen = true;
    cv.notify_all();
  }
};

struct Kopflos::Innen {
  const std::shared_ptr<Schirm> schirm = std::make_shared<Schirm>();
  std::mutex m;
  std::condition_variable cv;
  Pixeltafel* tafel = nullptr;           // while NewPixeltafel runs
  std::shared_ptr<Pixeltafel> ergebnis;  // what NewPixeltafel returned
  bool gestartet = false;
  bool fertig = false;  // NewPixeltafel has returned
  // Whether the run function has ended. Shared with the program's task: a
  // program the board had to leave behind may end after this display is gone.
  std::shared_ptr<Fertigmeldung> programm = std::make_shared<Fertigmeldung>();
  std::thread schleife;

  std::mutex bildSperre;
  std::vector<uint16_t> bild;  // the last generated image, as a display keeps its texture
};

Kopflos::Kopflos() : innen_(std::make_unique<Innen>()) {}

Kopflos::~Kopflos() { Ausschalten(); }

void Kopflos::Starten(std::function<void(Pixeltafel&)> f, std::shared_ptr<Zeitgeber> zeit) {
  auto& in = *innen_;
  {
    std::lock_guard<std::mutex> sperre(in.m);
    if (in.gestartet)
      throw std::logic_error("Kopflos: Starten was called before; a headless display runs one board");
    in.gestartet = true;
  }
  // The window holds its display weakly; while it runs, the board's loop
  // (and any thread that is waking it) holds it too.
  const std::shared_ptr<Anzeige> schirm = in.schirm;
  // A test clock holds this task, the user task, at its pauses.
  auto uhr = std::dynamic_pointer_cast<Testuhr>(zeit);
  auto programm = [&in, stand = in.programm, uhr = std::move(uhr), f = std::move(f)](Pixeltafel& pt) {
    {
      std::lock_guard<std::mutex> sperre(in.m);
      in.tafel = &pt;
      in.cv.notify_all();
    }
    if (uhr) uhr->NutzerIstHier(pt.Ende());
    // Reported however the run function ends (it throws TafelGeschlossen
    // when the board closes under it).
    struct Fertig {
      std::shared_ptr<Fertigmeldung> stand;
      Testuhr* uhr;
      ~Fertig() {
        if (uhr) uhr->NutzerIstWeg();
        stand->Melden();
      }
    } fertig{stand, uhr.get()};
    try {
      if (f) f(pt);
    } catch (const TafelGeschlossen&) {
      throw;
    } catch (...) {
      // Recorded before the end is reported, so that a test that waited for
      // the run function finds Abbruch() set; the board's own call then
      // changes nothing.
      pt.lauffunktionWarf(std::current_exception());
      throw;
    }
  };
  in.schleife = std::thread([&in, schirm, programm = std::move(programm), zeit = std::move(zeit)]() mutable {
    auto tafel = NewPixeltafel(std::move(programm), Optionen{std::move(schirm), std::move(zeit)});
    std::lock_guard<std::mutex> sperre(in.m);
    in.ergebnis = std::move(tafel);
    in.tafel = in.ergebnis.get();
    in.fertig = true;
    in.cv.notify_all();
    // With the board closed, nothing is left to wait for, even when a
    // program that never pauses was left behind.
    in.programm->Melden();
  });
  std::unique_lock<std::mutex> sperre(in.m);
  in.cv.wait(sperre, [&] { return in.tafel != nullptr || in.fertig; });
}

void Kopflos::WartenAufProgramm() {
  {
    std::lock_guard<std::mutex> sperre(innen_->m);
    // Without a program this would wait for good.
    if (!innen_->gestartet) throw std::logic_error("Kopflos: no program runs yet; call Starten first");
  }
  innen_->programm->Warten();
}

bool Kopflos::BedingungAbwarten(const std::function<bool()>& bedingung, std::chrono::milliseconds frist) {
  const auto ende = Spaeter(std::chrono::steady_clock::now(), frist);
  while (!bedingung()) {
    if (std::chrono::steady_clock::now() >= ende) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void Kopflos::Ausschalten() {
  auto& in = *innen_;
  Pixeltafel* tafel = nullptr;
  {
    std::lock_guard<std::mutex> sperre(in.m);
    if (!in.gestartet) return;
    tafel = in.tafel;
  }
  if (tafel) {
    tafel->Fenster->Schliessen();
  } else {
    Schliessen();
  }
  if (in.schleife.joinable() && in.schleife.get_id() != std::this_thread::get_id()) in.schleife.join();
}

Pixeltafel& Kopflos::Tafel() {
  std::lock_guard<std::mutex> sperre(innen_->m);
  if (!innen_->tafel) throw std::logic_error("Kopflos: there is no board yet; call Starten first");
  return *innen_->tafel;
}

Fenster& Kopflos::Fensterobjekt() { return *Tafel().Fenster; }

std::optional<std::string> Kopflos::Abbruch() { return Tafel().Abbruch(); }

// --- Input -------------------------------------------------------------------------

void Kopflos::Tippen(float x, float y, Maustaste taste) {
  Druecken(taste, x, y);
  Loslassen(taste, x, y);
}

void Kopflos::Ziehen(float vonX, float vonY, float nachX, float nachY, int schritte, Maustaste taste) {
  schritte = std::max(schritte, 1);
  Druecken(taste, vonX, vonY);
  for (int i = 1; i <= schritte; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(schritte);
    Bewegen(vonX + (nachX - vonX) * t, vonY + (nachY - vonY) * t);
  }
  Loslassen(taste, nachX, nachY);
}

void Kopflos::Druecken(Maustaste taste, float x, float y) {
  Fensterobjekt().MausGedrueckt(taste, x, y, BereichVon(x, y));
}

void Kopflos::Bewegen(float x, float y) { Fensterobjekt().MausBewegt(x, y, BereichVon(x, y)); }

void Kopflos::Loslassen(Maustaste taste, float x, float y) {
  Fensterobjekt().MausLosgelassen(taste, x, y, BereichVon(x, y));
}

void Kopflos::Rad(int rasten, float x, float y, float dx) {
  auto& fenster = Fensterobjekt();
  const Bereich bereich = BereichVon(x, y);
  if (rasten == 0) {
    fenster.RadGedreht(dx, 0, bereich);  // a purely horizontal step
    return;
  }
  const float dy = rasten > 0 ? kEinheitenProRaste : -kEinheitenProRaste;
  // A notch depends on nothing but the zoom and the entry's text. One that
  // changes neither (the zoom at its limit, the pointer off the board)
  // leaves the same state for the next, which would change nothing either:
  // the notches left cost nothing.
  Pixeltafel& tafel = Tafel();
  const auto& feld = fenster.HoleInhalt().zoomfeld;
  const auto stand = [&] { return std::pair(tafel.Zoom(), feld ? feld->Version() : 0); };
  const int64_t n = std::abs(static_cast<int64_t>(rasten));  // INT_MIN too
  for (int64_t i = 0; i < n; ++i) {
    const auto vorher = stand();
    fenster.RadGedreht(dx, dy, bereich);
    if (stand() == vorher) break;
  }
}

void Kopflos::Taste(tk::Taste taste, unsigned modifikatoren, std::string_view zeichen, bool loslassen) {
  auto& fenster = Fensterobjekt();
  const int kennung = Tastenkennung(taste, zeichen);
  fenster.TasteGemeldet(taste, Tastenaktion::Druck, modifikatoren, zeichen, kennung);
  if (loslassen) TasteLoslassen(taste, modifikatoren, zeichen);
}

void Kopflos::Wiederholen(tk::Taste taste, unsigned modifikatoren, std::string_view zeichen) {
  Fensterobjekt().TasteGemeldet(taste, Tastenaktion::Wiederholung, modifikatoren, zeichen,
                                Tastenkennung(taste, zeichen));
}

void Kopflos::TasteLoslassen(tk::Taste taste, unsigned modifikatoren, std::string_view zeichen) {
  Fensterobjekt().TasteGemeldet(taste, Tastenaktion::Los, modifikatoren, zeichen,
                                Tastenkennung(taste, zeichen));
}

void Kopflos::Verlassen() { Fensterobjekt().MausVerlassen(); }

void Kopflos::TastaturWeg() { Fensterobjekt().TastaturVerloren(); }

void Kopflos::KlickInsFeld() {
  auto& fenster = Fensterobjekt();
  fenster.MausGedrueckt(Maustaste::Primaer, kFeldX, kFeldY, Bereich::Eingabe);
  fenster.MausLosgelassen(Maustaste::Primaer, kFeldX, kFeldY, Bereich::Eingabe);
}

void Kopflos::KlickInDieLeiste() {
  auto& fenster = Fensterobjekt();
  fenster.MausGedrueckt(Maustaste::Primaer, kLeisteX, kLeisteY, Bereich::Leiste);
  fenster.MausLosgelassen(Maustaste::Primaer, kLeisteX, kLeisteY, Bereich::Leiste);
}

void Kopflos::Eintippen(const std::string& text) { Fensterobjekt().Eingetippt(text); }

void Kopflos::Abwarten() { Fensterobjekt().Abwarten(); }

// --- Reading -------------------------------------------------------------------------

std::vector<uint16_t> Kopflos::Bild(int w, int h) {
  const auto& raster = Fensterobjekt().HoleInhalt().raster;
  std::lock_guard<std::mutex> sperre(innen_->bildSperre);
  if (!raster || w <= 0 || h <= 0) return {};
  // Like a frame: regenerated only when marked or resized; otherwise the
  // last picture stays (StoppeZeichnen keeps showing it).
  raster->Erzeugen(w, h, innen_->bild);
  return innen_->bild;
}

std::string Kopflos::UhrText() { return Tafel().LabelTime->Text(); }
std::string Kopflos::StatusText() { return Tafel().LabelText->Text(); }
std::string Kopflos::FeldText() {
  const auto& feld = Fensterobjekt().HoleInhalt().zoomfeld;
  return feld ? feld->Text() : std::string();
}

uint64_t Kopflos::Weckrufe() const { return innen_->schirm->weckrufe.load(); }

// --- Anzeige -----------------------------------------------------------------------------

void Kopflos::Laufen(Fenster& fenster) { innen_->schirm->Laufen(fenster); }
void Kopflos::Wecken() { innen_->schirm->Wecken(); }
void Kopflos::Schliessen() { innen_->schirm->Schliessen(); }

}  // namespace pixeltafel::tk
