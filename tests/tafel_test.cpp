// The board through the headless display: its start state, the status text,
// the drawing switch as the screen sees it, taps, drags and keys reaching
// listeners the way the window delivers them, and closing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <hilfen/Raster.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/Warten.h>
#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Knopf.h>
#include <pixeltafel/tk/Kopflos.h>

namespace {

using namespace pixeltafel;
using namespace std::chrono_literals;
using Zeilen = std::vector<std::string>;

class TafelTest : public ::testing::Test {
 protected:
  TafelTest() {
    k->Starten([](Pixeltafel&) {}, std::make_shared<Testzeit>());
  }
  ~TafelTest() override { k->Beenden(); }
  Pixeltafel& pt() { return k->Tafel(); }
  std::vector<uint16_t> Bild() { return k->Bild(); }

  std::shared_ptr<tk::Kopflos> k = std::make_shared<tk::Kopflos>();
  std::shared_ptr<hilfen::Aufnahme> hoerer = std::make_shared<hilfen::Aufnahme>();
};

constexpr int W = tk::kInhaltBreite;
constexpr int H = tk::kFlaecheHoehe;

TEST_F(TafelTest, Anfangszustand) {
  EXPECT_EQ(k->UhrText(), "0000");
  EXPECT_EQ(k->StatusText(), "Pixeltafel");
  EXPECT_EQ(k->FeldText(), "");
  const auto& inhalt = k->Fensterobjekt().HoleInhalt();
  EXPECT_EQ(inhalt.zoomfeld->Platzhalter(), "1.0");
  EXPECT_EQ(inhalt.zoomLabel->Text(), "Zoom:");
  EXPECT_EQ(inhalt.uhr->Lage(), tk::Ausrichtung::Links);
  EXPECT_EQ(inhalt.status->Lage(), tk::Ausrichtung::Mitte);
  EXPECT_EQ(inhalt.zoomLabel->Lage(), tk::Ausrichtung::Mitte);
  EXPECT_EQ(inhalt.flaeche, pt().Mal);
  EXPECT_EQ(k->Fensterobjekt().Titel(), "Pixeltafel");
  EXPECT_EQ(k->Fensterobjekt().Breite(), 408);
  EXPECT_EQ(k->Fensterobjekt().Hoehe(), 549);
  EXPECT_EQ(k->Fensterobjekt().AktuellerFokus(), tk::Fokus::Nichts);
  EXPECT_EQ(pt().String(), "String PT ");
  EXPECT_FALSE(pt().TimerLaeuft());
  EXPECT_TRUE(pt().Mal->Zeichnen());
  EXPECT_FLOAT_EQ(pt().Zoom(), 1.0f);

  // A white board with its frame; beyond the board, rows 0 and 499 and
  // columns 0 and 399 run on to the raster's edges.
  const auto bild = Bild();
  EXPECT_TRUE(hilfen::GleichesGrauBild(bild, W, H, 396, 0, {"############", "...#........", "...#........"}));
  EXPECT_TRUE(hilfen::GleichesGrauBild(bild, W, H, 0, 497, {"#....", "#....", "#####", "#....", "#...."}));
  EXPECT_TRUE(hilfen::GleichesGrauBild(bild, W, H, 396, 497,
                                       {"...#....", "...#....", "########", "...#....", "...#...."}));
}

// The status text keeps at most 23 bytes. A character the cut would split is
// dropped whole (the label would show "ä" as "?"); bytes that are no whole
// character in the text itself are kept as they came.
TEST_F(TafelTest, StatustextWirdBeiDreiundzwanzigBytesAbgeschnitten) {
  const std::string a20(20, 'a');
  const struct {
    std::string text;
    std::string gezeigt;
  } faelle[] = {
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvw"},
      {"abcdefghijklmnopqrstuvw", "abcdefghijklmnopqrstuvw"},
      {"", ""},
      {"Fasshupf", "Fasshupf"},
      // Two bytes (\u00e4): whole at the end, or cut after its first byte.
      {a20 + "b\xc3\xa4", a20 + "b\xc3\xa4"},
      {a20 + "bc\xc3\xa4", a20 + "bc"},
      {a20 + "b\xc3\xa4z", a20 + "b\xc3\xa4"},
      // Three bytes (\u20ac) cut after its first or second byte, or whole.
      {a20 + "bc\xe2\x82\xac", a20 + "bc"},
      {a20 + "b\xe2\x82\xac", a20 + "b"},
      {a20 + "\xe2\x82\xacz", a20 + "\xe2\x82\xac"},
      // Four bytes (U+1F600) cut after its first, second and third byte.
      {a20 + "bc\xf0\x9f\x98\x80", a20 + "bc"},
      {a20 + "b\xf0\x9f\x98\x80", a20 + "b"},
      {a20 + "\xf0\x9f\x98\x80", a20},
      {"aaaaaaaaaaaaaaaaaaa\xf0\x9f\x98\x80z", "aaaaaaaaaaaaaaaaaaa\xf0\x9f\x98\x80"},
      // Only umlauts: 11 whole ones fit in 22 bytes.
      {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc",
       "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6"},
      // Not UTF-8 where the cut falls: the text was already broken there, so
      // the 23 bytes stay as they are.
      {a20 + "bc\xc3z", a20 + "bc\xc3"},                 // a lead byte without its follower
      {a20 + "b\xe2\x82z", a20 + "b\xe2\x82"},           // a three-byte sequence one short
      {a20 + "bc\x80\x80", a20 + "bc\x80"},              // followers without a lead byte
      {a20 + "\x80\x80\x80\x80", a20 + "\x80\x80\x80"},  // more followers than any character has
      {a20 + "bc\xff\xa4", a20 + "bc\xff"},              // no lead byte at all
      {a20 + "bc\xf8\x88\x80\x80\x80", a20 + "bc\xf8"},  // a five-byte form, which UTF-8 has not
      {a20 + "b\xc3\xa4", a20 + "b\xc3\xa4"},            // 23 bytes: nothing is cut
      {a20 + "bc\xc3", a20 + "bc\xc3"},                  // 23 bytes ending broken: not cut either
  };
  for (const auto& f : faelle) {
    pt().TextZeigen(f.text);
    EXPECT_EQ(k->StatusText(), f.gezeigt) << "for " << testing::PrintToString(f.text);
  }
}

TEST_F(TafelTest, AngehaltenesZeichnenZeigtDasLetzteBildBisZurErneuerung) {
  pt().NeuesRechteck(10, 10, 3, 2);  // outline of cells 10..13 x 10..12
  const Zeilen mitRechteck = {"......", ".####.", ".#..#.", ".####.", "......"};
  const Zeilen leer = {"......", "......", "......", "......", "......"};
  EXPECT_TRUE(hilfen::GleichesGrauBild(Bild(), W, H, 9, 9, mitRechteck));

  pt().StoppeZeichnen();
  pt().NeuesRechteck(20, 20, 1, 1);
  EXPECT_TRUE(hilfen::GleichesGrauBild(Bild(), W, H, 9, 9, mitRechteck)) << "no refresh: last picture stays";

  pt().Fenster->Refresh();  // e.g. a resize: the background copy shows
  EXPECT_TRUE(hilfen::GleichesGrauBild(Bild(), W, H, 9, 9, leer));

  pt().StarteZeichnen();
  const auto bild = Bild();
  EXPECT_TRUE(hilfen::GleichesGrauBild(bild, W, H, 9, 9, mitRechteck));
  EXPECT_TRUE(hilfen::GleichesGrauBild(bild, W, H, 19, 19, {"....", ".##.", ".##.", "...."}));
}

TEST_F(TafelTest, ErneuerungsanfragenZwischenZweiBildernWeckenEinmal) {
  Bild();
  const auto vorher = k->Weckrufe();
  for (int i = 0; i < 100; ++i) pt().NeuesRechteck(i, 5, 1, 1);
  EXPECT_EQ(k->Weckrufe(), vorher + 1);
  Bild();
  pt().NeuesRechteck(1, 1, 1, 1);
  EXPECT_EQ(k->Weckrufe(), vorher + 2);
}

TEST_F(TafelTest, ZiehenMitDerHaupttasteEndetMitDemVerschlucktenTipp) {
  pt().NeuesRechteckInteraktiv(hoerer, "r", 20, 20, 30, 30);
  k->Ziehen(25, 25, 45, 35, 2);
  k->Abwarten();
  EXPECT_EQ(hoerer->Abholen(), (Zeilen{"Angeklickt r 20 20", "Verschoben r 20 20", "Losgelassen r 30 25"}));
  EXPECT_FALSE(pt().Mal->Dragging()) << "the tap after the drag end ends the drag";

  k->Tippen(35, 30);
  k->Abwarten();
  EXPECT_EQ(hoerer->Abholen(), (Zeilen{"Angeklickt r 30 25", "Losgelassen r 30 25"}));
  EXPECT_TRUE(pt().Mal->Zelle(30, 25));
  EXPECT_FALSE(pt().Mal->Zelle(20, 20));
}

TEST_F(TafelTest, ZiehenMitDerZweittasteBleibtImZiehzustand) {
  pt().NeuesRechteckInteraktiv(hoerer, "r", 20, 20, 30, 30);
  k->Ziehen(25, 25, 45, 35, 2, tk::Maustaste::Sekundaer);
  k->Abwarten();
  EXPECT_EQ(hoerer->Abholen(), (Zeilen{"Angeklickt r 20 20", "Verschoben r 20 20", "Losgelassen r 30 25"}));
  EXPECT_TRUE(pt().Mal->Dragging());

  k->Tippen(35, 30);  // swallowed: no listener call, the drag ends
  k->Abwarten();
  EXPECT_EQ(hoerer->Abholen(), Zeilen{});
  EXPECT_FALSE(pt().Mal->Dragging());
}

TEST_F(TafelTest, ZiehenUeberDenRandHinaus) {
  pt().NeuesRechteckInteraktiv(hoerer, "r", 20, 20, 30, 30);
  k->Druecken(tk::Maustaste::Primaer, 25, 25);
  k->Bewegen(26, 26);
  k->Bewegen(-10, 600);  // outside the board: still the drag's
  k->Loslassen(tk::Maustaste::Primaer, -10, 600);
  k->Abwarten();
  EXPECT_EQ(hoerer->Abholen(), (Zeilen{"Angeklickt r 20 20", "Verschoben r 20 20", "Losgelassen r -16 594"}));
  EXPECT_TRUE(pt().Mal->Dragging()) << "released off the board: no tap follows";
}

TEST_F(TafelTest, TastenErreichenDieHoererNachFokus) {
  pt().WillTasteninfo(hoerer);
  // Nothing focused: the typed-key hook, auto-repeat included.
  k->Taste(tk::Taste::Left, 0, {}, false);
  k->Wiederholen(tk::Taste::Left);
  k->Wiederholen(tk::Taste::Left);
  k->Taste(tk::Taste::Zeichen, tk::kControl, "x");
  k->Taste(tk::Taste::Zeichen, tk::kShift, "a");
  k->Taste(tk::Taste::Zeichen, 0, "\xc3\xb6");  // ö: no name
  k->Abwarten();
  EXPECT_EQ(hoerer->Abholen(), (Zeilen{"Taste Left", "Taste Left", "Taste Left", "Taste A"}));

  // After a click on the board: once per press, shortcuts included.
  k->Tippen(300, 300);
  k->Taste(tk::Taste::Up, 0, {}, false);
  k->Wiederholen(tk::Taste::Up);
  k->Taste(tk::Taste::Zeichen, tk::kControl, "x");
  k->Abwarten();
  EXPECT_EQ(hoerer->Abholen(), (Zeilen{"Taste Up", "Taste X"}));

  // The entry takes every key.
  k->KlickInsFeld();
  k->Taste(tk::Taste::Up);
  k->Abwarten();
  EXPECT_EQ(hoerer->Abholen(), Zeilen{});
  k->KlickInDieLeiste();
  k->Taste(tk::Taste::Space);
  k->Abwarten();
  EXPECT_EQ(hoerer->Abholen(), (Zeilen{"Taste Space"}));
}

TEST_F(TafelTest, WeitergeleiteteOperationen) {
  auto& mal = *pt().Mal;
  pt().NeuesRechteck(1, 1, 2, 2);
  pt().NeueLinie(5, 5, 9, 5);
  pt().NeuerKreisInteraktiv(hoerer, "k", 100, 100, 5);
  pt().NeuesRechteckInteraktiv(hoerer, "r", 200, 200, 4, 4);
  pt().NeueLinieInteraktiv(hoerer, "l", 50, 50, 60, 60);
  pt().NeuerTextInteraktiv(hoerer, "t", 300, 10, "Hallo");
  pt().NeuerPunktInteraktiv(hoerer, "p", 7, 300);
  EXPECT_EQ(mal.Objekte().size(), 2u);
  ASSERT_EQ(mal.Klickbar().size(), 5u);
  EXPECT_TRUE(mal.Zelle(7, 300));

  pt().VerschiebeObjektNach(hoerer.get(), "p", 8, 301);
  EXPECT_TRUE(mal.Zelle(8, 301));
  EXPECT_FALSE(mal.Zelle(7, 300));
  pt().LoescheObjekt(hoerer.get(), "p");
  EXPECT_EQ(mal.Klickbar().size(), 4u);
  EXPECT_FALSE(mal.Zelle(8, 301));

  pt().WillTasteninfo(hoerer);
  EXPECT_EQ(mal.Tasteninteressiert().size(), 1u);
  pt().Abwischen();
  EXPECT_TRUE(mal.Objekte().empty());
  EXPECT_TRUE(mal.Klickbar().empty());
  EXPECT_EQ(mal.Tasteninteressiert().size(), 1u);
}

// The plain shapes of the board are the New... shape added with Mal->Hinzu:
// the same cells, the same list, and drawn at once like every plain shape.
TEST_F(TafelTest, EinfacheFormenWieHinzuMitNew) {
  struct Fall {
    const char* was;
    std::function<void(Pixeltafel&)> kurz;
    std::function<void(Pixeltafel&)> lang;
  };
  const std::vector<Fall> faelle = {
      {"circle", [](Pixeltafel& p) { p.NeuerKreis(100, 100, 6); },
       [](Pixeltafel& p) { p.Mal->Hinzu(NewKreis(100, 100, 6)); }},
      {"text", [](Pixeltafel& p) { p.NeuerText(20, 40, "Hallo, Welt!"); },
       [](Pixeltafel& p) { p.Mal->Hinzu(NewText(20, 40, "Hallo, Welt!")); }},
      {"point", [](Pixeltafel& p) { p.NeuerPunkt(7, 9); },
       [](Pixeltafel& p) { p.Mal->Hinzu(NewPunkt(7, 9)); }},
      {"off the board", [](Pixeltafel& p) { p.NeuerKreis(-6, -6, 6); },
       [](Pixeltafel& p) { p.Mal->Hinzu(NewKreis(-6, -6, 6)); }},
  };
  auto& mal = *pt().Mal;
  for (const auto& f : faelle) {
    pt().Abwischen();
    f.lang(pt());
    const auto erwartet = hilfen::SchwarzeZellen(mal.MatrixKopie());
    pt().Abwischen();
    f.kurz(pt());
    EXPECT_EQ(hilfen::SchwarzeZellen(mal.MatrixKopie()), erwartet) << f.was;
    EXPECT_EQ(mal.Objekte().size(), 1u) << f.was << ": one plain shape";
    EXPECT_TRUE(mal.Klickbar().empty()) << f.was;
  }
  // And as a picture: a point, a circle of radius 1 and a text.
  pt().Abwischen();
  pt().NeuerPunkt(1, 1);
  pt().NeuerKreis(3, 0, 1);
  pt().NeuerText(7, 9, "!");
  EXPECT_TRUE(hilfen::GleichesBild(mal.MatrixKopie(), 0, 0,
                                   {
                                       "....#...",
                                       ".#.#.#.#",
                                       "....#..#",
                                       ".......#",
                                       ".......#",
                                       "........",
                                       ".......#",
                                       "........",
                                   }));
  // With drawing off they wait for the rebuild, as every plain shape does.
  pt().Abwischen();
  pt().StoppeZeichnen();
  pt().NeuerPunkt(50, 50);
  EXPECT_FALSE(mal.Zelle(50, 50));
  pt().StarteZeichnen();
  EXPECT_TRUE(mal.Zelle(50, 50));
}

// A listener derived from MausAdapter overrides only what it needs.
TEST_F(TafelTest, MausAdapterAntwortetFuerDasNichtUeberschriebene) {
  struct Greifbar : MausAdapter {
    bool MitMausAngeklickt(const std::string&, int64_t, int64_t) override { return true; }
  };
  auto still = std::make_shared<MausAdapter>();
  auto greifbar = std::make_shared<Greifbar>();
  pt().NeuesRechteckInteraktiv(still, "still", 20, 20, 10, 10);
  pt().NeuesRechteckInteraktiv(greifbar, "greifbar", 200, 20, 10, 10);

  // Nothing overridden: a drag does not pick it up, a tap does no harm.
  k->Ziehen(25, 25, 85, 85, 60);  // the first move, one cell, starts the drag
  k->Tippen(25, 25);
  k->Abwarten();
  EXPECT_TRUE(pt().Mal->Zelle(20, 20));
  EXPECT_FALSE(pt().Mal->Dragging());

  // Picked up by its own answer, it follows the pointer and stays where it
  // is put, by the adapter's answers.
  k->Ziehen(205, 25, 265, 85, 60);
  k->Abwarten();
  EXPECT_TRUE(pt().Mal->Zelle(259, 79));  // grabbed 6 cells into it, by the first move
  EXPECT_FALSE(pt().Mal->Zelle(200, 20));
}

// A program that runs on, held at every Pause by the test clock: the test
// looks between two steps of its choice, and time moves by the pauses alone.
TEST(TafelTestuhr, HaeltDasProgrammAnJederPause) {
  auto uhr = std::make_shared<Testuhr>();
  uhr->Steuern();
  auto k = std::make_shared<tk::Kopflos>();
  std::atomic<int> listenerPausen{0};
  struct Hoerer : TastaturInterface {
    Pixeltafel* pt;
    std::atomic<int>* pausen;
    void TasteGedrueckt(const std::string&) override {
      pt->Pause(5);  // on the UI event thread: not held
      ++*pausen;
    }
  };
  k->Starten(
      [&](Pixeltafel& pt) {
        auto h = std::make_shared<Hoerer>();
        h->pt = &pt;
        h->pausen = &listenerPausen;
        pt.WillTasteninfo(h);
        for (int schritt = 1;; ++schritt) {
          pt.TextZeigen("Schritt " + std::to_string(schritt));
          pt.Pause(20);
        }
      },
      uhr);
  ASSERT_TRUE(uhr->WarteBisGehalten()) << "the program never reached its first Pause";
  EXPECT_EQ(k->StatusText(), "Schritt 1");
  ASSERT_TRUE(uhr->Takte(3));
  EXPECT_EQ(k->StatusText(), "Schritt 4");
  EXPECT_EQ(uhr->Durch(), 3u);
  EXPECT_EQ(k->Tafel().Zeit().Jetzt(), std::chrono::milliseconds(60));
  // Only the program's task is held: a listener's Pause passes.
  k->Taste(tk::Taste::Space);
  EXPECT_TRUE(tk::Kopflos::WartenBis([&] { return listenerPausen == 1; })) << "the listener's Pause was held";
  EXPECT_EQ(k->StatusText(), "Schritt 4");
  k->Beenden();
}

TEST(TafelPause, PauseSchlaeftAufDemZeitgeber) {
  auto zeit = std::make_shared<Testzeit>();
  std::atomic<bool> fertig{false};
  tk::Kopflos k;
  k.Starten(
      [&](Pixeltafel& pt) {
        pt.Pause(1500);
        pt.Pause(0);
        pt.Pause(-20);
        fertig = true;
      },
      zeit);
  ASSERT_TRUE(tk::Kopflos::WartenBis([&] { return fertig.load(); })) << "the program hangs in Pause";
  EXPECT_EQ(zeit->Jetzt(), 1500ms);
  k.Beenden();
}

// Closing ends NewPixeltafel although the program loops in Pause: the next
// Pause throws, the program unwinds, the board catches it.
TEST(TafelSchliessen, ProgrammInPauseEndet) {
  std::atomic<bool> pausiert{false};
  std::atomic<bool> abgewickelt{false};
  struct Wache {
    std::atomic<bool>& b;
    ~Wache() { b = true; }
  };
  tk::Kopflos k;
  k.Starten([&](Pixeltafel& pt) {
    Wache w{abgewickelt};
    for (;;) {
      pt.Pause(20);
      pausiert = true;
    }
  });
  ASSERT_TRUE(k.WartenBis([&] { return pausiert.load(); })) << "the program never came back from Pause";
  k.Beenden();
  // On a loaded machine the program may unwind only after the board's
  // bounded farewell wait has left it behind: it must still unwind.
  EXPECT_TRUE(k.WartenBis([&] { return abgewickelt.load(); }, 10s)) << "the program did not unwind";
  EXPECT_THROW(k.Tafel().Pause(1), TafelGeschlossen);
  EXPECT_TRUE(k.Tafel().Ende().stop_requested());
}

// The clock task ends with the window, and a start after closing starts no
// new task: the label no longer moves.
TEST(TafelSchliessen, UhrEndetMitDemFenster) {
  auto zeit = std::make_shared<Testzeit>();
  tk::Kopflos k;
  k.Starten([](Pixeltafel& pt) { pt.StarteUhr(); }, zeit);
  zeit->Vorstellen(3s);
  k.Beenden();
  Pixeltafel& pt = k.Tafel();
  const std::string label = k.UhrText();
  pt.StoppeUhr();
  pt.StarteUhr();
  EXPECT_TRUE(pt.TimerLaeuft());
  zeit->Vorstellen(5s);
  std::this_thread::sleep_for(20ms);  // time for a task that should not exist
  EXPECT_EQ(k.UhrText(), label);
  EXPECT_EQ(pt.LeseUhr(), 5000);
}

// A board needs a display: without one NewPixeltafel answers nullptr at once
// and never runs the program, in a debug build as in a release build.
TEST(TafelBau, OhneAnzeigeKeineTafel) {
  bool gelaufen = false;
  EXPECT_EQ(NewPixeltafel([&](Pixeltafel&) { gelaufen = true; }, Optionen{}), nullptr);
  EXPECT_FALSE(gelaufen);
}

// What a program may throw, and the text the board reports it with.
struct Wurf {
  const char* name;
  std::function<void()> werfen;
  const char* text;
};
const Wurf kWuerfe[] = {
    {"std::exception", [] { throw std::runtime_error("kaputt"); }, "kaputt"},
    {"anything else", [] { throw 7; }, "an exception of unknown type"},
};

// A listener's exception does not stop the events after it, and it is not
// swallowed either: one line on stderr names the handler and the exception.
TEST(TafelFehler, AusnahmeEinesHoerersWirdGemeldetUndDasNaechsteEreignisKommtAn) {
  for (const Wurf& f : kWuerfe) {
    SCOPED_TRACE(f.name);
    auto hoerer = std::make_shared<hilfen::Aufnahme>();
    std::atomic<int> aufrufe{0};
    hoerer->nachAufruf = [&](const std::string&) {
      if (aufrufe++ == 0) f.werfen();
    };
    tk::Kopflos k;
    k.Starten([](Pixeltafel&) {});
    k.WartenAufProgramm();
    k.Tafel().NeuesRechteckInteraktiv(hoerer, "r", 0, 0, 50, 50);
    testing::internal::CaptureStderr();
    k.Tippen(10, 10);
    k.Tippen(20, 20);
    k.Abwarten();
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fehler, std::string("Pixeltafel: the tap handler threw (") + f.text +
                          "); the next event is delivered\n");
    // The throwing call ended the first tap; the second tap arrived whole.
    EXPECT_EQ(hoerer->Aufrufe(),
              (std::vector<std::string>{"Angeklickt r 0 0", "Angeklickt r 0 0", "Losgelassen r 0 0"}));
    k.Beenden();
  }
}

// A run function that throws is reported like a listener, once, on stderr;
// the board stays as it was drawn until it is closed, and the board keeps
// the record (what a program's NewPixeltafel(f) turns into exit code 1).
TEST(TafelFehler, AusnahmeDerLauffunktionWirdGemeldetUndDieTafelBleibt) {
  for (const Wurf& f : kWuerfe) {
    SCOPED_TRACE(f.name);
    tk::Kopflos k;
    testing::internal::CaptureStderr();
    k.Starten(
        [&](Pixeltafel& pt) {
          pt.NeuesRechteck(10, 10, 3, 2);
          pt.TextZeigen("vor dem Wurf");
          f.werfen();
        },
        std::make_shared<Testzeit>());
    k.WartenAufProgramm();
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fehler, std::string("Pixeltafel: the run function threw (") + f.text + ")\n");
    ASSERT_TRUE(k.Abbruch().has_value());
    EXPECT_EQ(*k.Abbruch(), f.text);
    // Still open and showing what was drawn; taps are still delivered.
    EXPECT_FALSE(k.Fensterobjekt().Geschlossen());
    EXPECT_TRUE(
        hilfen::GleichesGrauBild(k.Bild(), W, H, 9, 9, {"......", ".####.", ".#..#.", ".####.", "......"}));
    EXPECT_EQ(k.StatusText(), "vor dem Wurf");
    auto hoerer = std::make_shared<hilfen::Aufnahme>();
    k.Tafel().NeuesRechteckInteraktiv(hoerer, "r", 100, 100, 20, 20);
    k.Tippen(105, 105);
    k.Abwarten();
    EXPECT_EQ(hoerer->Aufrufe(), (std::vector<std::string>{"Angeklickt r 100 100", "Losgelassen r 100 100"}));
    k.Beenden();
    EXPECT_EQ(*k.Abbruch(), f.text) << "the record outlives the window";
  }
}

// Ending normally, or because the board closed under a Pause, is no fault.
TEST(TafelFehler, OhneAusnahmeKeinAbbruch) {
  tk::Kopflos k;
  testing::internal::CaptureStderr();
  k.Starten([](Pixeltafel& pt) {
    for (;;) pt.Pause(5);
  });
  EXPECT_FALSE(k.Abbruch().has_value());
  k.Beenden();
  k.WartenAufProgramm();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(k.Abbruch().has_value());
}

// A listener that waits on something the program never delivers watches
// Ende() and gives up when the window closes.
TEST(TafelSchliessen, WartenderHoererEndetMitDemFenster) {
  auto hoerer = std::make_shared<hilfen::Aufnahme>();
  std::atomic<bool> aufgegeben{false};
  std::atomic<bool> wartet{false};
  tk::Kopflos k;
  k.Starten([](Pixeltafel&) {});
  Pixeltafel& pt = k.Tafel();
  hoerer->nachAufruf = [&](const std::string&) {
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock<std::mutex> s(m);
    wartet = true;
    WartenMitHalt(cv, s, pt.Ende(), [] { return false; });
    aufgegeben = true;
    throw TafelGeschlossen{};
  };
  pt.NeuesRechteckInteraktiv(hoerer, "r", 0, 0, 50, 50);
  k.Tippen(10, 10);
  k.Tippen(11, 11);  // queued behind the waiting listener, then dropped
  ASSERT_TRUE(k.WartenBis([&] { return wartet.load(); })) << "the tap did not reach the listener";
  k.Beenden();
  // Woken by the close, not left behind for good: it gives up soon, also on a
  // machine that stalls a thread longer than the board's farewell wait.
  EXPECT_TRUE(k.WartenBis([&] { return aufgegeben.load(); })) << "the waiting listener was not woken";
  EXPECT_EQ(hoerer->Aufrufe().size(), 1u);
}

// A program that never pauses is left behind after a bounded wait; it keeps
// its board alive and may end later.
TEST(TafelSchliessen, ProgrammOhnePauseWirdZurueckgelassen) {
  auto halt = std::make_shared<std::atomic<bool>>(false);
  auto zuende = std::make_shared<std::atomic<bool>>(false);
  {
    tk::Kopflos k;
    k.Starten([halt, zuende](Pixeltafel& pt) {
      while (!*halt) std::this_thread::yield();
      pt.TextZeigen("noch da");
      *zuende = true;
    });
    k.Beenden();
    EXPECT_FALSE(*zuende);
  }
  *halt = true;
  EXPECT_TRUE(tk::Kopflos::WartenBis([&] { return zuende->load(); }))
      << "the program left behind did not end with its board";
}

// Threads the board left behind (a program that never pauses, and helpers
// of its own) may still wake the display after the headless display has been
// destroyed: the display they reach lives as long as they can reach it. Many
// threads on few cores, so that some are preempted between finding the
// display and waking it while it ends.
TEST(TafelSchliessen, ZurueckgelasseneFaedenWeckenNachDemEndeDerAnzeige) {
  constexpr int kRunden = 12;
  constexpr int kFaeden = 8;
  const auto bisSpaetestens = [](const std::function<bool()>& bedingung) {
    const auto frist = std::chrono::steady_clock::now() + 10s;
    while (!bedingung()) {
      if (std::chrono::steady_clock::now() > frist) return false;
      std::this_thread::yield();
    }
    return true;
  };
  for (int runde = 0; runde < kRunden; ++runde) {
    SCOPED_TRACE("round " + std::to_string(runde));
    struct Stand {
      std::atomic<bool> halt{false};
      std::atomic<int> laufend{0};
      std::atomic<uint64_t> aufrufe{0};
      std::atomic<bool> fertig{false};
    };
    const auto stand = std::make_shared<Stand>();
    {
      tk::Kopflos k;
      k.Starten([stand](Pixeltafel& pt) {
        const auto haemmern = [&pt, stand] {
          ++stand->laufend;
          for (uint64_t n = 0; !stand->halt; ++n) {
            pt.TextZeigen(n % 2 ? "a" : "b");  // each change of text wakes the display
            ++stand->aufrufe;
          }
        };
        std::vector<std::thread> helfer;
        for (int i = 1; i < kFaeden; ++i) helfer.emplace_back(haemmern);
        haemmern();
        for (auto& h : helfer) h.join();
        stand->fertig = true;
      });
      ASSERT_TRUE(bisSpaetestens([&] { return stand->laufend == kFaeden; })) << "the threads did not start";
    }  // the display ends; the program is left behind, still calling
    const uint64_t beimEnde = stand->aufrufe;
    EXPECT_TRUE(bisSpaetestens([&] { return stand->aufrufe > beimEnde + 10000; }))
        << "the threads left behind stopped calling";
    stand->halt = true;
    ASSERT_TRUE(bisSpaetestens([&] { return stand->fertig.load(); })) << "the program did not end";
  }
}

}  // namespace

namespace {

// What a program's own test does: start it headless, wait for the program,
// then look at the board.
TEST(TafelKopflos, TestEinesProgrammsWartetAufDasProgramm) {
  auto k = std::make_shared<tk::Kopflos>();
  k->Starten(
      [](Pixeltafel& pt) {
        pt.Pause(50);  // virtual time: costs nothing
        pt.NeuesRechteck(10, 10, 5, 5);
      },
      std::make_shared<Testzeit>());
  k->WartenAufProgramm();
  EXPECT_TRUE(k->Tafel().Mal->Zelle(10, 10));
  EXPECT_TRUE(k->Tafel().Mal->Zelle(15, 15));
  k->Beenden();
}

TEST(TafelKopflos, WartenBisFuerEinProgrammDasWeiterlaeuft) {
  auto k = std::make_shared<tk::Kopflos>();
  std::atomic<int64_t> runden{0};
  k->Starten([&](Pixeltafel& pt) {
    for (;;) {
      pt.Pause(10);
      ++runden;
    }
  });
  EXPECT_TRUE(k->WartenBis([&] { return runden >= 3; }));
  EXPECT_FALSE(k->WartenBis([] { return false; }, std::chrono::milliseconds(5)));
  k->Beenden();  // the program ends at its next Pause
  k->WartenAufProgramm();
}

// The window's title: the program's own name from the options, "Pixeltafel"
// when none (or an empty one) is given. The display reads it as it opens.
TEST(TafelTitel, AusDenOptionen) {
  struct Fall {
    std::optional<std::string> titel;
    std::string gezeigt;
  };
  const Fall faelle[] = {{std::nullopt, "Pixeltafel"}, {"Snake", "Snake"}, {"", "Pixeltafel"}};
  // A display that reads the title and closes at once.
  struct Titelleser : tk::Anzeige {
    void Laufen(tk::Fenster& f) override { gelesen = f.Titel(); }
    void Wecken() override {}
    void Schliessen() override {}
    std::string gelesen;
  };
  for (const auto& fall : faelle) {
    auto anzeige = std::make_shared<Titelleser>();
    Optionen optionen{anzeige, std::make_shared<Testzeit>()};
    if (fall.titel) optionen.titel = *fall.titel;
    auto tafel = NewPixeltafel([](Pixeltafel&) {}, optionen);
    ASSERT_TRUE(tafel);
    EXPECT_EQ(anzeige->gelesen, fall.gezeigt) << "titel " << fall.titel.value_or("(none)");
    EXPECT_EQ(tafel->Fenster->Titel(), fall.gezeigt);
  }
}

}  // namespace
