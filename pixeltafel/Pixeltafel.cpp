// The board: construction and the end of its tasks, the zoom handler, and
// the operations it passes on to its surface, its clock (tk/Sekundenuhr)
// and its recording (tk/Aufzeichnung). What the zoom entry's text means is
// tk/Zoomtext's, how the labels' texts are cut tk/Statustext's.
//
// Its locks, zoomSperre (the zoom handler) and abbruchSperre (the abort
// record), are described in docs/architecture.md (Locks).
#include <pixeltafel/Pixeltafel.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <typeinfo>
#include <utility>

#include <pixeltafel/Saettigung.h>
#include <pixeltafel/Warten.h>
#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Aufzeichnung.h>
#include <pixeltafel/tk/Ausnahmetext.h>
#include <pixeltafel/tk/Bilddatei.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Fertigmeldung.h>
#include <pixeltafel/tk/Knopf.h>
#include <pixeltafel/tk/Mitschnitt.h>
#include <pixeltafel/tk/Plattform.h>
#include <pixeltafel/tk/Raster.h>
#include <pixeltafel/tk/Sekundenuhr.h>
#include <pixeltafel/tk/Skalierung.h>
#include <pixeltafel/tk/Statustext.h>
#include <pixeltafel/tk/Zoomtext.h>

namespace pixeltafel {

using std::chrono::nanoseconds;

namespace {

// Keys on a phone's screen, side by side under the board: eight of them on a
// phone 360 CSS pixels wide are still as wide as a fingertip.
constexpr size_t kBildschirmtastenHoechstens = 8;

// A name from the program as a line on stderr may show it: printable ASCII,
// anything else '?', and not more than a line's worth.
std::string Zeigbar(const std::string& name) {
  std::string text = name.substr(0, 40);
  for (char& c : text) {
    if (c < 0x20 || c > 0x7e) c = '?';
  }
  return text;
}

// How long a recorded step waits at most for the listeners of the input that
// came before it. A listener answers in microseconds, but under a sanitizer
// on a busy machine in tens of milliseconds; the bound only costs time when
// a listener waits for the very task that records.
constexpr std::chrono::milliseconds kSchrittEingabeFrist{250};

}  // namespace

struct Pixeltafel::Bau {};

struct Pixeltafel::Innen {
  Innen(std::shared_ptr<tk::Knopf> label, const std::shared_ptr<Zeitgeber>& zeit)
      : uhr(std::move(label), zeit), aufzeichnung(zeit) {}

  tk::Sekundenuhr uhr;
  tk::Aufzeichnung aufzeichnung;

  std::recursive_mutex zoomSperre;

  std::thread nutzer;
  // The session's recording, when one was asked for; set before any task
  // starts, and never changed.
  std::shared_ptr<tk::Mitschnitt> mitschnitt;
  // The display the board is shown on (the window holds it).
  std::weak_ptr<tk::Anzeige> anzeige;
  // Why the run function ended early, if it threw (see Abbruch()).
  mutable std::mutex abbruchSperre;
  std::optional<std::string> abbruch;
  // Lets NewPixeltafel wait a bounded time for the user task, which it
  // cannot join blindly.
  std::shared_ptr<tk::Fertigmeldung> nutzerFertig = std::make_shared<tk::Fertigmeldung>();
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
      innen_(std::make_unique<Innen>(LabelTime, zeit_)) {}

Pixeltafel::~Pixeltafel() = default;

// --- Clock ---------------------------------------------------------------------------

void Pixeltafel::StarteUhr() { innen_->uhr.Starten(); }
int64_t Pixeltafel::LeseUhr() { return innen_->uhr.Lesen(); }
int64_t Pixeltafel::StoppeUhr() { return innen_->uhr.Stoppen(); }
bool Pixeltafel::TimerLaeuft() const { return innen_->uhr.Laeuft(); }

// --- Status, drawing switch, pause ----------------------------------------------------

void Pixeltafel::TextZeigen(const std::string& t) {
  LabelText->SetzeText(std::string(tk::ZeichengenauKuerzen(t)));
}

void Pixeltafel::StoppeZeichnen() { Mal->SetZeichnen(false); }
void Pixeltafel::StarteZeichnen() { Mal->SetZeichnen(true); }

void Pixeltafel::Pause(int64_t ms) {
  const auto halt = ende_.get_token();
  if (halt.stop_requested()) throw TafelGeschlossen{};
  if (innen_->mitschnitt && ms > 0) {
    // A step of a recorded session holds what its listeners did with the
    // input that arrived before it, as the replay, which hands a step's input
    // over and waits for it to be handled before the step runs. Bounded: a
    // listener may wait for this very task.
    const uint64_t bis = Fenster->Eingereiht();
    const auto frist = std::chrono::steady_clock::now() + kSchrittEingabeFrist;
    while (!Fenster->Erledigt(bis) && !halt.stop_requested() && std::chrono::steady_clock::now() < frist) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    innen_->mitschnitt->Schritt(ms, *Mal);
  }
  if (ms > 0) zeit_->Schlafen(InNanosekunden(std::chrono::milliseconds{ms}), halt);
  if (halt.stop_requested()) throw TafelGeschlossen{};
  if (innen_->mitschnitt && ms > 0) innen_->mitschnitt->PauseEnde();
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

float Pixeltafel::Zoom() const { return Mal->Zoom(); }

void Pixeltafel::ZoomAendern(const std::string& s) {
  std::lock_guard<std::recursive_mutex> sperre(innen_->zoomSperre);
  const float zoom = Mal->Zoom();
  const std::optional<float> gewaehlt = tk::ZoomAusText(s, zoom);
  if (!gewaehlt) {
    // Rejected: the entry shows the zoom in force again. If that differs
    // from its text, this handler runs once more, nested, and accepts it.
    zoomfeld_->SetzeText(tk::ZoomText(zoom));
    return;
  }
  const float neu = *gewaehlt;
  if (innen_->mitschnitt && neu != zoom) {
    sitzung::Ereignis e;
    e.art = sitzung::Art::Zoom;
    e.x = neu;
    innen_->mitschnitt->Melden(e);
  }
  Mal->SetzeZoom(neu);
  // The write-back of one decimal re-enters here when it differs, so the
  // zoom in force ends as the value shown (1.25 ends as 1.2).
  zoomfeld_->SetzeText(tk::ZoomText(neu));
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

bool Pixeltafel::StarteAufnahme(const std::string& pfad) { return innen_->aufzeichnung.Starten(pfad, *Mal); }
bool Pixeltafel::BeendeAufnahme() { return innen_->aufzeichnung.Abschliessen(); }
bool Pixeltafel::AufnahmeLaeuft() const { return innen_->aufzeichnung.Laeuft(); }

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

void Pixeltafel::Bildschirmtasten(const std::vector<std::string>& namen) {
  std::vector<std::string> tasten;
  for (const auto& name : namen) {
    // A name the listeners never hear would be a key that does nothing.
    if (!tk::TasteNamens(name)) {
      std::fprintf(stderr, "Pixeltafel: no key is named \"%s\": it gets no key on the screen\n",
                   Zeigbar(name).c_str());
    } else if (tasten.size() == kBildschirmtastenHoechstens) {
      std::fprintf(stderr, "Pixeltafel: at most %zu keys on the screen: \"%s\" gets none\n",
                   kBildschirmtastenHoechstens, Zeigbar(name).c_str());
    } else if (std::find(tasten.begin(), tasten.end(), name) == tasten.end()) {
      tasten.push_back(name);
    }
  }
  Fenster->BildschirmtastenSetzen(std::move(tasten));
}

void Pixeltafel::AufwaermenAbwarten() {
  if (const auto anzeige = innen_->anzeige.lock()) anzeige->AufwaermenAbwarten(Ende());
}

// --- Construction -------------------------------------------------------------------------

std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f, Optionen optionen) {
  // An empty `f` is an empty program (the user task skips it), in every
  // build type.
  // Without a display there is nothing to show the board on: the same answer
  // in every build, so that a program's test sees it in a debug build too.
  if (!optionen.anzeige) return nullptr;
  // Programs draw with rand(): seed it with the wall-clock time in ns, so that
  // each run differs, unless the caller chose (a replay takes the session's).
  const unsigned saat = optionen.saat.value_or(static_cast<unsigned>(
      std::chrono::duration_cast<nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count()));
  std::srand(saat);
  // The toolkit's scale factor: the ratio of the screen height the
  // system reports to this program to the real one, as "%f" text. The display
  // combines it with its window's content scale (tk/Skalierung.h), so that
  // one toolkit unit ends as one device pixel.
  if (const auto ry = tk::SystemSkalierung()) tk::SetzeGlobaleSkalierung(tk::SkalierungsText(*ry));
  const std::shared_ptr<tk::Anzeige> anzeige = optionen.anzeige;
  std::shared_ptr<Zeitgeber> zeit = optionen.zeit ? optionen.zeit : Systemzeit();
  const std::string titel = optionen.titel.empty() ? Optionen{}.titel : optionen.titel;
  // A recorded session sees the program's clock through the recording.
  std::shared_ptr<tk::Mitschnitt> mitschnitt;
  if (!optionen.aufnahme.empty()) {
    mitschnitt = tk::Mitschnitt::Oeffnen(optionen.aufnahme, titel, saat, zeit->Jetzt());
    if (mitschnitt) zeit = std::make_shared<tk::Mitschnittzeit>(zeit, mitschnitt);
  }

  // The window, with the program's title ("Pixeltafel" unless given), on
  // the display given.
  auto fenster = std::make_shared<tk::Fenster>(titel, anzeige);
  // The surface and the raster that paints it. The callbacks hold the surface weakly:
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
  // The toolbar's pieces: the zoom entry (empty, placeholder "1.0") and the
  // three labels, with the alignment each shows its text with.
  auto zoomfeld = std::make_shared<tk::Eingabefeld>("1.0");
  auto labelTime = std::make_shared<tk::Knopf>("0000", tk::Ausrichtung::Links);
  auto labelText = std::make_shared<tk::Knopf>("Pixeltafel", tk::Ausrichtung::Mitte);
  auto labelZoom = std::make_shared<tk::Knopf>("Zoom:", tk::Ausrichtung::Mitte);
  // The board (zoom 1, clock stopped), made before the entry's handler and
  // the recording's repaint hook, which reach it weakly.
  auto tafel =
      std::make_shared<Pixeltafel>(Pixeltafel::Bau{}, mal, fenster, labelTime, labelText, zoomfeld, zeit);
  zoomfeld->SetzeAenderung([schwach = std::weak_ptr<Pixeltafel>(tafel)](const std::string& s) {
    if (const auto t = schwach.lock()) t->ZoomAendern(s);
  });
  mal->SetzeZoomfeld(zoomfeld);
  mal->SetzeRaster(std::make_shared<Bildbeobachter>(raster, [schwach = std::weak_ptr<Pixeltafel>(tafel)] {
    if (const auto t = schwach.lock()) t->innen_->aufzeichnung.BildGeaendert(*t->Mal);
  }));
  // The window's content: the board area above the toolbar row.
  fenster->SetzeInhalt(tk::Inhalt{raster, mal, labelTime, labelText, labelZoom, zoomfeld});
  // A recorded session hears all input as the window model receives it.
  // F12's press also marks the moment, for a picture in the test made of
  // the session; the key itself goes on to the program as any other.
  if (mitschnitt) {
    fenster->SetzeMithoerer([mitschnitt](const sitzung::Ereignis& e) {
      mitschnitt->Melden(e);
      if (e.art == sitzung::Art::Taste && e.aktion == static_cast<uint8_t>(tk::Tastenaktion::Druck) &&
          e.name == tk::Kennwort(tk::kMarkentaste)) {
        sitzung::Ereignis marke;
        marke.art = sitzung::Art::Marke;
        mitschnitt->Melden(marke);
      }
    });
  }
  // The typed-key hook: keys while nothing has the focus.
  fenster->SetzeTastenhaken([mal](const std::string& k) { mal->taste(k); });
  // The content's size: the board area and the toolbar.
  fenster->InhaltGroesse(tk::kInhaltBreite, tk::kInhaltHoehe);

  // When the window closes, every wait that watches Ende() wakes at once,
  // before the window stops its UI event thread: a listener blocked on the
  // board then ends in time instead of being left behind.
  fenster->BeimSchliessen([schwach = std::weak_ptr<Pixeltafel>(tafel)] {
    if (const auto t = schwach.lock()) t->ende_.request_stop();
  });

  // The user task runs the program. It holds the board, so that a task left behind after
  // the window closed still finds it.
  auto& innen = *tafel->innen_;
  innen.anzeige = anzeige;
  innen.mitschnitt = mitschnitt;
  innen.nutzer = std::thread([tafel, f = std::move(f), fertig = innen.nutzerFertig, mitschnitt] {
    tk::FadenBenennen("tafel-nutzer");
    if (mitschnitt) mitschnitt->NutzerIstHier();
    try {
      if (f) f(*tafel);
      if (mitschnitt) {
        sitzung::Ereignis zurueck;
        zurueck.art = sitzung::Art::Fertig;
        mitschnitt->Melden(zurueck);
      }
    } catch (const TafelGeschlossen&) {
      // The window closed while the program waited: its normal end.
    } catch (...) {
      // The same end, where the handler above was not taken although the
      // exception is one (in a page, on this thread: the browser display's
      // README); told by its type, which is known there.
      const std::type_info* typ = tk::AusnahmeTyp();
      if (typ == nullptr || *typ != typeid(TafelGeschlossen)) {
        // A fault of the program: reported, and the board is held until the
        // window closes, so that it keeps showing what was drawn (in a web
        // page this task's hold on the board is the last one).
        tafel->lauffunktionWarf(std::current_exception());
        SchlafenMitHalt(tafel->Ende());
      }
    }
    fertig->Melden();
  });

  // The window loop, on this thread, until the window is closed.
  fenster->ZeigenUndLaufen();

  if (mitschnitt) {
    sitzung::Ereignis zu;
    zu.art = sitzung::Art::Schliessen;
    mitschnitt->Melden(zu);
  }

  // The window is closed and Ende() requested: stop the clock, and give the
  // user task a bounded time to end.
  const auto frist = Spaeter(std::chrono::steady_clock::now(), tk::kAbschiedsfrist);
  tafel->ende_.request_stop();  // already done by the close hook; kept for a loop that ended on its own
  innen.uhr.Schliessen();
  // A recording the program left running ends with the window, as a whole file.
  tafel->BeendeAufnahme();
  if (innen.nutzerFertig->FertigVor(frist)) {
    innen.nutzer.join();
  } else {
    innen.nutzer.detach();  // a program that never pauses: left behind, it ends with the process
  }
  // The session is whole once the program's task has ended (its last
  // readings are in it), or has been left behind.
  if (mitschnitt) mitschnitt->Beenden();
  return tafel;
}

}  // namespace pixeltafel
