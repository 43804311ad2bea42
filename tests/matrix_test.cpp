// The matrix and its background, the colour of each device pixel at any zoom
// (frame rule included), the fast whole-image generator, and the raster's
// refresh marks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Linie.h>
#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/Text.h>
#include <pixeltafel/tk/Raster.h>

#include "hilfen/Raster.h"

namespace {

using namespace pixeltafel;
using hilfen::GleichesBild;
using hilfen::GleichesGrauBild;
using hilfen::SchwarzeZellen;

// Restores the all-white background after a test that captured one.
struct HintergrundWeiss : ::testing::Test {
  void TearDown() override { std::make_unique<Matrix>()->SetzeHintergrund(); }
};

TEST(Matrix, SetzePunktNurAufDemBrett) {
  auto m = std::make_unique<Matrix>();
  for (auto [x, y] : std::vector<std::pair<int64_t, int64_t>>{{-1, 5},
                                                              {400, 0},
                                                              {0, 500},
                                                              {std::numeric_limits<int64_t>::min(), 0},
                                                              {0, std::numeric_limits<int64_t>::max()}}) {
    m->setzePunkt(x, y);
  }
  EXPECT_TRUE(SchwarzeZellen(*m).empty());
  m->setzePunkt(399, 499);
  m->setzePunkt(0, 0);
  EXPECT_EQ(SchwarzeZellen(*m), (std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {399, 499}}));
  // Column after column: cell (1, 0) follows cell (0, 499).
  EXPECT_EQ(&m->Punkte[1][0] - &m->Punkte[0][499], 1);
}

TEST_F(HintergrundWeiss, NeueMatrixKopiertDenHintergrund) {
  EXPECT_TRUE(SchwarzeZellen(*NewMatrix()).empty());
  auto bild = NewMatrix();
  bild->setzePunkt(5, 6);
  bild->SetzeHintergrund();
  bild->setzePunkt(7, 8);  // later changes do not reach the background
  auto kopie = NewMatrix();
  EXPECT_EQ(SchwarzeZellen(*kopie), (std::vector<std::pair<int64_t, int64_t>>{{5, 6}}));
  EXPECT_NE(kopie.get(), NewMatrix().get());
  Matrix ziel;
  ziel.setzePunkt(1, 1);
  BasisKopieren(ziel);
  EXPECT_EQ(SchwarzeZellen(ziel), SchwarzeZellen(*kopie));
}

TEST(ZelleVon, ZehnerZoomUndGrenzfaelle) {
  struct Fall {
    float p, zoom;
    int64_t zelle;
  };
  const std::vector<Fall> faelle = {
      {101.9f, 2.0f, 50},
      {50.0f, 2.0f, 25},
      {10.0f, 1.5f, 6},
      {1.9f, 1.0f, 1},
      {-0.5f, 1.0f, 0},
      {-1.5f, 1.0f, -1},
      {3.0f, 0.5f, 6},
      {0.0f, 0.1f, 0},
      {5.0f, 1.5f, 3},
      {NAN, 1.0f, 0},
      {1.0f, 0.0f, std::numeric_limits<int64_t>::max()},
      {-1.0f, 0.0f, std::numeric_limits<int64_t>::min()},
      {1e30f, 1e-10f, std::numeric_limits<int64_t>::max()},
  };
  for (const auto& f : faelle) EXPECT_EQ(ZelleVon(f.p, f.zoom), f.zelle) << f.p << " / " << f.zoom;
  // Zoom 1.5: cells alternately 2 and 1 pixels wide.
  std::vector<int64_t> zellen;
  for (int p = 0; p < 6; ++p) zellen.push_back(ZelleVon(static_cast<float>(p), 1.5f));
  EXPECT_EQ(zellen, (std::vector<int64_t>{0, 0, 1, 2, 2, 3}));
}

std::vector<uint16_t> Bild(const Malflaeche& m, int w, int h) {
  std::vector<uint16_t> bild(static_cast<size_t>(w) * h, 12345);
  m.BildErzeugen(w, h, bild.data());
  return bild;
}

TEST(Bild, NeuesBrettBeiZoom1MitRahmenUeberDasBrettHinaus) {
  auto m = NewMalflaeche();
  const auto bild = Bild(*m, 408, 508);
  EXPECT_TRUE(GleichesGrauBild(bild, 408, 508, 0, 0, {"#####", "#....", "#...."}));
  // Columns 400..407 are white except in rows 0 and 499.
  EXPECT_TRUE(GleichesGrauBild(bild, 408, 508, 396, 0,
                               {
                                   "############",
                                   "...#........",
                                   "...#........",
                               }));
  EXPECT_TRUE(GleichesGrauBild(bild, 408, 508, 396, 497,
                               {
                                   "...#........",
                                   "...#........",
                                   "############",
                                   "...#........",
                                   "...#........",
                               }));
  // Rows 500..507 are white except in columns 0 and 399.
  EXPECT_TRUE(GleichesGrauBild(bild, 408, 508, 0, 505, {"#....", "#....", "#...."}));
  EXPECT_EQ(bild[static_cast<size_t>(507) * 408 + 399], kSchwarz);
  EXPECT_EQ(bild[static_cast<size_t>(507) * 408 + 398], kWeiss);
  EXPECT_EQ(bild[static_cast<size_t>(250) * 408 + 200], kWeiss);
}

TEST(Bild, Zoom2UndZoom0Komma5UndZoom1Komma5) {
  auto m = NewMalflaeche();
  m->NeuesRechteck(2, 2, 1, 1);  // cells (2..3, 2..3)
  m->SetzeZoom(2.0f);
  auto bild = Bild(*m, 408, 508);
  EXPECT_TRUE(GleichesGrauBild(bild, 408, 508, 0, 0,
                               {
                                   "##########",
                                   "##########",
                                   "##........",
                                   "##........",
                                   "##..####..",
                                   "##..####..",
                                   "##..####..",
                                   "##..####..",
                                   "##........",
                               }));
  // Cells 0..203 x 0..253 only: no right or bottom frame on screen.
  EXPECT_EQ(bild[static_cast<size_t>(300) * 408 + 407], kWeiss);
  EXPECT_EQ(bild[static_cast<size_t>(507) * 408 + 300], kWeiss);

  m->SetzeZoom(0.5f);
  bild = Bild(*m, 408, 508);
  // Pixel (xx, yy) shows cell (2xx, 2yy): odd cells never appear; the board
  // takes 200 x 250 pixels, and only the top and left frame lines show,
  // running on to the raster's edges.
  EXPECT_TRUE(
      GleichesGrauBild(bild, 408, 508, 0, 0, {"#####", "##...", "#...."}));  // pixel (1, 1) shows cell (2, 2)
  EXPECT_TRUE(GleichesGrauBild(bild, 408, 508, 197, 0, {"###########", "..........."}));
  EXPECT_TRUE(GleichesGrauBild(bild, 408, 508, 197, 248, {"...........", "...........", "..........."}));
  EXPECT_TRUE(GleichesGrauBild(bild, 408, 508, 0, 505, {"#....", "#....", "#...."}));
  EXPECT_EQ(bild[407], kSchwarz);

  m->SetzeZoom(1.5f);
  bild = Bild(*m, 12, 12);  // cell 2 covers pixels 3 and 4, cell 3 pixel 5
  EXPECT_TRUE(GleichesGrauBild(bild, 12, 12, 0, 0,
                               {
                                   "#########",
                                   "#########",
                                   "##.......",
                                   "##.###...",
                                   "##.###...",
                                   "##.###...",
                                   "##.......",
                               }));
}

TEST(Bild, EinGesetzterRahmenpunktSiehtAusWieEinNichtGesetzter) {
  auto leer = NewMalflaeche();
  auto voll = NewMalflaeche();
  voll->NeuesRechteck(0, 0, 399, 499);
  EXPECT_EQ(Bild(*leer, 408, 508), Bild(*voll, 408, 508));
}

// The fast generator must give exactly what the per-pixel callback gives.
TEST(Bild, SchnellGleichProPixel) {
  auto m = NewMalflaeche();
  m->NeuesRechteck(-1, -1, 600, 800);
  m->NeuesRechteck(10, 10, 380, 480);
  m->Hinzu(NewKreis(100, 100, 60));
  m->Hinzu(NewLinie(0, 0, 399, 499));
  m->Hinzu(NewLinie(399, 0, -399, 499));
  m->Hinzu(NewText(20, 40, "Rekord: 1234567890 ABCxyz"));
  for (int i = 0; i < 400; i += 3) m->Hinzu(NewPunkt(i, (i * 37) % 500));
  const std::vector<float> zooms = {0.1f, 0.5f, 1.0f, 1.2f, 1.5f, 2.0f, 7.3f, 29.9f};
  const std::vector<std::pair<int, int>> groessen = {{408, 508}, {1, 1},    {401, 503},
                                                     {17, 999},  {1200, 3}, {3, 1}};
  for (float zoom : zooms) {
    m->SetzeZoom(zoom);
    for (auto [w, h] : groessen) {
      const auto schnell = Bild(*m, w, h);
      size_t fehler = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
          fehler += schnell[static_cast<size_t>(y) * w + x] != m->zeichnen(x, y, w, h);
      }
      EXPECT_EQ(fehler, 0u) << "zoom " << zoom << ", " << w << " x " << h;
    }
  }
}

TEST(Raster, MarkenWeckenEinmalProStapel) {
  int aufrufe = 0;
  tk::Raster r([&](int, int, int, int) -> uint16_t {
    ++aufrufe;
    return kWeiss;
  });
  int geweckt = 0;
  r.SetzeWecker([&] { ++geweckt; });
  std::vector<uint16_t> bild;
  EXPECT_TRUE(r.Erzeugen(3, 2, bild));  // first image
  EXPECT_EQ(aufrufe, 1 + 6);            // the colour-model probe, then every pixel
  EXPECT_FALSE(r.Markiert());
  EXPECT_FALSE(r.Erzeugen(3, 2, bild));  // valid image: nothing to do
  for (int i = 0; i < 1200; ++i) r.Refresh();
  EXPECT_EQ(geweckt, 1);
  EXPECT_TRUE(r.Markiert());
  aufrufe = 0;
  EXPECT_TRUE(r.Erzeugen(3, 2, bild));
  EXPECT_EQ(aufrufe, 6);  // same size: no probe
  r.Refresh();
  EXPECT_EQ(geweckt, 2);
  EXPECT_TRUE(r.Erzeugen(4, 2, bild));  // marked, and a new size
  aufrufe = 0;
  EXPECT_TRUE(r.Erzeugen(5, 1, bild));  // a new size alone regenerates
  EXPECT_EQ(aufrufe, 1 + 5);
  EXPECT_EQ(bild.size(), 5u);
}

TEST(Raster, ProPixelSpalteFuerSpalteUndZeilenweiseGespeichert) {
  std::vector<std::pair<int, int>> reihenfolge;
  tk::Raster r([&](int x, int y, int w, int h) -> uint16_t {
    reihenfolge.emplace_back(x, y);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    return static_cast<uint16_t>(10 * x + y);
  });
  std::vector<uint16_t> bild;
  ASSERT_TRUE(r.Erzeugen(2, 3, bild));
  EXPECT_EQ(reihenfolge,
            (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
  EXPECT_EQ(bild, (std::vector<uint16_t>{0, 10, 1, 11, 2, 12}));
}

// The fast fill is handed the caller's image with whether it must be made
// whole, and its band is what Erzeugen returns.
TEST(Raster, SchnelleFuellungWirdBenutzt) {
  std::vector<bool> ganzAufrufe;
  tk::Raster r([](int, int, int, int) -> uint16_t { return 1; },
               [&](int w, int h, uint16_t* bild, bool ganz) {
                 ganzAufrufe.push_back(ganz);
                 if (ganz) std::fill(bild, bild + static_cast<size_t>(w) * h, uint16_t{7});
                 bild[w] = 9;  // row 1 changes every time
                 return ganz ? Zeilenband{0, h} : Zeilenband{1, 2};
               });
  std::vector<uint16_t> bild;
  EXPECT_EQ(r.Erzeugen(4, 4, bild), (Zeilenband{0, 4}));
  EXPECT_EQ(bild, (std::vector<uint16_t>{7, 7, 7, 7, 9, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}));
  EXPECT_FALSE(r.Erzeugen(4, 4, bild));  // not marked
  r.Refresh();
  EXPECT_EQ(r.Erzeugen(4, 4, bild), (Zeilenband{1, 2}));
  bild.clear();  // a caller that lost its image gets a whole one
  r.Refresh();
  EXPECT_EQ(r.Erzeugen(4, 4, bild), (Zeilenband{0, 4}));
  EXPECT_EQ(ganzAufrufe, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(r.Erzeugen(0, 4, bild));  // an empty image
  EXPECT_TRUE(bild.empty());
}

}  // namespace
