// The game of life: taps toggle cells, Space starts and stops, and each
// passing pause is one generation by Conway's rules on a grid that wraps.
#include <pixeltafel/tk/Tasten.h>

#include "beispiele/Beispielhilfe.h"

void leben(pixeltafel::Pixeltafel& pt);  // examples/leben.cpp

namespace {

using pixeltafel::tk::Taste;

constexpr int64_t kZelle = 20;  // a cell of the grid in board cells
constexpr int64_t kSpalten = 20;
constexpr int64_t kZeilen = 25;

int64_t Spalte(int64_t x) { return (x % kSpalten + kSpalten) % kSpalten; }
int64_t Zeile(int64_t y) { return (y % kZeilen + kZeilen) % kZeilen; }

// The grid's cells from (gx, gy) on, read off the board's cells: '#' where a
// circle is drawn (its leftmost cell, 3 cells into the square and 10 down).
// Columns and rows wrap round like the grid.
std::vector<std::string> Gitter(beispielhilfe::Brett& brett, int64_t gx, int64_t gy, int breite, int hoehe) {
  const auto m = brett.Mal().MatrixKopie();
  std::vector<std::string> bild;
  for (int r = 0; r < hoehe; ++r) {
    std::string zeile;
    for (int c = 0; c < breite; ++c) {
      const int64_t x = Spalte(gx + c) * kZelle + 3;
      const int64_t y = Zeile(gy + r) * kZelle + 10;
      zeile += m.Punkte[static_cast<size_t>(x)][static_cast<size_t>(y)] ? '#' : '.';
    }
    bild.push_back(zeile);
  }
  return bild;
}

// Taps every cell marked '#' in `muster`, placed at grid cell (gx, gy).
void Tippen(beispielhilfe::Brett& brett, int64_t gx, int64_t gy, const std::vector<std::string>& muster) {
  for (size_t r = 0; r < muster.size(); ++r) {
    for (size_t c = 0; c < muster[r].size(); ++c) {
      if (muster[r][c] != '#') continue;
      const int64_t x = Spalte(gx + static_cast<int64_t>(c)) * kZelle + 10;
      const int64_t y = Zeile(gy + static_cast<int64_t>(r)) * kZelle + 10;
      brett.kopflos->Tippen(static_cast<float>(x), static_cast<float>(y));
    }
  }
  brett.kopflos->Abwarten();
}

struct Fall {
  const char* name;
  int64_t gx, gy;  // where the pattern lies on the grid
  std::vector<std::string> vorher;
  int generationen;
  std::vector<std::string> nachher;
};

class Generationen : public ::testing::TestWithParam<Fall> {};

TEST_P(Generationen, FolgenDenRegeln) {
  const Fall& f = GetParam();
  beispielhilfe::Brett brett(leben);
  ASSERT_TRUE(brett.WartenAufPause());
  EXPECT_EQ(brett.kopflos->StatusText(), "Tippen, dann Space");
  const int breite = static_cast<int>(f.vorher[0].size());
  const int hoehe = static_cast<int>(f.vorher.size());

  Tippen(brett, f.gx, f.gy, f.vorher);
  EXPECT_EQ(Gitter(brett, f.gx, f.gy, breite, hoehe), f.vorher);
  brett.kopflos->Taste(Taste::Space);
  brett.kopflos->Abwarten();
  ASSERT_TRUE(brett.Takte(f.generationen));
  EXPECT_EQ(Gitter(brett, f.gx, f.gy, breite, hoehe), f.nachher);
  EXPECT_EQ(brett.kopflos->StatusText(), "Generation " + std::to_string(f.generationen));
}

INSTANTIATE_TEST_SUITE_P(
    Leben, Generationen,
    ::testing::Values(
        Fall{"Blinker",
             3,
             3,
             {".....", ".....", ".###.", ".....", "....."},
             1,
             {".....", "..#..", "..#..", "..#..", "....."}},
        Fall{"BlinkerZurueck",
             3,
             3,
             {".....", ".....", ".###.", ".....", "....."},
             2,
             {".....", ".....", ".###.", ".....", "....."}},
        Fall{"BlockBleibt", 8, 8, {"....", ".##.", ".##.", "...."}, 3, {"....", ".##.", ".##.", "...."}},
        Fall{"EinsamerStirbt", 10, 10, {"...", ".#.", "..."}, 1, {"...", "...", "..."}},
        // After four generations a glider has moved one cell right and down.
        Fall{"Gleiter",
             2,
             2,
             {"......", "..#...", "...#..", ".###..", "......", "......"},
             4,
             {"......", "......", "...#..", "....#.", "..###.", "......"}},
        // The grid wraps round: a blinker across the right edge, and one
        // across the bottom edge, turn as anywhere else.
        Fall{"UeberDenRechtenRand",
             -2,
             5,
             {".....", ".....", ".###.", ".....", "....."},
             1,
             {".....", "..#..", "..#..", "..#..", "....."}},
        Fall{"UeberDenUnterenRand",
             6,
             -2,
             {".....", "..#..", "..#..", "..#..", "....."},
             1,
             {".....", ".....", ".###.", ".....", "....."}}),
    [](const ::testing::TestParamInfo<Fall>& fall) { return std::string(fall.param.name); });

TEST(Leben, EinTippenSchaltetDieZelleUm) {
  beispielhilfe::Brett brett(leben);
  ASSERT_TRUE(brett.WartenAufPause());
  const size_t felder = brett.Mal().Klickbar().size();
  EXPECT_EQ(felder, static_cast<size_t>(kSpalten * kZeilen));

  // On the square, then on the circle that now fills it, then once more: on
  // the grid line at x 120, which belongs to the cell to its right.
  brett.kopflos->Tippen(125, 45);
  brett.kopflos->Abwarten();
  EXPECT_EQ(Gitter(brett, 5, 2, 3, 1), std::vector<std::string>{".#."});
  EXPECT_EQ(brett.Mal().Klickbar().size(), felder + 1);
  brett.kopflos->Tippen(130, 50);
  brett.kopflos->Abwarten();
  EXPECT_EQ(Gitter(brett, 5, 2, 3, 1), std::vector<std::string>{"..."});
  EXPECT_EQ(brett.Mal().Klickbar().size(), felder);
  brett.kopflos->Tippen(120, 50);
  brett.kopflos->Abwarten();
  EXPECT_EQ(Gitter(brett, 5, 2, 3, 1), std::vector<std::string>{".#."});
  // Nothing moves while the game stands.
  ASSERT_TRUE(brett.Takte(3));
  EXPECT_EQ(Gitter(brett, 5, 2, 3, 1), std::vector<std::string>{".#."});

  // A living cell: a circle of radius 7 in its square (120..140, 40..60),
  // and the grid's lines.
  EXPECT_TRUE(brett.Zeigt(119, 39,
                          {
                              ".#...................#.",
                              "#######################",  // 40: the grid line
                              ".#...................#.",
                              ".#...................#.",
                              ".#.......#####.......#.",  // 43: the circle's top
                              ".#.....##.....##.....#.",
                          }));
}

TEST(Leben, DieLeertasteHaeltAn) {
  beispielhilfe::Brett brett(leben);
  ASSERT_TRUE(brett.WartenAufPause());
  Tippen(brett, 3, 3, {"###"});
  brett.kopflos->Taste(Taste::Space);
  brett.kopflos->Abwarten();
  ASSERT_TRUE(brett.Takte(1));
  const auto senkrecht = std::vector<std::string>{".#.", ".#.", ".#."};
  EXPECT_EQ(Gitter(brett, 3, 2, 3, 3), senkrecht);

  brett.kopflos->Taste(Taste::Space);
  brett.kopflos->Abwarten();
  ASSERT_TRUE(brett.Takte(3));
  EXPECT_EQ(Gitter(brett, 3, 2, 3, 3), senkrecht);
  EXPECT_EQ(brett.kopflos->StatusText(), "Generation 1");

  brett.kopflos->Taste(Taste::Space);
  brett.kopflos->Abwarten();
  ASSERT_TRUE(brett.Takte(1));
  EXPECT_EQ(Gitter(brett, 3, 2, 3, 3), (std::vector<std::string>{"...", "###", "..."}));
  EXPECT_EQ(brett.kopflos->StatusText(), "Generation 2");
}

}  // namespace
