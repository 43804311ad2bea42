// The drawing surface's registry: what each operation draws (rebuild, draw
// on top, or nothing), deleting and moving by (listener, name), wiping, the
// drawing switch and the background.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Punkt.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/Text.h>

#include "hilfen/Flaeche.h"
#include "hilfen/Raster.h"

namespace {

using namespace pixeltafel;
using hilfen::Aufnahme;
using hilfen::GleichesBild;
using hilfen::SchwarzeZellen;

using Flaeche = hilfen::Flaeche;

// For each operation: with drawing on, does it rebuild (old pixels of a shape
// moved behind the surface's back disappear) and does it repaint; with
// drawing off, it must leave the matrix alone and ask for no repaint.
TEST_F(Flaeche, WasJedeAenderungZeichnet) {
  // The flags give the expected result with drawing on; with drawing off, the branches at the end
  // of the loop decide instead.
  struct Fall {
    std::string name;
    std::function<void(Malflaeche&, const std::shared_ptr<Aufnahme>&)> op;
    // Read off cell (10, 10): a rebuild draws the moved point at x = 11 from the list and leaves
    // (10, 10) white, while drawing on top keeps it black.
    bool neuAufbau;  // with drawing on
    bool repaint;    // with drawing on
  };
  // The cases without a match pin down the search: "zie" and "ziel2" differ from "ziel" by one
  // letter at the end, and a null listener with the right name finds nothing either.
  const std::vector<Fall> faelle = {
      {"Hinzu", [](Malflaeche& m, auto&) { m.Hinzu(NewPunkt(300, 300)); }, false, true},
      {"NeuesRechteck", [](Malflaeche& m, auto&) { m.NeuesRechteck(300, 300, 5, 5); }, false, true},
      {"NeueLinie", [](Malflaeche& m, auto&) { m.NeueLinie(300, 300, 310, 305); }, false, true},
      {"NeuesElementHinzu", [](Malflaeche& m, auto& h) { m.NeuesElementHinzu(h, "e", NewPunkt(300, 300)); },
       true, true},
      {"NeuerKreisInteraktiv", [](Malflaeche& m, auto& h) { m.NeuerKreisInteraktiv(h, "k", 300, 300, 4); },
       true, true},
      {"NeuesRechteckInteraktiv",
       [](Malflaeche& m, auto& h) { m.NeuesRechteckInteraktiv(h, "r", 300, 300, 4, 4); }, true, true},
      {"NeueLinieInteraktiv",
       [](Malflaeche& m, auto& h) { m.NeueLinieInteraktiv(h, "l", 300, 300, 301, 309); }, true, true},
      {"NeuerPunktInteraktiv", [](Malflaeche& m, auto& h) { m.NeuerPunktInteraktiv(h, "p", 300, 300); }, true,
       true},
      {"NeuerTextInteraktiv", [](Malflaeche& m, auto& h) { m.NeuerTextInteraktiv(h, "t", 300, 300, "Hi"); },
       true, true},
      {"VerschiebeObjektNach",
       [](Malflaeche& m, auto& h) { m.VerschiebeObjektNach(h.get(), "ziel", 250, 250); }, true, true},
      {"VerschiebeObjektNach ohne Treffer",
       [](Malflaeche& m, auto& h) { m.VerschiebeObjektNach(h.get(), "zie", 250, 250); }, false, false},
      {"LoescheObjekt", [](Malflaeche& m, auto& h) { m.LoescheObjekt(h.get(), "ziel"); }, true, true},
      {"LoescheObjekt ohne Treffer", [](Malflaeche& m, auto& h) { m.LoescheObjekt(h.get(), "ziel2"); }, false,
       false},
      {"LoescheObjekt fremder Hoerer", [](Malflaeche& m, auto&) { m.LoescheObjekt(nullptr, "ziel"); }, false,
       false},
      {"AlleZeichnen", [](Malflaeche& m, auto&) { m.AlleZeichnen(); }, false, false},
      {"Repaint", [](Malflaeche& m, auto&) { m.Repaint(); }, false, true},
      {"NeuZeichen", [](Malflaeche& m, auto&) { m.NeuZeichen(); }, true, true},
  };
  for (const bool an : {true, false}) {
    for (const auto& f : faelle) {
      SCOPED_TRACE(f.name + (an ? " (drawing on)" : " (drawing off)"));
      // The operation before may have added shapes, and in the second round it ran with drawing
      // off, so the lists and the switch are set anew for every case.
      mal->ZureckSetzen();
      mal->SetZeichnen(true);
      // A registered shape, and a plain one moved behind the surface's back:
      // its old cell (10, 10) stays until the next rebuild.
      mal->NeuerPunktInteraktiv(hoerer, "ziel", 20, 20);
      auto spur = NewPunkt(10, 10);
      mal->Hinzu(spur);
      {
        // SetX acts on the shape itself, so the surface learns nothing of the move: it neither
        // redraws nor asks for a repaint. The lock is held just for this change.
        auto l = mal->Sperren();
        spur->SetX(11);
      }
      // Must come before the snapshot below: switching off already changes the matrix, and that
      // change must not be counted against the operation.
      if (!an) mal->SetZeichnen(false);
      // Fetching also clears the request, so the setup's own repaints are dropped and the next
      // fetch reports what the operation alone asked for.
      Abholen();
      const Matrix vorher = mal->MatrixKopie();
      f.op(*mal, hoerer);
      const bool repaint = Abholen();
      const Matrix nachher = mal->MatrixKopie();
      if (an) {
        EXPECT_EQ(!nachher.Punkte[10][10], f.neuAufbau);
        EXPECT_EQ(repaint, f.repaint);
      } else if (f.name == "NeuZeichen" || f.name == "Repaint") {
        EXPECT_TRUE(repaint);  // these run whatever the switch says
      } else if (f.name == "AlleZeichnen") {
        EXPECT_FALSE(repaint);
      } else {
        EXPECT_EQ(SchwarzeZellen(nachher), SchwarzeZellen(vorher));
        EXPECT_FALSE(repaint);
      }
    }
  }
}

// Shapes added or moved while drawing is off still enter the lists and appear once it is on again.
// A wipe empties both shape lists but keeps the key listeners and the switch.
TEST_F(Flaeche, SchalterUndWischen) {
  mal->NeuesRechteck(1, 1, 3, 3);
  Abholen();
  mal->SetZeichnen(false);
  EXPECT_FALSE(Abholen());  // switching off asks for no repaint
  EXPECT_TRUE(SchwarzeZellen(mal->MatrixKopie()).empty());
  // Registered and moved while the matrix stays empty; switching on must show the circle at its
  // last place, not at (50, 50).
  mal->NeuerKreisInteraktiv(hoerer, "k", 50, 50, 2);
  mal->VerschiebeObjektNach(hoerer.get(), "k", 60, 60);
  EXPECT_TRUE(SchwarzeZellen(mal->MatrixKopie()).empty());
  mal->SetZeichnen(true);
  EXPECT_TRUE(Abholen());
  auto m = mal->MatrixKopie();
  EXPECT_TRUE(m.Punkte[1][1]);
  // A circle's position is the corner of its bounding box, not its centre: radius 2 at (60, 60)
  // fills a square of 2 * 2 + 1 = 5 cells a side, columns and rows 60 to 64.
  EXPECT_TRUE(GleichesBild(m, 60, 60, {".###.", "#...#", "#...#", "#...#", ".###."}));

  auto taste = std::make_shared<Aufnahme>();
  // Registered before the wipe, so the key press at the end shows that the wipe did not drop the
  // listener.
  mal->WillTasteninfo(taste);
  mal->SetZeichnen(false);
  Abholen();
  mal->Abwischen();
  EXPECT_TRUE(Abholen());  // the wipe repaints even with drawing off
  EXPECT_TRUE(mal->Objekte().empty());
  EXPECT_TRUE(mal->Klickbar().empty());
  EXPECT_FALSE(mal->Zeichnen());  // the switch is kept
  mal->taste("A");
  EXPECT_EQ(taste->Aufrufe(), (std::vector<std::string>{"Taste A"}));
}

// An entry matches when both listener and name are equal, and the search takes the match added
// last. If the same object is also a plain shape, its last plain entry goes too.
TEST_F(Flaeche, LoeschenNimmtDenLetztenTrefferUndDieEbeneKopie) {
  auto zweiter = std::make_shared<Aufnahme>();
  auto a = NewPunkt(1, 1);
  auto b = NewPunkt(2, 2);
  mal->NeuesElementHinzu(hoerer, "x", a);
  mal->NeuesElementHinzu(zweiter, "x", NewPunkt(3, 3));
  mal->NeuesElementHinzu(hoerer, "xy", NewPunkt(4, 4));
  mal->NeuesElementHinzu(hoerer, "x", b);
  auto eben1 = NewPunkt(9, 9);
  mal->Hinzu(b);  // the same object as a plain shape, twice, around another
  mal->Hinzu(eben1);
  mal->Hinzu(b);

  // Of the four entries, those of a and b match; b was added later and goes. The plain list b,
  // eben1, b becomes b, eben1.
  mal->LoescheObjekt(hoerer.get(), "x");
  auto k = mal->Klickbar();
  ASSERT_EQ(k.size(), 3u);
  EXPECT_EQ(k[0]->Objekt, a);
  EXPECT_EQ(k[1]->Name, "x");
  EXPECT_EQ(k[1]->Empfaenger, zweiter);
  EXPECT_EQ(k[2]->Name, "xy");  // a longer name is another name
  auto o = mal->Objekte();
  ASSERT_EQ(o.size(), 2u);  // only the last plain entry of b went
  EXPECT_EQ(o[0], b);
  EXPECT_EQ(o[1], eben1);
  EXPECT_TRUE(mal->Zelle(2, 2));  // the remaining plain entry still draws it

  // Now a is the last match. It has no plain entry, so the plain list keeps its two, and the
  // rebuild turns cell (1, 1) white.
  mal->LoescheObjekt(hoerer.get(), "x");
  EXPECT_EQ(mal->Klickbar().size(), 2u);
  EXPECT_EQ(mal->Objekte().size(), 2u);
  EXPECT_FALSE(mal->Zelle(1, 1));
  Abholen();
  // The "x" still registered belongs to the other listener, so nothing matches and no repaint is
  // asked for.
  mal->LoescheObjekt(hoerer.get(), "x");
  EXPECT_FALSE(Abholen());
  mal->LoescheObjekt(hoerer.get(), "X");  // case counts
  EXPECT_EQ(mal->Klickbar().size(), 2u);
}

// Unlike deleting, moving acts on every entry with this listener and name. The coordinates are a
// target, not an offset: the circle goes from (5, 5) to (100, 200).
TEST_F(Flaeche, VerschiebenBewegtJedenTreffer) {
  auto zweiter = std::make_shared<Aufnahme>();
  mal->NeuerPunktInteraktiv(hoerer, "p", 1, 1);
  mal->NeuerKreisInteraktiv(hoerer, "p", 5, 5, 1);
  mal->NeuerPunktInteraktiv(zweiter, "p", 7, 7);
  mal->NeuerPunktInteraktiv(hoerer, "q", 8, 8);
  mal->VerschiebeObjektNach(hoerer.get(), "p", 100, 200);
  auto k = mal->Klickbar();
  EXPECT_EQ(k[0]->Objekt->GetX(), 100);
  EXPECT_EQ(k[0]->Objekt->GetY(), 200);
  EXPECT_EQ(k[1]->Objekt->GetX(), 100);
  EXPECT_EQ(k[2]->Objekt->GetX(), 7);
  EXPECT_EQ(k[3]->Objekt->GetX(), 8);
  EXPECT_TRUE(mal->Zelle(100, 200));
  // With radius 1 the bounding box covers columns 100 to 102, so the middle of its top row is
  // column 101.
  EXPECT_TRUE(mal->Zelle(101, 200));  // the circle's top cell
  EXPECT_FALSE(mal->Zelle(1, 1));
}

// Adding a plain shape draws that shape onto the matrix as it stands; a shape changed earlier
// stays at its old cells until a rebuild.
TEST_F(Flaeche, HinzuRadiertNicht) {
  auto p = NewPunkt(10, 10);
  mal->Hinzu(p);
  {
    auto l = mal->Sperren();
    p->SetX(12);
  }
  mal->Hinzu(NewPunkt(50, 50));
  EXPECT_TRUE(mal->Zelle(10, 10));   // the old place stays black
  EXPECT_FALSE(mal->Zelle(12, 10));  // only the new shape was drawn
  mal->NeuZeichen();
  EXPECT_FALSE(mal->Zelle(10, 10));
  EXPECT_TRUE(mal->Zelle(12, 10));
}

TEST_F(Flaeche, HintergrundBleibtNachWischenUndNeuaufbau) {
  // The line ends at x = 400, one past the last column; cells off the board are ignored, so 399 is
  // the last black one.
  mal->NeueLinie(0, 92, 400, 92);
  // Takes the picture as it is now. From here on the line belongs to the background, so it
  // survives although the wipe removes the shape itself.
  mal->SetzeHintergrund();
  mal->Abwischen();
  EXPECT_TRUE(mal->Objekte().empty());
  EXPECT_TRUE(mal->Zelle(0, 92));
  EXPECT_TRUE(mal->Zelle(399, 92));
  mal->SetZeichnen(false);
  EXPECT_TRUE(mal->Zelle(200, 92));
  // The background is shared between surfaces: a new one starts with the line without having drawn
  // anything.
  auto neu = NewMalflaeche();
  EXPECT_TRUE(neu->Zelle(200, 92));
}

TEST_F(Flaeche, TextformDesEintrags) {
  mal->NeuerKreisInteraktiv(hoerer, "abc", 120, 80, 6);
  mal->NeuerPunktInteraktiv(hoerer, "p", -1, 2);
  mal->NeuesRechteckInteraktiv(hoerer, "r", -10, 112, 20, 10);
  mal->NeuerTextInteraktiv(hoerer, "t", 224, 27, "Neues Spiel");
  // Lines are given by their end point but stored as an offset from the start: 400 - 0 = 400 and
  // 92 - 92 = 0, hence "0 92 400 0" below.
  mal->NeueLinieInteraktiv(hoerer, "l", 0, 92, 400, 92);
  std::vector<std::string> texte;
  for (const auto& v : mal->Klickbar()) texte.push_back(v->String());
  EXPECT_EQ(texte, (std::vector<std::string>{
                       "Verschiebbar: abc Kreis: 120 80 6 MausInterface",
                       "Verschiebbar: p Punkt: -1 2 MausInterface",
                       "Verschiebbar: r Rechteck: -10 112 20 10 MausInterface",
                       "Verschiebbar: t Text: 224 27 Neues Spiel MausInterface",
                       "Verschiebbar: l Linie: 0 92 400 0 MausInterface",
                   }));
  auto k = mal->Klickbar();
  // Entries compare the shape by identity: the same object makes them equal, while a new circle
  // with the same numbers does not.
  EXPECT_TRUE(*k[0] == *NewVerschiebbar(k[0]->Objekt, "abc", hoerer));
  EXPECT_FALSE(*k[0] == *NewVerschiebbar(NewKreis(120, 80, 6), "abc", hoerer));
}

TEST_F(Flaeche, OhneFormOderHoererPassiertNichts) {
  mal->Hinzu(nullptr);
  mal->NeuesElementHinzu(nullptr, "x", NewPunkt(1, 1));
  mal->NeuesElementHinzu(hoerer, "x", nullptr);
  mal->WillTasteninfo(nullptr);
  EXPECT_TRUE(mal->Objekte().empty());
  EXPECT_TRUE(mal->Klickbar().empty());
  EXPECT_TRUE(mal->Tasteninteressiert().empty());
  // With no listener registered the key goes nowhere; the call just has to return, which it could
  // not do if the null listener had been stored and called.
  mal->taste("A");
}

}  // namespace
