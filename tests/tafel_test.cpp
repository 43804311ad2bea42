// The board through the headless display: its start state, the status text,
// the drawing switch as the screen sees it, and taps, drags and keys reaching
// listeners the way the window delivers them. The run function's life (pauses,
// faults, closing) is tafel_lauf_test.cpp's.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <hilfen/Raster.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/Warten.h>
#include <pixeltafel/tk/Eingabefeld.h>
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
  ~TafelTest() override { k->Ausschalten(); }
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
  // The alignment the toolbar gives each label's text.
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

// The status label shows the text cut where a whole character ends
// (tk/Statustext.h has the table of cuts).
TEST_F(TafelTest, StatustextWirdZeichengenauAbgeschnitten) {
  pt().TextZeigen("abcdefghijklmnopqrstuvwxyz0123");
  EXPECT_EQ(k->StatusText(), "abcdefghijklmnopqrstuvw");
  pt().TextZeigen(std::string(20, 'a') + "bc\xc3\xa4");
  EXPECT_EQ(k->StatusText(), std::string(20, 'a') + "bc");
  pt().TextZeigen("");
  EXPECT_EQ(k->StatusText(), "");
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

// A drag with either button reaches the listener alike. The window follows
// a primary drag's release with a tap, which ends the drag at once, so the
// next tap is the listener's; after a secondary drag the board stays in its
// drag state until the next tap, which it swallows.
TEST(TafelZiehen, DerTippNachDemZiehenJeNachTaste) {
  const struct {
    const char* name;
    tk::Maustaste taste;
    bool ziehtNachDemLoslassen;
    Zeilen beimTippen;
  } faelle[] = {
      {"primary", tk::Maustaste::Primaer, false, {"Angeklickt r 30 25", "Losgelassen r 30 25"}},
      {"secondary", tk::Maustaste::Sekundaer, true, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    tk::Kopflos k;
    k.Starten([](Pixeltafel&) {}, std::make_shared<Testzeit>());
    auto hoerer = std::make_shared<hilfen::Aufnahme>();
    Pixeltafel& pt = k.Tafel();
    pt.NeuesRechteckInteraktiv(hoerer, "r", 20, 20, 30, 30);
    k.Ziehen(25, 25, 45, 35, 2, f.taste);
    k.Abwarten();
    EXPECT_EQ(hoerer->Abholen(), (Zeilen{"Angeklickt r 20 20", "Verschoben r 20 20", "Losgelassen r 30 25"}));
    EXPECT_EQ(pt.Mal->Dragging(), f.ziehtNachDemLoslassen);

    k.Tippen(35, 30);
    k.Abwarten();
    EXPECT_EQ(hoerer->Abholen(), f.beimTippen);
    EXPECT_FALSE(pt.Mal->Dragging());
    EXPECT_TRUE(pt.Mal->Zelle(30, 25));
    EXPECT_FALSE(pt.Mal->Zelle(20, 20));
  }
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

}  // namespace
