// The figures on a headless board: the runner's 63 named points, the barrels'
// names and spokes, the roll, the collision test and the logging listener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Linie.h>
#include <pixeltafel/Punkt.h>

#include "Spielhilfe.h"
#include "game/Fass.h"
#include "game/Figuren.h"
#include "game/Man.h"
#include "hilfen/Raster.h"

namespace {

using fasshupf::Fass;
using fasshupf::Man;
using spielhilfe::Brett;
using spielhilfe::Mitschrift;
using spielhilfe::Records;

// The runner as it stands on the board, 12 x 12 cells.
const std::vector<std::string> kLaeufer = {
    "....####....",  //
    "....####..##",  //
    ".....##...#.",  //
    ".#########..",  //
    ".#.######...",  //
    ".#.######...",  //
    "##.######...",  //
    "...######...",  //
    "....#..#....",  //
    "...##..#....",  //
    ".###...#....",  //
    ".#.....###..",  //
};

int64_t SchwarzeZellen(pixeltafel::Malflaeche& mal) {
  return static_cast<int64_t>(hilfen::SchwarzeZellen(mal.MatrixKopie()).size());
}

class Figuren : public ::testing::Test {
 protected:
  Brett brett;
  pixeltafel::Pixeltafel& pt = brett.Leer();
  Mitschrift mitschrift;
};

TEST_F(Figuren, LaeuferRegistriertSeine63PunkteZeilenweise) {
  auto m = fasshupf::NewMan(70, 80, pt);
  EXPECT_EQ(m->Id(), 0);
  EXPECT_EQ(fasshupf::idcount, 1);
  // Its sprite is parsed (and its picture printed) for this figure.
  EXPECT_EQ(mitschrift.Zeilen(), spielhilfe::Laeuferbild());

  // One point per black cell of the picture above, row after row, named
  // id X row X column.
  std::vector<std::string> erwartet;
  for (size_t r = 0; r < kLaeufer.size(); ++r)
    for (size_t c = 0; c < kLaeufer[r].size(); ++c)
      if (kLaeufer[r][c] == '#') erwartet.push_back("0X" + std::to_string(r) + "X" + std::to_string(c));
  ASSERT_EQ(erwartet.size(), 63u);
  ASSERT_EQ(m->Objekte(), erwartet);
  EXPECT_EQ(m->Objekte().front(), "0X0X4");
  EXPECT_EQ(m->Objekte().back(), "0X11X9");

  // Every name is one registered point of the global listener, in order.
  const auto klickbar = brett.Mal().Klickbar();
  ASSERT_EQ(klickbar.size(), 63u);
  for (size_t i = 0; i < klickbar.size(); ++i) {
    EXPECT_EQ(klickbar[i]->Name, erwartet[i]);
    EXPECT_EQ(klickbar[i]->Empfaenger.get(), fasshupf::tmp.get());
    EXPECT_NE(dynamic_cast<pixeltafel::Punkt*>(klickbar[i]->Objekt.get()), nullptr);
  }
  EXPECT_TRUE(hilfen::GleichesBild(brett.Mal().MatrixKopie(), 70, 80, kLaeufer));
  EXPECT_EQ(SchwarzeZellen(brett.Mal()), 63);
  EXPECT_EQ(m->String(), "Man 70 80");

  // Ids keep growing: the next figure names its points 1X...
  auto zweiter = fasshupf::NewMan(200, 300, pt);
  EXPECT_EQ(zweiter->Objekte().front(), "1X0X4");
  EXPECT_TRUE(hilfen::GleichesBild(brett.Mal().MatrixKopie(), 200, 300, kLaeufer));
}

TEST_F(Figuren, LaeuferVerschiebenNimmtAllePunkteMit) {
  auto m = fasshupf::NewMan(70, 80, pt);
  m->Verschieben(6, 0);
  EXPECT_EQ(m->String(), "Man 76 80");
  EXPECT_TRUE(hilfen::GleichesBild(brett.Mal().MatrixKopie(), 76, 80, kLaeufer));
  EXPECT_EQ(SchwarzeZellen(brett.Mal()), 63);
  m->Verschieben(0, -14);
  EXPECT_EQ(m->GetX(), 76);
  EXPECT_EQ(m->GetY(), 66);
  EXPECT_TRUE(hilfen::GleichesBild(brett.Mal().MatrixKopie(), 76, 66, kLaeufer));
  EXPECT_EQ(SchwarzeZellen(brett.Mal()), 63);
  // Off the board: the points move along and are clipped.
  m->Verschieben(400, 0);
  EXPECT_EQ(SchwarzeZellen(brett.Mal()), 0);
  auto punkt = Records(brett.Mal(), fasshupf::tmp.get(), "0X11X9");
  ASSERT_EQ(punkt.size(), 1u);
  EXPECT_EQ(punkt[0]->Objekt->GetX(), 476 + 9);
  EXPECT_EQ(punkt[0]->Objekt->GetY(), 66 + 11);
}

struct Speichen {
  int64_t x1, y1, b1, h1, x2, y2, b2, h2;
  bool operator==(const Speichen&) const = default;
  friend void PrintTo(const Speichen& s, std::ostream* os) {
    *os << "L1 (" << s.x1 << "," << s.y1 << ")+(" << s.b1 << "," << s.h1 << ") L2 (" << s.x2 << "," << s.y2
        << ")+(" << s.b2 << "," << s.h2 << ")";
  }
};

Speichen SpeichenVon(pixeltafel::Malflaeche& mal, const Fass& f) {
  auto l1 = Records(mal, f.tmp.get(), f.objekte[1]);
  auto l2 = Records(mal, f.tmp.get(), f.objekte[2]);
  EXPECT_EQ(l1.size(), 1u);
  EXPECT_EQ(l2.size(), 1u);
  if (l1.size() != 1 || l2.size() != 1) return {};
  auto* a = dynamic_cast<pixeltafel::Linie*>(l1[0]->Objekt.get());
  auto* b = dynamic_cast<pixeltafel::Linie*>(l2[0]->Objekt.get());
  EXPECT_TRUE(a && b);
  if (!a || !b) return {};
  return {a->X, a->Y, a->Breite, a->Hoehe, b->X, b->Y, b->Breite, b->Hoehe};
}

TEST_F(Figuren, FassNamenUndWechselnderSpeichenstern) {
  auto m = fasshupf::NewMan(70, 80, pt);
  auto f1 = fasshupf::NewFass(500, 79, pt);
  auto f2 = fasshupf::NewFass(700, 79, pt);
  auto f3 = fasshupf::NewFass(100, 79, pt);
  EXPECT_EQ(f1->objekte, (std::vector<std::string>{"L01", "L11", "L21"}));
  EXPECT_EQ(f2->objekte, (std::vector<std::string>{"L02", "L12", "L22"}));
  EXPECT_EQ(f3->objekte, (std::vector<std::string>{"L03", "L13", "L23"}));
  EXPECT_NE(f1->tmp, f2->tmp);

  auto& mal = brett.Mal();
  auto kreis = Records(mal, f3->tmp.get(), "L03");
  ASSERT_EQ(kreis.size(), 1u);
  auto* k = dynamic_cast<pixeltafel::Kreis*>(kreis[0]->Objekt.get());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->String(), "Kreis: 100 79 6");

  // New: the long plus reaching the circle.
  const Speichen langesPlus{100, 85, 12, 0, 106, 79, 0, 12};
  EXPECT_EQ(SpeichenVon(mal, *f3), langesPlus);
  // Then cross, short plus, cross, ... one change per move.
  const std::vector<std::pair<const char*, Speichen>> folge = {
      {"cross", {101, 82, 6, 6, 101, 88, 6, -6}},
      {"short plus", {98, 85, 8, 0, 102, 81, 0, 8}},
      {"cross", {97, 82, 6, 6, 97, 88, 6, -6}},
      {"short plus", {94, 85, 8, 0, 98, 81, 0, 8}},
  };
  for (size_t i = 0; i < folge.size(); ++i) {
    f3->Bewegen();
    EXPECT_EQ(SpeichenVon(mal, *f3), folge[i].second) << "move " << i + 1 << ": " << folge[i].first;
    EXPECT_EQ(k->GetX(), 100 - 2 * static_cast<int64_t>(i + 1));
    // The spokes are registered anew, so they lie above every older shape.
    const auto klickbar = mal.Klickbar();
    EXPECT_EQ(klickbar[klickbar.size() - 2]->Name, "L13");
    EXPECT_EQ(klickbar.back()->Name, "L23");
  }
  EXPECT_EQ(f3->aufrufe, 4);
  EXPECT_EQ(m->Objekte().size(), 63u);
}

TEST_F(Figuren, FassRolltLinksHinausUndKommtBei498Wieder) {
  auto f = fasshupf::NewFass(4, 79, pt);
  const std::vector<int64_t> erwartet = {2, 0, 498, 496};
  for (int64_t x : erwartet) {
    f->Bewegen();
    EXPECT_EQ(f->GetX(), x);
    EXPECT_EQ(f->GetY(), 79);
  }
  // The circle went along.
  auto kreis = Records(brett.Mal(), f->tmp.get(), f->objekte[0]);
  ASSERT_EQ(kreis.size(), 1u);
  EXPECT_EQ(kreis[0]->Objekt->GetX(), 496);
}

TEST_F(Figuren, KollisionBeiAbstandZwoelfNichtBeiDreizehn) {
  auto m = fasshupf::NewMan(70, 80, pt);
  auto f = fasshupf::NewFass(500, 79, pt);
  struct Fall {
    int64_t fassX;
    bool trifft;
  };
  for (auto [x, trifft] : std::vector<Fall>{
           {82, true}, {83, false}, {58, true}, {57, false}, {70, true}, {75, true}, {65, true}}) {
    f->posx = x;
    EXPECT_EQ(f->Kollidiert(*m), trifft) << "barrel at " << x << ", figure at 70";
  }
  // Heights play no part.
  f->posx = 70;
  f->posy = 400;
  m->Verschieben(0, -60);
  EXPECT_TRUE(f->Kollidiert(*m));
}

// The runner is many registered points; a tap on it reaches one of them
// alone (the point 0X0X4 here), so the listener hears one press and one
// release, not one of each per point near the pointer.
TEST_F(Figuren, TippenAufDenLaeuferMeldetEinenDruckUndEinLoslassen) {
  auto m = fasshupf::NewMan(70, 80, pt);
  mitschrift.Leeren();
  brett.kopflos->Tippen(74, 80);
  brett.kopflos->Abwarten();
  EXPECT_EQ(mitschrift.Zeilen(),
            (std::vector<std::string>{"Angeklickt  0X0X4   74   80", "Losgelassen  0X0X4   74   80"}));
  // Refused drags leave the figure where it is.
  brett.kopflos->Ziehen(75, 81, 150, 150);
  brett.kopflos->Abwarten();
  EXPECT_EQ(m->String(), "Man 70 80");
  EXPECT_TRUE(hilfen::GleichesBild(brett.Mal().MatrixKopie(), 70, 80, kLaeufer));
  mitschrift.Leeren();
  fasshupf::tmp->TasteGedrueckt("A");
  EXPECT_EQ(fasshupf::tmp->MitMausVerschoben("0X0X4", 1, 2), false);
  EXPECT_EQ(mitschrift.Zeilen(), (std::vector<std::string>{"TMP Taste:  A", "Verschoben  0X0X4   1   2"}));
}

}  // namespace
