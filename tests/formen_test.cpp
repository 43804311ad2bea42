// Points, circles, lines and rectangles: the cells they set, their hit tests,
// their text forms, and extreme coordinates.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Linie.h>
#include <pixeltafel/Punkt.h>
#include <pixeltafel/Rechteck.h>

#include "hilfen/Raster.h"

namespace {

using namespace pixeltafel;
using hilfen::GleichesBild;
using hilfen::SchwarzeZellen;
using Zellen = std::vector<std::pair<int64_t, int64_t>>;

// The ends of the int64_t range. Adding to kMax or subtracting from kMin overflows, so tests that
// use them rely on the shapes saturating or clamping first.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Draws on a fresh board, so the result holds this shape's cells and nothing left from an earlier
// drawing. Cells come back ordered by x, then y, and the expected lists compared with it directly
// must be in that order too.
Zellen Gezeichnet(const Geo& g) {
  auto m = std::make_unique<Matrix>();
  g.Zeichnen(*m);
  return SchwarzeZellen(*m);
}

// Takes its list by value and sorts the copy, so a case can list cells in the order a line or arc
// runs and still match Gezeichnet.
Zellen Sortiert(Zellen z) {
  std::sort(z.begin(), z.end());
  return z;
}

TEST(Punkt, SetztNurSeineZelleUndTrifftNurSie) {
  auto m = std::make_unique<Matrix>();
  // (399, 499) is the last cell of the 400 by 500 board. The points in the loop below each lie one
  // step past an edge: drawing skips them, while the hit test knows no board and still finds them.
  NewPunkt(399, 499)->Zeichnen(*m);
  EXPECT_EQ(SchwarzeZellen(*m), (Zellen{{399, 499}}));
  for (auto [x, y] : Zellen{{-1, 5}, {400, 0}, {0, 500}}) {
    const Punkt p(x, y);
    EXPECT_TRUE(Gezeichnet(p).empty()) << x << "," << y;
    EXPECT_TRUE(p.IstEnthalten(x, y));
    EXPECT_FALSE(p.IstEnthalten(x + 1, y));
    EXPECT_FALSE(p.IstEnthalten(x, y - 1));
  }
}

TEST(Punkt, VerschiebenUndSetzen) {
  Punkt p(3, 4);
  p.Verschieben(-5, 10);
  EXPECT_EQ(p.GetX(), -2);
  EXPECT_EQ(p.GetY(), 14);
  p.SetX(7);
  p.SetY(8);
  EXPECT_EQ(p.X, 7);
  EXPECT_EQ(p.Y, 8);
  // Moves saturate instead of overflowing.
  p.Verschieben(kMax, kMin);
  // Both moves are needed. From (7, 8) the first one saturates X at kMax, but Y only reaches kMin
  // + 8; the second pushes Y past the end and must leave X where it is.
  p.Verschieben(kMax, kMin);
  EXPECT_EQ(p.X, kMax);
  EXPECT_EQ(p.Y, kMin);
}

TEST(Kreis, Radius6AmUrsprung) {
  // The position is the upper left corner of the bounding square, not the centre. Radius 6 at (0,
  // 0) puts the centre at (6, 6) and the outline in columns and rows 0 to 12.
  const Kreis k(0, 0, 6);
  auto m = std::make_unique<Matrix>();
  k.Zeichnen(*m);
  EXPECT_TRUE(GleichesBild(*m, 0, 0,
                           {
                               "....#####....",
                               "...#.....#...",
                               "..#.......#..",
                               ".#.........#.",
                               "#...........#",
                               "#...........#",
                               "#...........#",
                               "#...........#",
                               "#...........#",
                               ".#.........#.",
                               "..#.......#..",
                               "...#.....#...",
                               "....#####....",
                           }));
  // Five cells each in the top and bottom row, and two in each of the eleven rows between: 10 + 22
  // = 32.
  EXPECT_EQ(SchwarzeZellen(*m).size(), 32u);
  EXPECT_TRUE(GleichesBild(*m, 13, 0, {"."}));  // nothing beyond the square

  // Counts the cells with dx * dx + dy * dy <= 36 around (6, 6). The loops run two cells past the
  // square on each side, so a stray hit outside the disc would raise the count as well.
  int treffer = 0;
  for (int64_t x = -2; x <= 14; ++x) {
    for (int64_t y = -2; y <= 14; ++y) treffer += k.IstEnthalten(x, y);
  }
  EXPECT_EQ(treffer, 113);
  for (auto [x, y] : Zellen{{0, 6}, {12, 6}, {6, 0}, {6, 12}, {6, 6}}) EXPECT_TRUE(k.IstEnthalten(x, y));
  // Drawn, but outside the disc.
  const Zellen nichtGetroffen = {{0, 4}, {0, 5}, {0, 7}, {0, 8}, {12, 4}, {12, 5}, {12, 7}, {12, 8},
                                 {4, 0}, {5, 0}, {7, 0}, {8, 0}, {4, 12}, {5, 12}, {7, 12}, {8, 12}};
  // The outline is wider than the disc here. (0, 5) is 6 and 1 away from the centre, and 36 + 1 =
  // 37 exceeds 36, so the cell is black but not hit.
  for (auto [x, y] : nichtGetroffen) {
    EXPECT_TRUE(m->Punkte[x][y]);
    EXPECT_FALSE(k.IstEnthalten(x, y)) << x << "," << y;
  }
  // The loop above shows that the 16 listed cells are drawn and missed; counting from the drawn
  // side shows that there are no others.
  int gezeichnetNichtGetroffen = 0;
  for (auto [x, y] : SchwarzeZellen(*m)) gezeichnetNichtGetroffen += !k.IstEnthalten(x, y);
  EXPECT_EQ(gezeichnetNichtGetroffen, 16);
}

TEST(Kreis, KleineRadien) {
  struct Fall {
    int64_t radius;
    size_t zellen;
  };
  for (const Fall f : {Fall{0, 1}, Fall{1, 4}, Fall{2, 12}, Fall{3, 16}}) {
    EXPECT_EQ(Gezeichnet(Kreis(100, 100, f.radius)).size(), f.zellen) << "radius " << f.radius;
  }
  EXPECT_EQ(Gezeichnet(Kreis(10, 20, 0)), (Zellen{{10, 20}}));
  // The centre is (11, 21). Radius 1 sets its four direct neighbours and leaves the centre itself
  // white.
  EXPECT_EQ(Gezeichnet(Kreis(10, 20, 1)), (Zellen{{10, 21}, {11, 20}, {11, 22}, {12, 21}}));
  const Kreis null(10, 20, 0);
  EXPECT_TRUE(null.IstEnthalten(10, 20));
  EXPECT_FALSE(null.IstEnthalten(11, 20));
}

TEST(Kreis, NegativerRadiusZeichnetNichtsUndTrifftDieScheibeUmDenVerschobenenMittelpunkt) {
  const Kreis k(100, 100, -3);
  EXPECT_TRUE(Gezeichnet(k).empty());
  // Centre (97, 97), radius 3.
  EXPECT_TRUE(k.IstEnthalten(97, 97));
  EXPECT_TRUE(k.IstEnthalten(94, 97));
  EXPECT_FALSE(k.IstEnthalten(93, 97));
  // The constructor's own position is missed: it is 3 and 3 away from the moved centre, and 9 + 9
  // = 18 exceeds 9.
  EXPECT_FALSE(k.IstEnthalten(100, 100));
}

TEST(Kreis, MittelpunktAufDerEcke) {
  // The centre lands on cell (0, 0), so only the quarter with x and y >= 0 is on the board. The
  // list follows that arc from (0, 6) to (6, 0), which is why it has to be sorted.
  EXPECT_EQ(Gezeichnet(Kreis(-6, -6, 6)),
            Sortiert({{0, 6}, {1, 6}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {6, 1}, {6, 0}}));
}

TEST(Kreis, SetzenBewegtDasQuadrat) {
  Kreis k(0, 0, 2);
  k.SetX(50);
  k.SetY(60);
  EXPECT_EQ(k.Radius, 2);
  EXPECT_TRUE(k.IstEnthalten(52, 62));
  EXPECT_FALSE(k.IstEnthalten(2, 2));
}

TEST(Linie, Zellen) {
  struct Fall {
    int64_t x, y, b, h;
    Zellen zellen;
  };
  // Width and height are offsets to the far end, and both ends are drawn: a width of 5 gives 6
  // cells. For {10, 10, 5, 2} the row offset at step i is i * 2 / 5, rounded: 0, 0, 1, 1, 2, 2.
  const std::vector<Fall> faelle = {
      {7, 9, 0, 0, {{7, 9}}},
      {10, 10, 5, 2, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {15, 12}}},
      // The same line walked backwards sets its cells from the other end.
      {15, 12, -5, -2, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {15, 12}}},
      {103, 53, 6, 6, {{103, 53}, {104, 54}, {105, 55}, {106, 56}, {107, 57}, {108, 58}, {109, 59}}},
      {5, 5, 0, 3, {{5, 5}, {5, 6}, {5, 7}, {5, 8}}},
      {5, 5, -2, 0, {{3, 5}, {4, 5}, {5, 5}}},
      // Off-board cells are skipped, the walk carries on.
      {-2, 1, 4, 0, {{0, 1}, {1, 1}, {2, 1}}},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Gezeichnet(Linie(f.x, f.y, f.b, f.h)), Sortiert(f.zellen))
        << "Linie " << f.x << " " << f.y << " " << f.b << " " << f.h;
  }
}

TEST(Linie, BildEinerSteilenLinie) {
  auto m = std::make_unique<Matrix>();
  // Seven cells from (2, 1) to (4, 7), with the column offset i * 2 / 6 rounded to 0, 0, 1, 1, 1,
  // 2, 2. The picture starts at (1, 0), so column 2 of the board is its second character.
  Linie(2, 1, 2, 6).Zeichnen(*m);
  // y is the fast axis: one cell per row, two diagonal steps.
  EXPECT_TRUE(GleichesBild(*m, 1, 0,
                           {
                               ".....",
                               ".#...",
                               ".#...",
                               "..#..",
                               "..#..",
                               "..#..",
                               "...#.",
                               "...#.",
                               ".....",
                           }));
}

TEST(Linie, BodenlinieUndIhrTrefferband) {
  const Linie boden(0, 92, 400, 0);
  const Zellen z = Gezeichnet(boden);
  ASSERT_EQ(z.size(), 400u);
  EXPECT_EQ(z.front(), (std::pair<int64_t, int64_t>{0, 92}));
  EXPECT_EQ(z.back(), (std::pair<int64_t, int64_t>{399, 92}));
  for (int64_t x = -3; x <= 403; ++x) {
    for (int64_t y = 89; y <= 95; ++y) {
      // The walk covers x = 0 to 400, and a hit may be one cell away in either direction. The band
      // therefore ends at 401, although the last cell on the board is 399: hits follow the walk,
      // not what was drawn.
      const bool soll = x >= -1 && x <= 401 && y >= 91 && y <= 93;
      ASSERT_EQ(boden.IstEnthalten(x, y), soll) << x << "," << y;
    }
  }
  EXPECT_EQ(boden.String(), "Linie: 0 92 400 0");
}

TEST(Linie, TrefferImKastenUmJedeZelleDesWegs) {
  // A point is hit when some walk cell is at most one column and one row away. (9, 9) and (16, 13)
  // are the outermost corners, next to the ends (10, 10) and (15, 12).
  const Linie l(10, 10, 5, 2);
  EXPECT_TRUE(l.IstEnthalten(9, 9));
  EXPECT_TRUE(l.IstEnthalten(16, 13));
  EXPECT_TRUE(l.IstEnthalten(11, 12));   // next to the walk cell (12, 11)
  EXPECT_FALSE(l.IstEnthalten(10, 12));  // (11, 11) is not a walk cell
  EXPECT_FALSE(l.IstEnthalten(17, 12));
  EXPECT_FALSE(l.IstEnthalten(8, 10));
}

TEST(Linie, SetzenBewegtBeideEnden) {
  Linie l(0, 0, 3, 1);
  l.SetX(100);
  l.SetY(200);
  // Only the start was set. The end follows because the line keeps its extent (3, 1).
  EXPECT_EQ(Gezeichnet(l), (Zellen{{100, 200}, {101, 200}, {102, 201}, {103, 201}}));
}

TEST(Rechteck, Umriss) {
  auto m = std::make_unique<Matrix>();
  // Width and height count steps between edges, so 4 by 3 covers 5 by 4 cells: columns 2 to 6 and
  // rows 1 to 4.
  Rechteck(2, 1, 4, 3).Zeichnen(*m);
  EXPECT_TRUE(GleichesBild(*m, 0, 0,
                           {
                               "........",
                               "..#####.",
                               "..#...#.",
                               "..#...#.",
                               "..#####.",
                               "........",
                           }));
}

TEST(Rechteck, GroessenUndTreffer) {
  struct Fall {
    int64_t x, y, b, h;
    size_t zellen;
    std::pair<int64_t, int64_t> innen;  // a cell inside the outline
    bool innenGetroffen;
  };
  // A negative extent drops the edges that run along it, and the shape can no longer be hit. With
  // {5, 5, -3, 4} two columns of 5 cells remain, 10 in all; with both extents negative nothing is
  // drawn. In the last case the sides add only 21 cells each, because the corners already belong
  // to the rows of 83.
  const std::vector<Fall> faelle = {
      {5, 5, 0, 0, 1, {5, 5}, true},    {5, 5, 0, 4, 5, {5, 7}, true},  // a vertical line
      {5, 5, 4, 0, 5, {7, 5}, true},                                    // a horizontal line
      {5, 5, -3, 4, 10, {4, 7}, false},  // only the vertical edges: columns 5 and 2
      {5, 5, 3, -4, 8, {6, 3}, false},   // only the horizontal edges: rows 5 and 1
      {5, 5, -3, -4, 0, {4, 3}, false}, {219, 11, 82, 22, 2 * 83 + 2 * 21, {250, 20}, true},
  };
  for (const auto& f : faelle) {
    const Rechteck r(f.x, f.y, f.b, f.h);
    EXPECT_EQ(Gezeichnet(r).size(), f.zellen) << r.String();
    EXPECT_EQ(r.IstEnthalten(f.innen.first, f.innen.second), f.innenGetroffen) << r.String();
  }
  auto m = std::make_unique<Matrix>();
  Rechteck(5, 5, -3, 2).Zeichnen(*m);
  EXPECT_TRUE(GleichesBild(*m, 1, 4, {"......", ".#..#.", ".#..#.", ".#..#.", "......"}));
  const Rechteck knopf(219, 11, 82, 22);
  // Both far edges are inclusive: 219 + 82 = 301 and 11 + 22 = 33 are hit, one cell further is
  // not.
  for (auto [x, y, soll] : std::vector<std::tuple<int64_t, int64_t, bool>>{{219, 11, true},
                                                                           {301, 33, true},
                                                                           {218, 20, false},
                                                                           {302, 20, false},
                                                                           {250, 10, false},
                                                                           {250, 34, false}}) {
    EXPECT_EQ(knopf.IstEnthalten(x, y), soll) << x << "," << y;
  }
}

TEST(Rechteck, DasFeldDasJedenKlickFaengt) {
  // The outline runs through columns -1 and 599 and rows -1 and 799, all off the board, so the
  // field is invisible while its inside covers every cell.
  const Rechteck feld(-1, -1, 600, 800);
  EXPECT_TRUE(Gezeichnet(feld).empty());
  for (int64_t x = 0; x < kBreite; x += 7) {
    for (int64_t y = 0; y < kHoehe; y += 7) ASSERT_TRUE(feld.IstEnthalten(x, y));
  }
  // Steps of 7 reach column 399 but stop at row 497, so the last corner is checked on its own.
  EXPECT_TRUE(feld.IstEnthalten(399, 499));
}

TEST(Formen, Textformen) {
  EXPECT_EQ(Kreis(120, 80, 6).String(), "Kreis: 120 80 6");
  EXPECT_EQ(Rechteck(-10, 112, 20, 10).String(), "Rechteck: -10 112 20 10");
  EXPECT_EQ(Linie(-1, -2, -3, 0).String(), "Linie: -1 -2 -3 0");
  // The text shows the values as given, neither clamped nor corrected, even for a negative radius.
  EXPECT_EQ(Kreis(kMin, kMax, -1).String(), "Kreis: -9223372036854775808 9223372036854775807 -1");
}

// Extreme coordinates: clamped to +-kReichweite, saturating sums. The
// sanitizer builds make any overflow fail; the clock bounds the work.
TEST(Formen, ExtremeWerteSindDefiniertUndBegrenzt) {
  // Both ends of the range and their neighbours, one step past the limit on either side, and
  // ordinary values around the board. Each pair yields seven shapes, 700 in all.
  const std::vector<int64_t> werte = {kMin, kMin + 1, -kReichweite - 1, -1,       0,
                                      1,    399,      kReichweite + 1,  kMax - 1, kMax};
  const auto start = std::chrono::steady_clock::now();
  auto m = std::make_unique<Matrix>();
  std::vector<std::unique_ptr<Geo>> formen;
  for (int64_t a : werte) {
    for (int64_t b : werte) {
      formen.push_back(std::make_unique<Kreis>(a, b, a));
      formen.push_back(std::make_unique<Kreis>(b, 0, a));
      formen.push_back(std::make_unique<Linie>(a, b, b, a));
      formen.push_back(std::make_unique<Linie>(0, 0, a, b));
      formen.push_back(std::make_unique<Rechteck>(a, b, b, a));
      formen.push_back(std::make_unique<Rechteck>(-1, -1, a, b));
      formen.push_back(std::make_unique<Punkt>(a, b));
    }
  }
  // No cells are checked here, so all shapes share one board. Each is drawn as built, after a
  // saturating move, and with x at the lower end, since moving can create coordinates that no
  // constructor call above did.
  for (auto& f : formen) {
    f->Zeichnen(*m);
    for (int64_t x : werte) {
      (void)f->IstEnthalten(x, x);
      (void)f->IstEnthalten(x, -x - 1);
    }
    f->Verschieben(kMax, kMin);
    f->Zeichnen(*m);
    f->SetX(kMin);
    f->Zeichnen(*m);
  }
  // Called directly, so that its own sums and bounds meet the extremes without Zeichnen in
  // between.
  Kreis::setSymetricPixelCirle(kMax, kMin, kMin, kMax, *m);
  const auto dauer = std::chrono::steady_clock::now() - start;
  EXPECT_LT(dauer, std::chrono::seconds(60));  // a loose bound: it must not walk 2^63 cells
}

TEST(Formen, GrenzwerteTreffenWieDokumentiert) {
  // Within the limit everything is exact; beyond it a shape ends at the limit.
  EXPECT_TRUE(Rechteck(kMin, kMin, kMax, kMax).IstEnthalten(-5, -5));  // it ends at -1
  EXPECT_FALSE(Rechteck(kMin, kMin, kMax, kMax).IstEnthalten(0, 0));
  // The exact far edge would be kMax - 1, yet kMax is hit: past the limit, coordinates are no
  // longer told apart.
  EXPECT_TRUE(Rechteck(-1, -1, kMax, kMax).IstEnthalten(kMax, kMax));
  EXPECT_FALSE(Rechteck(kMax, kMax, -1, 5).IstEnthalten(kMax, kMax));  // negative extent: never hit
  EXPECT_TRUE(Kreis(-kReichweite, -kReichweite, kReichweite).IstEnthalten(0, 0));
  // The centre is kMin + kMax = -1 in both directions, and the huge radius covers the origin.
  EXPECT_TRUE(Kreis(kMin, kMin, kMax).IstEnthalten(0, 0));
  EXPECT_FALSE(Kreis(kMax, kMax, 3).IstEnthalten(0, 0));
  // A line running across the whole board is drawn on it.
  const Linie quer(-4 * kReichweite, 10, kMax, 0);
  EXPECT_EQ(Gezeichnet(quer).size(), 400u);
  EXPECT_TRUE(quer.IstEnthalten(200, 11));
  EXPECT_FALSE(quer.IstEnthalten(200, 12));
  // A huge circle whose bounding square misses the board draws nothing.
  EXPECT_TRUE(Gezeichnet(Kreis(1000, 1000, kMax)).empty());
}

TEST(Formen, KreisUeberDerGrenzeMitMittelpunktInnerhalbIstExakt) {
  // Centre (c, c) within the limit, radius beyond it: the outline crosses the
  // board as an arc through about (200, 250). Every drawn cell lies on the
  // outline (within one cell of the radius), and every column shows it.
  const int64_t c = 3 * kReichweite / 4;
  // Holds only for the present kReichweite, because c is derived from it. If the limit changes,
  // this distance must be computed again, or the arc misses the board.
  const int64_t r = 1111865;  // the distance from (c, c) to (200, 250), rounded
  // Without this the test could pass while never using a radius beyond the limit.
  ASSERT_GT(r, kReichweite);
  // The position is centre minus radius, so the square starts at c - r.
  const Zellen zellen = Gezeichnet(Kreis(c - r, c - r, r));
  std::set<int64_t> spalten;
  for (auto [x, y] : zellen) {
    // Squared distances keep the check in exact integers. The terms stay far below the int64_t
    // range, since c and r are near the limit and not near kMax.
    const int64_t d2 = (x - c) * (x - c) + (y - c) * (y - c);
    EXPECT_LE((r - 1) * (r - 1), d2) << x << "," << y;
    EXPECT_LE(d2, (r + 1) * (r + 1)) << x << "," << y;
    spalten.insert(x);
  }
  // Seen from so far away the arc is nearly the straight line x + y = 450. It passes about row 450
  // in column 0 and row 51 in column 399, so it stays on the board across all 400 columns; a
  // smaller count means gaps.
  EXPECT_EQ(spalten.size(), 400u);
}

}  // namespace
