// The window model. Its two locks, the input lock `eingabe` and the UI
// queue's mutex, are described in docs/architecture.md (Locks).
#include <pixeltafel/tk/Fenster.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Ausnahmetext.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Knopf.h>
#include <pixeltafel/tk/Plattform.h>
#include <pixeltafel/tk/Raster.h>
#include <pixeltafel/tk/Zeitmarken.h>

namespace pixeltafel::tk {

namespace {

// How long closing waits for a handler that is still running before it
// leaves the UI event thread behind (the process must end within a second).
constexpr std::chrono::milliseconds kAbschiedsfrist{300};

// How long a display's wait before a frame watches the handled count itself
// before it sleeps on the condition variable. A key's or a drag step's
// listener answers within a few dozen microseconds; a thread that went to
// sleep for it would take longer than that to be woken and scheduled again
// (more so on a virtual machine, whose idle processor is given back to the
// host), and the frame waits for exactly that wake-up. Watching costs the
// window-loop thread at most this long per input, and nothing at all while no
// input waits for its listener.
constexpr std::chrono::microseconds kHinsehen{500};

// How many held keys the window remembers the route of. A hand holds far
// fewer; the bound only matters to a display that loses releases.
constexpr size_t kGehalteneTasten = 32;

// The UI event queue. Shared between the window and its thread, so that a
// thread left behind on a blocked handler never touches a destroyed window.
struct Warteschlange {
  std::mutex m;
  std::condition_variable cv;
  // Each job with what it delivers, for the report of a listener's fault.
  struct Auftrag {
    const char* was;
    std::function<void()> f;
  };
  std::deque<Auftrag> auftraege;
  // Written under `m`; atomic so that a display can read them without it.
  std::atomic<uint64_t> eingereiht{0};
  std::atomic<uint64_t> erledigt{0};
  // The count of queued events that a display's bounded wait before a
  // frame gave up on: until they are handled, the next frames do not wait.
  uint64_t aufgegeben = 0;
  bool halt = false;
  bool beendet = false;
  // Set when the window has closed: listeners then unwind on purpose (the
  // board's waits throw), which is no fault.
  bool schliesst = false;
  std::thread::id faden;

  // The waiters are woken after the lock is released, so that the woken
  // thread finds it free instead of going to sleep again on it at once.
  void Einreihen(const char* was, std::function<void()> auftrag) {
    {
      std::lock_guard<std::mutex> sperre(m);
      if (halt) return;  // the window is closed: late input is dropped
      auftraege.push_back({was, std::move(auftrag)});
      ++eingereiht;
      PIXELTAFEL_ZEITMARKE(Eingereiht);
    }
    cv.notify_all();
  }

  // Writes one line on stderr about a listener's fault, unless the window
  // has closed.
  void Melden(const char* was, const char* warum) {
    {
      std::lock_guard<std::mutex> sperre(m);
      if (schliesst) return;
    }
    std::fprintf(stderr, "Pixeltafel: the %s handler threw (%s); the next event is delivered\n", was, warum);
  }

  void Abarbeiten() {
    {
      std::lock_guard<std::mutex> sperre(m);
      faden = std::this_thread::get_id();
    }
    for (;;) {
      Auftrag auftrag;
      {
        std::unique_lock<std::mutex> sperre(m);
        cv.wait(sperre, [&] { return halt || !auftraege.empty(); });
        if (halt) break;
        auftrag = std::move(auftraege.front());
        auftraege.pop_front();
      }
      PIXELTAFEL_ZEITMARKE(Angenommen);
      // One listener's fault must not stop the delivery of later events; it
      // is reported, never swallowed. A listener that waited on the closed
      // board ends with an exception on purpose.
      try {
        auftrag.f();
      } catch (...) {
        Melden(auftrag.was, Ausnahmetext(std::current_exception()).c_str());
      }
      auftrag.f = nullptr;  // release what the job holds before it counts as done
      {
        std::lock_guard<std::mutex> sperre(m);
        ++erledigt;
        PIXELTAFEL_ZEITMARKE(Erledigt);
      }
      cv.notify_all();
    }
    std::lock_guard<std::mutex> sperre(m);
    beendet = true;
    cv.notify_all();
  }
};

size_t Index(Maustaste t) {
  const auto i = static_cast<size_t>(t);
  return i < 3 ? i : 2;
}

bool IstKuerzeltaste(Taste t) {
  return t == Taste::LeftControl || t == Taste::RightControl || t == Taste::LeftAlt || t == Taste::RightAlt ||
         t == Taste::LeftSuper || t == Taste::RightSuper;
}

}  // namespace

struct Fenster::Innen {
  std::weak_ptr<Anzeige> anzeige;
  const std::shared_ptr<Warteschlange> schlange = std::make_shared<Warteschlange>();
  std::thread faden;
  bool gelaufen = false;
  std::atomic<bool> geschlossen{false};
  std::atomic<int> breite{0};
  std::atomic<int> hoehe{0};

  mutable std::mutex eingabe;
  Fokus fokus = Fokus::Nichts;
  std::array<bool, 3> gehalten{};
  std::array<bool, 3> gedruecktUeberFlaeche{};
  bool ziehen = false;
  bool zeigerBekannt = false;
  Bereich zeigerBereich = Bereich::Leiste;
  PunktEreignis zeiger{};       // where it is, when known
  bool zeigerDraussen = false;  // it has left the window since
  std::function<void(const std::string&)> haken;
  std::function<void()> beimSchliessen;
  // The keys held down, by the display's key id, each with whether its
  // press went to the entry (its auto-repeats and its release follow it)
  // and, for a named key held on the board, its name.
  struct Gehalten {
    int kennung;
    bool feld;
    std::string name;  // empty: not held on the board
  };
  std::vector<Gehalten> gehalteneTasten;
  // The on-screen keys the program named, and how many times it did.
  mutable std::mutex bildschirmtastenSperre;
  std::vector<std::string> bildschirmtasten;
  std::atomic<uint64_t> bildschirmtastenStand{0};

  std::function<void()> Wecker() const {
    return [w = anzeige] {
      if (auto a = w.lock()) a->Wecken();
    };
  }

  // Queues a call on the surface, if there is one.
  template <typename F>
  void AnFlaeche(const std::shared_ptr<Leinwandobjekt>& flaeche, const char* was, F f) {
    if (!flaeche) return;
    schlange->Einreihen(was, [flaeche, f = std::move(f)] { f(*flaeche); });
  }

  // Requires `eingabe`. Focus events go through the queue like every other
  // event, so the surface sees them in order.
  void FokusSetzen(Fokus neu, const std::shared_ptr<Leinwandobjekt>& flaeche) {
    if (neu == fokus) return;
    if (fokus == Fokus::Flaeche) AnFlaeche(flaeche, "focus lost", [](Leinwandobjekt& l) { l.FocusLost(); });
    fokus = neu;
    if (neu == Fokus::Flaeche) AnFlaeche(flaeche, "focus gained", [](Leinwandobjekt& l) { l.FocusGained(); });
  }

  // Requires `eingabe`. Whether a key event belongs to the entry: a press
  // goes where the focus is now, its auto-repeats and its release go where
  // it went. Routing a release by the focus instead would hand the entry's
  // editor the press of the Tab (and Shift) that leaves it and the board
  // its release, and the editor would hold them down from then on.
  bool FuerDasFeld(int kennung, Tastenaktion aktion, const std::optional<std::string>& name) {
    auto t = std::find_if(gehalteneTasten.begin(), gehalteneTasten.end(),
                          [kennung](const auto& g) { return g.kennung == kennung; });
    if (aktion == Tastenaktion::Druck) {
      const bool feld = fokus == Fokus::Eingabe;
      std::string brett = feld || !name ? std::string() : *name;
      if (t != gehalteneTasten.end()) {
        // Pressed again: its release was lost.
        t->feld = feld;
        t->name = std::move(brett);
      } else {
        if (gehalteneTasten.size() >= kGehalteneTasten) gehalteneTasten.erase(gehalteneTasten.begin());
        gehalteneTasten.push_back({kennung, feld, std::move(brett)});
      }
      return feld;
    }
    // A key already held when the window got the keyboard: the focus decides.
    if (t == gehalteneTasten.end()) return fokus == Fokus::Eingabe;
    const bool feld = t->feld;
    if (aktion == Tastenaktion::Los) gehalteneTasten.erase(t);
    return feld;
  }

  void ZeigerMerken(float x, float y, Bereich bereich) {
    zeigerBekannt = true;
    zeigerBereich = bereich;
    zeiger = {x, y};
    zeigerDraussen = false;
  }

  // Ends the UI event thread: drops what is still queued, waits a bounded
  // time for the running handler and leaves it behind if it does not return.
  void Anhalten() {
    if (!faden.joinable()) return;
    std::unique_lock<std::mutex> sperre(schlange->m);
    schlange->halt = true;
    schlange->auftraege.clear();
    schlange->erledigt = schlange->eingereiht.load();
    schlange->cv.notify_all();
    const bool fertig = schlange->cv.wait_for(sperre, kAbschiedsfrist, [&] { return schlange->beendet; });
    sperre.unlock();
    if (fertig) {
      faden.join();
    } else {
      faden.detach();
    }
  }
};

Fenster::Fenster(std::string titel, std::shared_ptr<Anzeige> anzeige)
    : titel_(std::move(titel)), innen_(std::make_unique<Innen>()) {
  innen_->anzeige = anzeige;
}

Fenster::~Fenster() { innen_->Anhalten(); }

void Fenster::SetzeInhalt(Inhalt inhalt) {
  inhalt_ = std::move(inhalt);
  const auto wecker = innen_->Wecker();
  for (const auto& knopf : {inhalt_.uhr, inhalt_.status, inhalt_.zoomLabel}) {
    if (knopf) knopf->SetzeWecker(wecker);
  }
  if (inhalt_.zoomfeld) inhalt_.zoomfeld->SetzeWecker(wecker);
  if (inhalt_.raster) inhalt_.raster->SetzeWecker(wecker);
}

void Fenster::SetzeTastenhaken(std::function<void(const std::string&)> haken) {
  std::lock_guard<std::mutex> sperre(innen_->eingabe);
  innen_->haken = std::move(haken);
}

void Fenster::InhaltGroesse(int breite, int hoehe) {
  innen_->breite = breite < 0 ? 0 : breite;
  innen_->hoehe = hoehe < 0 ? 0 : hoehe;
  innen_->Wecker()();
}

int Fenster::Breite() const { return innen_->breite; }
int Fenster::Hoehe() const { return innen_->hoehe; }

void Fenster::Refresh() {
  // The raster's mark wakes the display once per batch; the toolbar is
  // drawn on every frame anyway.
  if (inhalt_.raster) {
    inhalt_.raster->Refresh();
  } else {
    innen_->Wecker()();
  }
}

void Fenster::ZeigenUndLaufen() {
  assert(!innen_->gelaufen && "a window runs its loop only once");
  innen_->gelaufen = true;
  // Held for the loop's duration; afterwards the window refers to its
  // display only weakly, so that neither keeps the other alive.
  const auto anzeige = innen_->anzeige.lock();
  innen_->faden = std::thread([schlange = innen_->schlange] {
    FadenBenennen("tafel-ui");
    schlange->Abarbeiten();
  });
  if (anzeige && !innen_->geschlossen) anzeige->Laufen(*this);
  innen_->geschlossen = true;
  {
    std::lock_guard<std::mutex> sperre(innen_->schlange->m);
    innen_->schlange->schliesst = true;
  }
  if (innen_->beimSchliessen) innen_->beimSchliessen();
  innen_->Anhalten();
}

void Fenster::Schliessen() {
  innen_->geschlossen = true;
  if (auto a = innen_->anzeige.lock()) a->Schliessen();
}

void Fenster::BeimSchliessen(std::function<void()> f) {
  assert(!innen_->gelaufen && "install the close hook before the loop runs");
  innen_->beimSchliessen = std::move(f);
}

bool Fenster::Geschlossen() const { return innen_->geschlossen; }

Fokus Fenster::AktuellerFokus() const {
  std::lock_guard<std::mutex> sperre(innen_->eingabe);
  return innen_->fokus;
}

std::optional<PunktEreignis> Fenster::ZeigerUeberFlaeche() const {
  const auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  if (!in.zeigerBekannt || in.zeigerDraussen || in.zeigerBereich != Bereich::Flaeche) return std::nullopt;
  return in.zeiger;
}

bool Fenster::TasteGehalten(std::string_view name) const {
  const auto& in = *innen_;
  if (name.empty()) return false;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  return std::any_of(in.gehalteneTasten.begin(), in.gehalteneTasten.end(),
                     [name](const auto& g) { return g.name == name; });
}

void Fenster::BildschirmtastenSetzen(std::vector<std::string> namen) {
  auto& in = *innen_;
  {
    std::lock_guard<std::mutex> sperre(in.bildschirmtastenSperre);
    in.bildschirmtasten = std::move(namen);
    ++in.bildschirmtastenStand;
  }
  in.Wecker()();
}

std::pair<uint64_t, std::vector<std::string>> Fenster::Bildschirmtasten() const {
  const auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.bildschirmtastenSperre);
  return {in.bildschirmtastenStand.load(), in.bildschirmtasten};
}

uint64_t Fenster::BildschirmtastenStand() const { return innen_->bildschirmtastenStand.load(); }

void Fenster::MausGedrueckt(Maustaste taste, float x, float y, Bereich bereich) {
  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  const size_t i = Index(taste);
  in.gehalten[i] = true;
  in.gedruecktUeberFlaeche[i] = bereich == Bereich::Flaeche;
  in.ZeigerMerken(x, y, bereich);
  const Fokus neu = bereich == Bereich::Flaeche   ? Fokus::Flaeche
                    : bereich == Bereich::Eingabe ? Fokus::Eingabe
                                                  : Fokus::Nichts;
  in.FokusSetzen(neu, inhalt_.flaeche);
}

void Fenster::MausLosgelassen(Maustaste taste, float x, float y, Bereich bereich) {
  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  const size_t i = Index(taste);
  const bool gedruecktUeberFlaeche = in.gedruecktUeberFlaeche[i];
  in.gehalten[i] = false;
  in.gedruecktUeberFlaeche[i] = false;
  in.ZeigerMerken(x, y, bereich);
  const auto& flaeche = inhalt_.flaeche;
  if (bereich == Bereich::Flaeche) in.FokusSetzen(Fokus::Flaeche, flaeche);
  // Any release ends a drag gesture with one drag end. The primary tap
  // follows whenever the release is over the board and either its button
  // went down there or it ends a drag (one that began off the board
  // included): that tap is what brings the surface back from dragging. A
  // secondary tap is a click without a drag.
  const bool warZiehen = in.ziehen;
  if (warZiehen) {
    in.ziehen = false;
    in.AnFlaeche(flaeche, "drag end", [](Leinwandobjekt& l) { l.DragEnd(); });
  }
  if (bereich != Bereich::Flaeche || !(gedruecktUeberFlaeche || warZiehen)) return;
  const PunktEreignis pe{x, y};
  if (taste == Maustaste::Primaer) in.AnFlaeche(flaeche, "tap", [pe](Leinwandobjekt& l) { l.Tapped(pe); });
  if (taste == Maustaste::Sekundaer && !warZiehen) {
    in.AnFlaeche(flaeche, "secondary tap", [pe](Leinwandobjekt& l) { l.TappedSecondary(pe); });
  }
}

void Fenster::MausBewegt(float x, float y, Bereich bereich) {
  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  const bool gehalten = in.gehalten[0] || in.gehalten[1] || in.gehalten[2];
  // A drag belongs to the board when the move starts there, that is when the
  // pointer's previous position was over it; from then on every move counts,
  // wherever it goes.
  if (gehalten && !in.ziehen && in.zeigerBekannt && in.zeigerBereich == Bereich::Flaeche) in.ziehen = true;
  if (gehalten && in.ziehen) {
    const PunktEreignis pe{x, y};
    in.AnFlaeche(inhalt_.flaeche, "drag", [pe](Leinwandobjekt& l) { l.Dragged(pe); });
  }
  in.ZeigerMerken(x, y, bereich);
}

void Fenster::MausVerlassen() {
  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  // The gesture rules keep the last position (a press may be followed by a
  // leave before the first move of a drag); only the pointer's reading ends.
  in.zeigerDraussen = true;
}

void Fenster::TastaturVerloren() {
  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  for (auto& g : in.gehalteneTasten) g.name.clear();
}

void Fenster::RadGedreht(float dx, float dy, Bereich bereich) {
  // Delivered at once on the calling (window-loop) thread, so the wheel
  // zooms even while a listener blocks the queue.
  if (bereich != Bereich::Flaeche || !inhalt_.flaeche) return;
  inhalt_.flaeche->Scrolled(RadEreignis{dx, dy});
}

bool Fenster::TasteGemeldet(Taste taste, Tastenaktion aktion, unsigned modifikatoren,
                            std::string_view zeichen, int kennung) {
  const auto name = Tastenname(taste, zeichen);
  const bool akkord = (modifikatoren & (kControl | kAlt | kSuper)) != 0;
  const bool tab = taste == Taste::Tab;
  const bool shiftEinfg = (modifikatoren & kShift) && (taste == Taste::Delete || taste == Taste::Insert);
  // Keys the toolkit keeps for itself when no widget has the focus: focus
  // moves, shortcuts and the clipboard's Shift+Delete / Shift+Insert.
  const bool vorbehalten = tab || akkord || IstKuerzeltaste(taste) || shiftEinfg;

  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  const auto& flaeche = inhalt_.flaeche;
  const bool feld = in.FuerDasFeld(kennung, aktion, name);
  // The entry's keys reach neither the surface nor the hook, with the focus
  // where it may be by now; the board's keys follow the focus within the
  // board (and reach nothing while the entry has it).
  const Fokus ziel = feld ? Fokus::Eingabe : in.fokus;
  switch (ziel) {
    case Fokus::Flaeche:
      if (!name) break;
      if (aktion == Tastenaktion::Druck) {
        in.AnFlaeche(flaeche, "key down", [n = *name](Leinwandobjekt& l) { l.KeyDown(n); });
      }
      if (aktion == Tastenaktion::Los) {
        in.AnFlaeche(flaeche, "key up", [n = *name](Leinwandobjekt& l) { l.KeyUp(n); });
      } else if (!vorbehalten) {
        in.AnFlaeche(flaeche, "typed key", [n = *name](Leinwandobjekt& l) { l.TypedKey(n); });
      }
      break;
    case Fokus::Nichts:
      if (aktion != Tastenaktion::Los && name && !vorbehalten && in.haken) {
        in.schlange->Einreihen("typed-key hook", [haken = in.haken, n = *name] { haken(n); });
      }
      break;
    case Fokus::Eingabe:
      break;  // the display edits the entry and reports it through Eingetippt
  }
  if (tab && !akkord && aktion != Tastenaktion::Los) {
    // Only two objects take the focus: the entry and the surface.
    Fokus neu = Fokus::Eingabe;
    if (in.fokus == Fokus::Eingabe) neu = Fokus::Flaeche;
    if (in.fokus == Fokus::Nichts && (modifikatoren & kShift)) neu = Fokus::Flaeche;
    in.FokusSetzen(neu, flaeche);
  }
  return feld;
}

void Fenster::Eingetippt(const std::string& text) {
  const auto feld = inhalt_.zoomfeld;
  if (!feld || !feld->Eingetippt(text)) return;
  // The edit happened here, its handler runs later on the UI event thread.
  // If the text has changed again by then (a later edit, which brings its
  // own call, or a handler's write-back), this call is stale: running it
  // would act on a text the entry no longer shows.
  innen_->schlange->Einreihen("zoom entry", [feld, text] {
    if (feld->Text() == text) feld->Aendern(text);
  });
}

uint64_t Fenster::Eingereiht() const { return innen_->schlange->eingereiht.load(std::memory_order_acquire); }

bool Fenster::Erledigt(uint64_t bis) const {
  // A closed window counts everything as done (Anhalten).
  return innen_->schlange->erledigt.load(std::memory_order_acquire) >= bis;
}

void Fenster::Abwarten() {
  auto& s = *innen_->schlange;
  std::unique_lock<std::mutex> sperre(s.m);
  // On the UI event thread itself this would wait for its own return.
  if (s.faden == std::this_thread::get_id()) return;
  const uint64_t ziel = s.eingereiht;
  s.cv.wait(sperre, [&] { return s.erledigt >= ziel || s.halt; });
}

bool Fenster::AbwartenVorDemFrame(std::chrono::microseconds frist) {
  auto& s = *innen_->schlange;
  std::unique_lock<std::mutex> sperre(s.m);
  const uint64_t ziel = s.eingereiht;
  const auto fertig = [&] { return s.erledigt >= ziel || s.halt; };
  if (fertig()) return true;
  // Behind on what an earlier frame gave up on (a listener that blocks, or
  // more events than the thread keeps up with): waiting again would only
  // slow the window down. On the UI event thread itself it would wait for
  // its own return.
  if (s.erledigt < s.aufgegeben || s.faden == std::this_thread::get_id()) return false;
  // First without the lock, looking at the count the UI event thread writes
  // (its job done is the hand-over itself); then asleep until the bound.
  const auto ende = std::chrono::steady_clock::now() + std::max(frist, std::chrono::microseconds(0));
  const auto hinsehenBis = std::min(ende, std::chrono::steady_clock::now() + kHinsehen);
  sperre.unlock();
  while (s.erledigt.load(std::memory_order_acquire) < ziel &&
         std::chrono::steady_clock::now() < hinsehenBis) {
    std::this_thread::yield();
  }
  sperre.lock();
  if (s.cv.wait_until(sperre, ende, fertig)) return true;
  s.aufgegeben = ziel;
  return false;
}

}  // namespace pixeltafel::tk
