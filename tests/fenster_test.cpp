// The window model without a board: gestures, focus, key routing, the UI
// event thread and closing. A recording canvas object stands in for the
// surface, a display that only waits stands in for the screen.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Knopf.h>

namespace {

using namespace pixeltafel::tk;
using pixeltafel::Leinwandobjekt;
using pixeltafel::PunktEreignis;
using pixeltafel::RadEreignis;
using namespace std::chrono_literals;

// Records what reaches the surface and the typed-key hook, in order.
class Protokoll : public Leinwandobjekt {
 public:
  void Tapped(PunktEreignis pe) override { Punkt("Tapped", pe); }
  void TappedSecondary(PunktEreignis pe) override { Punkt("TappedSecondary", pe); }
  void Dragged(PunktEreignis pe) override { Punkt("Dragged", pe); }
  void DragEnd() override { Schreiben("DragEnd"); }
  void Scrolled(RadEreignis re) override {
    radFaden = std::this_thread::get_id();
    Punkt("Scrolled", {re.DX, re.DY});
  }
  void KeyDown(const std::string& n) override { Schreiben("KeyDown " + n); }
  // KeyUp and TypedKey do nothing on the board's surface; the routing
  // table is about what reaches the key dispatch.
  void FocusGained() override { Schreiben("FocusGained"); }
  void FocusLost() override { Schreiben("FocusLost"); }

  void Schreiben(const std::string& z) {
    if (vorAufruf) vorAufruf(z);  // unlocked: it may block or throw
    std::lock_guard<std::mutex> s(m_);
    zeilen_.push_back(z);
  }
  std::vector<std::string> Abholen() {
    std::lock_guard<std::mutex> s(m_);
    return std::exchange(zeilen_, {});
  }

  std::function<void(const std::string&)> vorAufruf;  // set before events flow
  std::atomic<std::thread::id> radFaden{};

 private:
  void Punkt(const char* was, PunktEreignis pe) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%s %g %g", was, pe.X, pe.Y);
    Schreiben(puffer);
  }
  std::mutex m_;
  std::vector<std::string> zeilen_;
};

// A display with no screen: its loop waits until the window is closed.
class Stumm : public Anzeige {
 public:
  void Laufen(Fenster&) override {
    std::unique_lock<std::mutex> s(m_);
    cv_.wait(s, [&] { return zu_; });
  }
  void Wecken() override { ++weckrufe; }
  void Schliessen() override {
    std::lock_guard<std::mutex> s(m_);
    zu_ = true;
    cv_.notify_all();
  }
  std::atomic<int> weckrufe{0};

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool zu_ = false;
};

class FensterTest : public ::testing::Test {
 protected:
  FensterTest() {
    fenster->SetzeInhalt(Inhalt{nullptr, flaeche, nullptr, nullptr, nullptr, feld});
    fenster->SetzeTastenhaken([p = flaeche](const std::string& n) { p->Schreiben("Haken " + n); });
    feld->SetzeAenderung([this](const std::string& t) {
      aenderungsFaden = std::this_thread::get_id();
      flaeche->Schreiben("Aenderung " + t);
    });
    schleife = std::thread([this] { fenster->ZeigenUndLaufen(); });
  }
  ~FensterTest() override {
    fenster->Schliessen();
    schleife.join();
  }

  std::vector<std::string> Ergebnis() {
    fenster->Abwarten();
    return flaeche->Abholen();
  }
  void Klick(Bereich b, float x = 10, float y = 10, Maustaste t = Maustaste::Primaer) {
    fenster->MausGedrueckt(t, x, y, b);
    fenster->MausLosgelassen(t, x, y, b);
  }
  // Makes the listener of `zeile` one with some work to do (50 ms), which
  // then repaints the window. The sleep stands for that work, it is not a
  // wait of the test: a frame that did not wait for the listener would come
  // before the repaint, and the tests that use it would see no wake-up.
  void LangsamNeuZeichnen(const std::string& zeile) {
    flaeche->vorAufruf = [this, zeile](const std::string& z) {
      if (z != zeile) return;
      std::this_thread::sleep_for(50ms);
      fenster->Refresh();
    };
  }
  void Fokussieren(Fokus f) {
    if (f == Fokus::Flaeche) Klick(Bereich::Flaeche);
    if (f == Fokus::Eingabe) Klick(Bereich::Eingabe);
    Ergebnis();
    ASSERT_EQ(fenster->AktuellerFokus(), f);
  }

  std::shared_ptr<Stumm> anzeige = std::make_shared<Stumm>();
  std::shared_ptr<Protokoll> flaeche = std::make_shared<Protokoll>();
  std::shared_ptr<Eingabefeld> feld = std::make_shared<Eingabefeld>("1.0");
  std::shared_ptr<Fenster> fenster = std::make_shared<Fenster>("Pixeltafel", anzeige);
  std::atomic<std::thread::id> aenderungsFaden{};
  std::thread schleife;
};

using Zeilen = std::vector<std::string>;
constexpr auto F = Bereich::Flaeche;
constexpr auto L = Bereich::Leiste;
constexpr int kTab = 1000;  // the Tab key's id in these tests

TEST_F(FensterTest, TippenIstDruckUndLoslassenUeberDerFlaecheMitDerLoslassPosition) {
  fenster->MausGedrueckt(Maustaste::Primaer, 5, 6, F);
  fenster->MausLosgelassen(Maustaste::Primaer, 7.5f, 8, F);
  EXPECT_EQ(Ergebnis(), (Zeilen{"FocusGained", "Tapped 7.5 8"}));

  Klick(F, 30, 40, Maustaste::Sekundaer);
  EXPECT_EQ(Ergebnis(), (Zeilen{"TappedSecondary 30 40"}));

  // The middle button taps nothing; a release off the board taps nothing.
  Klick(F, 1, 1, Maustaste::Mitte);
  fenster->MausGedrueckt(Maustaste::Primaer, 5, 6, F);
  fenster->MausLosgelassen(Maustaste::Primaer, 5, 600, L);
  EXPECT_EQ(Ergebnis(), Zeilen{});
}

TEST_F(FensterTest, ZiehenGibtZiehereignisseDannZiehendeDannDenTipp) {
  struct Fall {
    const char* name;
    Maustaste taste;
    Bereich druckBereich;
    std::vector<std::pair<float, Bereich>> bewegungen;  // x at y = 20
    Bereich losBereich;
    Zeilen erwartet;
  };
  const Fall faelle[] = {
      {"primary on the board",
       Maustaste::Primaer,
       F,
       {{11, F}, {12, F}},
       F,
       {"Dragged 11 20", "Dragged 12 20", "DragEnd", "Tapped 12 20"}},
      {"leaves the board and ends outside: no tap",
       Maustaste::Primaer,
       F,
       {{300, F}, {-4, L}},
       L,
       {"Dragged 300 20", "Dragged -4 20", "DragEnd"}},
      {"secondary: drag end, no tap", Maustaste::Sekundaer, F, {{11, F}}, F, {"Dragged 11 20", "DragEnd"}},
      {"middle button", Maustaste::Mitte, F, {{11, F}}, F, {"Dragged 11 20", "DragEnd"}},
      {"pressed off the board: the first move is not the board's, the tap still follows the drag end",
       Maustaste::Primaer,
       L,
       {{11, F}, {12, F}},
       F,
       {"Dragged 12 20", "DragEnd", "Tapped 12 20"}},
      {"secondary pressed off the board: drag end, no tap",
       Maustaste::Sekundaer,
       L,
       {{11, F}, {12, F}},
       F,
       {"Dragged 12 20", "DragEnd"}},
      {"no move: a plain tap", Maustaste::Primaer, F, {}, F, {"Tapped 10 20"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fenster->MausGedrueckt(f.taste, 10, 20, f.druckBereich);
    float x = 10;
    for (const auto& [bx, bb] : f.bewegungen) {
      x = bx;
      fenster->MausBewegt(bx, 20, bb);
    }
    fenster->MausLosgelassen(f.taste, x, 20, f.losBereich);
    auto zeilen = Ergebnis();
    std::erase_if(zeilen, [](const std::string& z) { return z.rfind("Focus", 0) == 0; });
    EXPECT_EQ(zeilen, f.erwartet);
  }
}

TEST_F(FensterTest, BewegungOhneTasteIstKeinZiehen) {
  fenster->MausBewegt(10, 10, F);
  fenster->MausBewegt(20, 20, F);
  EXPECT_EQ(Ergebnis(), Zeilen{});
}

TEST_F(FensterTest, FokusDurchKlicksUndTab) {
  struct Schritt {
    const char* was;
    std::function<void()> tun;
    Fokus danach;
    Zeilen erwartet;
  };
  auto tab = [this](unsigned mods) {
    return [this, mods] { fenster->TasteGemeldet(Taste::Tab, Tastenaktion::Druck, mods, {}, kTab); };
  };
  const Schritt schritte[] = {
      {"start", [] {}, Fokus::Nichts, {}},
      {"Tab from nothing", tab(0), Fokus::Eingabe, {}},
      {"Tab", tab(0), Fokus::Flaeche, {"FocusGained"}},
      {"Tab from the surface: the surface hears it, then the focus moves",
       tab(0),
       Fokus::Eingabe,
       {"KeyDown Tab", "FocusLost"}},
      {"Shift+Tab", tab(kShift), Fokus::Flaeche, {"FocusGained"}},
      {"click on a toolbar gap", [this] { Klick(L, 50, 530); }, Fokus::Nichts, {"FocusLost"}},
      {"Shift+Tab from nothing", tab(kShift), Fokus::Flaeche, {"FocusGained"}},
      {"Ctrl+Tab is a shortcut", tab(kControl), Fokus::Flaeche, {"KeyDown Tab"}},
      {"click into the entry", [this] { Klick(Bereich::Eingabe, 370, 530); }, Fokus::Eingabe, {"FocusLost"}},
      {"press in the entry, release over the board",
       [this] {
         fenster->MausGedrueckt(Maustaste::Sekundaer, 370, 530, Bereich::Eingabe);
         fenster->MausLosgelassen(Maustaste::Sekundaer, 5, 5, F);
       },
       Fokus::Flaeche,
       {"FocusGained"}},
      {"a second click on the board", [this] { Klick(F); }, Fokus::Flaeche, {"Tapped 10 10"}},
  };
  for (const auto& s : schritte) {
    SCOPED_TRACE(s.was);
    s.tun();
    EXPECT_EQ(Ergebnis(), s.erwartet);
    EXPECT_EQ(fenster->AktuellerFokus(), s.danach);
  }
}

TEST_F(FensterTest, TastenWegeNachFokus) {
  struct Fall {
    Fokus fokus;
    Taste taste;
    unsigned mods;
    const char* zeichen;
    Tastenaktion aktion;
    Zeilen erwartet;
  };
  constexpr auto D = Tastenaktion::Druck;
  constexpr auto W = Tastenaktion::Wiederholung;
  constexpr auto R = Tastenaktion::Los;
  constexpr auto N = Fokus::Nichts;
  constexpr auto S = Fokus::Flaeche;
  constexpr auto E = Fokus::Eingabe;
  const Fall faelle[] = {
      // Nothing focused: presses and auto-repeats reach the hook...
      {N, Taste::Left, 0, "", D, {"Haken Left"}},
      {N, Taste::Left, 0, "", W, {"Haken Left"}},
      {N, Taste::Left, 0, "", R, {}},
      {N, Taste::Zeichen, kShift, "A", D, {"Haken A"}},
      {N, Taste::Zeichen, kShift, "a", W, {"Haken A"}},
      {N, Taste::LeftShift, kShift, "", D, {"Haken LeftShift"}},
      {N, Taste::Delete, 0, "", D, {"Haken Delete"}},
      {N, Taste::Insert, 0, "", W, {"Haken Insert"}},
      // ...except focus moves, shortcuts and the clipboard keys.
      {N, Taste::Tab, 0, "", D, {}},
      {N, Taste::Tab, kShift, "", D, {"FocusGained"}},
      {N, Taste::Zeichen, kControl, "x", D, {}},
      {N, Taste::Zeichen, kControl, "x", W, {}},
      {N, Taste::Zeichen, kAlt, "a", D, {}},
      {N, Taste::Left, kSuper, "", D, {}},
      {N, Taste::LeftControl, 0, "", D, {}},
      {N, Taste::RightAlt, 0, "", D, {}},
      {N, Taste::LeftSuper, 0, "", W, {}},
      {N, Taste::Delete, kShift, "", D, {}},
      {N, Taste::Insert, kShift, "", D, {}},
      {N, Taste::Zeichen, 0, "\xc3\xa4", D, {}},
      {N, Taste::Unbekannt, 0, "", D, {}},
      // Surface focused: every named key once per press, nothing else.
      {S, Taste::Left, 0, "", D, {"KeyDown Left"}},
      {S, Taste::Left, 0, "", W, {}},
      {S, Taste::Left, 0, "", R, {}},
      {S, Taste::Zeichen, kShift, "a", D, {"KeyDown A"}},
      {S, Taste::Zeichen, kControl, "x", D, {"KeyDown X"}},
      {S, Taste::LeftControl, 0, "", D, {"KeyDown LeftControl"}},
      {S, Taste::Zeichen, kAlt | kSuper, "a", D, {"KeyDown A"}},
      {S, Taste::Delete, kShift, "", D, {"KeyDown Delete"}},
      {S, Taste::Tab, 0, "", D, {"KeyDown Tab", "FocusLost"}},
      {S, Taste::Tab, kShift, "", D, {"KeyDown Tab", "FocusLost"}},
      {S, Taste::Zeichen, 0, "\xc3\xa4", D, {}},
      // Entry focused: the entry takes every key.
      {E, Taste::Left, 0, "", D, {}},
      {E, Taste::Left, 0, "", W, {}},
      {E, Taste::Zeichen, kControl, "v", D, {}},
      {E, Taste::Tab, 0, "", D, {"FocusGained"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(::testing::Message() << "focus " << int(f.fokus) << " key " << int(f.taste) << " mods "
                                      << f.mods << " action " << int(f.aktion));
    Klick(L, 50, 530);  // clears the focus
    Ergebnis();
    Fokussieren(f.fokus);
    // A key of its own each time: no press is held over from an earlier case.
    fenster->TasteGemeldet(f.taste, f.aktion, f.mods, f.zeichen, static_cast<int>(&f - faelle));
    EXPECT_EQ(Ergebnis(), f.erwartet);
  }
}

// Each auto-repeat and release goes where its press went, whatever the focus
// is by then. Each sequence starts with nothing focused and every key up.
TEST_F(FensterTest, WiederholungUndLoslassenFolgenDemDruck) {
  struct Ereignis {
    std::function<void()> maus;  // a click instead of a key, when set
    int kennung = 0;
    Taste taste = Taste::Unbekannt;
    Tastenaktion aktion = Tastenaktion::Druck;
    unsigned mods = 0;
    const char* zeichen = "";
    bool fuerDasFeld = false;
  };
  struct Fall {
    const char* name;
    std::vector<Ereignis> ereignisse;
    Zeilen erwartet;
  };
  constexpr auto D = Tastenaktion::Druck;
  constexpr auto W = Tastenaktion::Wiederholung;
  constexpr auto R = Tastenaktion::Los;
  constexpr int kShiftL = 1, kFuenf = 2, kLinks = 3, kUnbenannt = 4;
  const auto insFeld = [this] { Klick(Bereich::Eingabe, 370, 530); };
  const auto aufsBrett = [this] { Klick(F); };
  const auto indieLeiste = [this] { Klick(L, 50, 530); };
  // The keys used most: each action, and whether it belongs to the entry.
  const auto fuenf = [](Tastenaktion a, bool insEingabefeld) {
    return Ereignis{{}, kFuenf, Taste::Ziffer5, a, 0, "5", insEingabefeld};
  };
  const auto links = [](Tastenaktion a, bool insEingabefeld) {
    return Ereignis{{}, kLinks, Taste::Left, a, 0, "", insEingabefeld};
  };
  const auto tab = [](Tastenaktion a, bool insEingabefeld) {
    return Ereignis{{}, kTab, Taste::Tab, a, 0, "", insEingabefeld};
  };
  const Fall faelle[] = {
      {"Shift+Tab leaves the entry: Tab and Shift are released in the entry",
       {{insFeld},
        {{}, kShiftL, Taste::LeftShift, D, kShift, "", true},
        {{}, kTab, Taste::Tab, D, kShift, "", true},
        {{}, kTab, Taste::Tab, R, kShift, "", true},
        {{}, kShiftL, Taste::LeftShift, R, 0, "", true},
        links(D, false)},
       {"FocusGained", "KeyDown Left"}},
      {"Tab leaves the entry: its release is the entry's",
       {{insFeld}, tab(D, true), tab(R, true)},
       {"FocusGained"}},
      {"a click on the board while a key is held in the entry",
       {{insFeld}, fuenf(D, true), {aufsBrett}, fuenf(W, true), fuenf(R, true), fuenf(D, false)},
       {"FocusGained", "Tapped 10 10", "KeyDown 5"}},
      {"a click on a toolbar gap while a key is held in the entry: no repeat reaches the hook",
       {{insFeld},
        fuenf(D, true),
        {indieLeiste},
        fuenf(W, true),
        fuenf(W, true),
        fuenf(R, true),
        fuenf(D, false)},
       {"Haken 5"}},
      {"a key held on the board while the entry is clicked stays the board's, and reaches nothing",
       {{aufsBrett}, links(D, false), {insFeld}, links(W, false), links(R, false), links(D, true)},
       {"FocusGained", "Tapped 10 10", "KeyDown Left", "FocusLost"}},
      {"Tab into the entry: its release is the board's",
       {{aufsBrett}, tab(D, false), tab(R, false)},
       {"FocusGained", "Tapped 10 10", "KeyDown Tab", "FocusLost"}},
      {"a key without a name is routed too",
       {{insFeld},
        {{}, kUnbenannt, Taste::Unbekannt, D, 0, "", true},
        {aufsBrett},
        {{}, kUnbenannt, Taste::Unbekannt, R, 0, "", true}},
       {"FocusGained", "Tapped 10 10"}},
      {"a release without its press goes by the focus",
       {{insFeld}, links(R, true), {aufsBrett}, links(R, false)},
       {"FocusGained", "Tapped 10 10"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    indieLeiste();
    Ergebnis();
    for (size_t i = 0; i < f.ereignisse.size(); ++i) {
      const auto& e = f.ereignisse[i];
      if (e.maus) {
        e.maus();
        continue;
      }
      EXPECT_EQ(fenster->TasteGemeldet(e.taste, e.aktion, e.mods, e.zeichen, e.kennung), e.fuerDasFeld)
          << "event " << i;
    }
    EXPECT_EQ(Ergebnis(), f.erwartet);
  }
}

TEST_F(FensterTest, RadNurUeberDerFlaecheUndSofortAufDemAufrufendenFaden) {
  fenster->RadGedreht(0, 10, L);
  EXPECT_EQ(flaeche->Abholen(), Zeilen{});
  fenster->RadGedreht(0, -10, F);
  // No Abwarten: the wheel does not go through the queue.
  EXPECT_EQ(flaeche->Abholen(), (Zeilen{"Scrolled 0 -10"}));
  EXPECT_EQ(flaeche->radFaden.load(), std::this_thread::get_id());
}

TEST_F(FensterTest, EingetipptesLaeuftAufDemEreignisfadenNurBeiAenderung) {
  fenster->Eingetippt("2");
  fenster->Eingetippt("2");  // unchanged: no second call
  EXPECT_EQ(Ergebnis(), (Zeilen{"Aenderung 2"}));
  EXPECT_NE(aenderungsFaden.load(), std::this_thread::get_id());
  fenster->Eingetippt("");
  EXPECT_EQ(Ergebnis(), (Zeilen{"Aenderung "}));
  EXPECT_EQ(feld->Text(), "");
}

TEST_F(FensterTest, UeberholteAenderungenEntfallen) {
  // The handler of "1" would run after "12" is already in the entry: only
  // the text the entry shows when its handler runs is reported.
  std::mutex m;
  std::condition_variable cv;
  bool frei = false;
  flaeche->vorAufruf = [&](const std::string& z) {
    if (z != "FocusGained") return;
    std::unique_lock<std::mutex> s(m);
    cv.wait(s, [&] { return frei; });
  };
  Klick(F);  // FocusGained holds the queue
  fenster->Eingetippt("1");
  fenster->Eingetippt("12");
  {
    std::lock_guard<std::mutex> s(m);
    frei = true;
  }
  cv.notify_all();
  EXPECT_EQ(Ergebnis(), (Zeilen{"FocusGained", "Tapped 10 10", "Aenderung 12"}));
}

TEST_F(FensterTest, EinBlockierterHandlerHaeltNurSpaetereEreignisseAuf) {
  std::mutex m;
  std::condition_variable cv;
  bool frei = false;
  flaeche->vorAufruf = [&](const std::string& z) {
    if (z.rfind("Tapped", 0) != 0) return;
    std::unique_lock<std::mutex> s(m);
    cv.wait(s, [&] { return frei; });
  };
  Klick(F, 1, 1);  // blocks the queue in Tapped
  Klick(F, 2, 2);
  fenster->RadGedreht(0, 10, F);  // still delivered at once
  {
    std::lock_guard<std::mutex> s(m);
    frei = true;
  }
  cv.notify_all();
  auto zeilen = Ergebnis();
  std::erase(zeilen, "FocusGained");  // delivered before Tapped, while the wheel may come any time
  EXPECT_EQ(zeilen, (Zeilen{"Scrolled 0 10", "Tapped 1 1", "Tapped 2 2"}));
}

// The display's frame after a key: a key wakes the display at once, but its
// listener runs on the UI event thread; the frame must show what the listener
// repainted (here: the wake-up its repaint makes), not the board before it.
TEST_F(FensterTest, DerFrameNachEinerTasteZeigtWasIhrListenerNeuZeichnet) {
  Fokussieren(Fokus::Flaeche);
  LangsamNeuZeichnen("KeyDown Up");
  const int vorher = anzeige->weckrufe;
  fenster->TasteGemeldet(Taste::Up, Tastenaktion::Druck, 0, {}, 1);
  EXPECT_TRUE(fenster->AbwartenVorDemFrame(10s)) << "the key's listener did not end in time";
  EXPECT_GT(anzeige->weckrufe, vorher) << "the frame would be drawn before the key's listener repainted";
  EXPECT_EQ(Ergebnis(), (Zeilen{"KeyDown Up"}));
}

// A listener that hangs holds the frame back once, for the bound, and the
// frames after it not at all until the UI event thread has caught up; then
// they wait again.
TEST_F(FensterTest, EinHaengenderListenerHaeltDenFrameNurEinmalAuf) {
  Fokussieren(Fokus::Flaeche);
  std::mutex m;
  std::condition_variable cv;
  bool haengt = false, frei = false;
  flaeche->vorAufruf = [&](const std::string& z) {
    if (z != "KeyDown Up") return;
    std::unique_lock<std::mutex> s(m);
    haengt = true;
    cv.notify_all();
    // Released by the test; the bound only ends a test whose frame waited
    // for it (the frame's wait would then come back true).
    cv.wait_for(s, 10s, [&] { return frei; });
  };
  const auto taste = [this](Taste t) { fenster->TasteGemeldet(t, Tastenaktion::Druck, 0, {}, 1); };
  taste(Taste::Up);
  {
    std::unique_lock<std::mutex> s(m);
    ASSERT_TRUE(cv.wait_for(s, 10s, [&] { return haengt; })) << "the key did not reach its listener";
  }
  EXPECT_FALSE(fenster->AbwartenVorDemFrame(20ms))
      << "the frame waited past its bound for a listener that hangs";
  taste(Taste::Down);
  EXPECT_FALSE(fenster->AbwartenVorDemFrame(std::chrono::hours(1)))
      << "the next frame waited again for a UI event thread that is still stuck";
  {
    std::lock_guard<std::mutex> s(m);
    frei = true;
  }
  cv.notify_all();
  EXPECT_EQ(Ergebnis(), (Zeilen{"KeyDown Up", "KeyDown Down"}));
  EXPECT_TRUE(fenster->AbwartenVorDemFrame(0ms)) << "nothing is queued, nothing to wait for";

  LangsamNeuZeichnen("KeyDown Left");
  const int vorher = anzeige->weckrufe;
  taste(Taste::Left);
  EXPECT_TRUE(fenster->AbwartenVorDemFrame(10s)) << "caught up, the frames did not wait for listeners again";
  EXPECT_GT(anzeige->weckrufe, vorher);
}

// What a display waits on after delivering input: a job counts as handled
// only once its handler has returned (or thrown), never on being taken.
TEST_F(FensterTest, EingabestandZaehltErstNachDemHandler) {
  std::mutex m;
  std::condition_variable cv;
  bool frei = false;
  flaeche->vorAufruf = [&](const std::string& z) {
    if (z == "Tapped 2 2") throw std::runtime_error("listener fault");
    if (z != "Tapped 1 1") return;
    std::unique_lock<std::mutex> s(m);
    cv.wait(s, [&] { return frei; });
  };
  const uint64_t vorher = fenster->Eingereiht();
  Klick(F, 1, 1);  // FocusGained and Tapped: blocks in Tapped
  const uint64_t stand = fenster->Eingereiht();
  EXPECT_EQ(stand, vorher + 2);
  Klick(F, 2, 2);
  EXPECT_FALSE(fenster->Erledigt(stand));
  {
    std::lock_guard<std::mutex> s(m);
    frei = true;
  }
  cv.notify_all();
  Ergebnis();
  EXPECT_TRUE(fenster->Erledigt(fenster->Eingereiht()));  // the thrown one too
}

TEST_F(FensterTest, EinWerfenderHandlerHaeltDieZustellungNichtAuf) {
  flaeche->vorAufruf = [](const std::string& z) {
    if (z == "Tapped 1 1") throw std::runtime_error("listener fault");
  };
  Klick(F, 1, 1);
  Klick(F, 2, 2);
  EXPECT_EQ(Ergebnis(), (Zeilen{"FocusGained", "Tapped 2 2"}));
}

TEST_F(FensterTest, WeckerDerLeisteUndDesFeldes) {
  const int vorher = anzeige->weckrufe;
  feld->SetzeText("3.0");
  EXPECT_GT(anzeige->weckrufe, vorher);
}

// Closing must not wait for a handler that never returns: the window loop
// ends and the UI event thread is left behind holding only shared state.
TEST(FensterSchliessen, EndetAuchWennEinHandlerHaengt) {
  auto anzeige = std::make_shared<Stumm>();
  auto flaeche = std::make_shared<Protokoll>();
  auto fenster = std::make_shared<Fenster>("Pixeltafel", anzeige);
  fenster->SetzeInhalt(Inhalt{nullptr, flaeche, nullptr, nullptr, nullptr, nullptr});

  std::mutex m;
  std::condition_variable cv;
  bool frei = false, haengt = false, fertig = false;
  flaeche->vorAufruf = [&](const std::string& z) {
    if (z.rfind("Tapped", 0) != 0) return;
    std::unique_lock<std::mutex> s(m);
    haengt = true;
    cv.notify_all();
    cv.wait(s, [&] { return frei; });
    fertig = true;
    cv.notify_all();
  };
  std::thread schleife([&] { fenster->ZeigenUndLaufen(); });
  fenster->MausGedrueckt(Maustaste::Primaer, 1, 1, Bereich::Flaeche);
  fenster->MausLosgelassen(Maustaste::Primaer, 1, 1, Bereich::Flaeche);
  {
    std::unique_lock<std::mutex> s(m);
    EXPECT_TRUE(cv.wait_for(s, 10s, [&] { return haengt; })) << "the tap did not reach its handler";
  }
  fenster->Schliessen();
  schleife.join();  // returns although the handler still hangs
  EXPECT_TRUE(fenster->Geschlossen());
  fenster.reset();  // the window is gone; the left-behind thread must not care

  // Events after closing are dropped.
  std::unique_lock<std::mutex> s(m);
  EXPECT_FALSE(fertig);
  frei = true;
  cv.notify_all();
  // The left-behind handler uses this test's locals until it has finished.
  ASSERT_TRUE(cv.wait_for(s, 10s, [&] { return fertig; })) << "the left-behind handler did not finish";
}

TEST(Eingabefeld, SetzeTextRuftDieAenderungSynchronNurBeiNeuemText) {
  Eingabefeld feld("1.0");
  std::vector<std::string> aufrufe;
  feld.SetzeAenderung([&](const std::string& t) {
    aufrufe.push_back(t);
    // Re-entering from the callback must work: the lock is not held here.
    if (t == "1.25") feld.SetzeText("1.2");
  });
  feld.SetzeText("");  // unchanged: no call
  EXPECT_EQ(feld.Version(), 0u);
  feld.SetzeText("1.25");
  EXPECT_EQ(aufrufe, (std::vector<std::string>{"1.25", "1.2"}));  // both before SetzeText returned
  EXPECT_EQ(feld.Text(), "1.2");
  EXPECT_EQ(feld.Version(), 2u);

  feld.Aendern("plus");  // the callback only; the text stays
  EXPECT_EQ(aufrufe.back(), "plus");
  EXPECT_EQ(feld.Text(), "1.2");

  EXPECT_FALSE(feld.Eingetippt("1.2"));
  EXPECT_TRUE(feld.Eingetippt("7"));  // stored, the caller delivers the call
  EXPECT_EQ(aufrufe.size(), 3u);
  EXPECT_EQ(feld.Version(), 3u);
  EXPECT_EQ(feld.Platzhalter(), "1.0");
}

TEST(Knopf, NurEinNeuerTextWecktDieAnzeige) {
  Knopf knopf("0000", Ausrichtung::Links);
  int weckrufe = 0;
  knopf.SetzeWecker([&] { ++weckrufe; });
  knopf.SetzeText("0000");
  EXPECT_EQ(weckrufe, 0);
  knopf.SetzeText("0001");
  EXPECT_EQ(weckrufe, 1);
  EXPECT_EQ(knopf.Text(), "0001");
  knopf.SetzeText("0001");  // the text it was given last, not only its first
  EXPECT_EQ(weckrufe, 1);
}

}  // namespace
