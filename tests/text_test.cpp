// The bitmap font and the text shape: glyphs, placement, clipping, the hit
// box that deliberately differs from the drawn area, and the text form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Text.h>

#include "hilfen/Raster.h"

namespace {

using namespace pixeltafel;
using hilfen::GleichesBild;
using hilfen::SchwarzeZellen;
using Zellen = std::vector<std::pair<int64_t, int64_t>>;

std::unique_ptr<Matrix> Gezeichnet(const Text& t) {
  auto m = std::make_unique<Matrix>();
  t.Zeichnen(*m);
  return m;
}

// The glyph of `zeichen` as 8 rows of 6 cells, top row first: bit k of a
// column value is the cell in row k.
std::vector<std::string> GlyphenZeilen(unsigned char zeichen) {
  const Glyphe& g = font[static_cast<size_t>(zeichen - 32)];
  std::vector<std::string> zeilen(8, std::string(g.size(), '.'));
  for (size_t spalte = 0; spalte < g.size(); ++spalte) {
    for (int zeile = 0; zeile < 8; ++zeile) {
      if (g[spalte] & (1 << zeile)) zeilen[static_cast<size_t>(zeile)][spalte] = '#';
    }
  }
  return zeilen;
}

TEST(Font, GlyphenStichproben) {
  ASSERT_EQ(font.size(), 96u);
  struct Fall {
    unsigned char zeichen;
    Glyphe spalten;
    std::vector<std::string> bild;
  };
  // Blank: the space and DEL (127), the last glyph of the table.
  const std::vector<std::string> leer(8, "......");
  const std::vector<Fall> faelle = {
      {' ', {0, 0, 0, 0, 0, 0}, leer},
      {'!',
       {47, 0, 0, 0, 0, 0},
       {
           "#.....",
           "#.....",
           "#.....",
           "#.....",
           "......",
           "#.....",
           "......",
           "......",
       }},
      {',',
       {128, 96, 0, 0, 0, 0},
       {
           "......",
           "......",
           "......",
           "......",
           "......",
           ".#....",
           ".#....",
           "#.....",
       }},
      {'0',
       {30, 49, 41, 37, 35, 30},
       {
           ".####.",
           "#...##",
           "#..#.#",
           "#.#..#",
           "##...#",
           ".####.",
           "......",
           "......",
       }},
      {'A',
       {62, 9, 9, 9, 9, 62},
       {
           ".####.",
           "#....#",
           "#....#",
           "######",
           "#....#",
           "#....#",
           "......",
           "......",
       }},
      {'g',
       {24, 40, 164, 164, 124, 0},
       {
           "......",
           "......",
           "..###.",
           "##..#.",
           "#...#.",
           ".####.",
           "....#.",
           "..##..",
       }},
      {'p',
       {252, 36, 36, 36, 24, 0},
       {
           "......",
           "......",
           "####..",
           "#...#.",
           "#...#.",
           "####..",
           "#.....",
           "#.....",
       }},
      {'~',
       {2, 1, 2, 1, 0, 0},
       {
           ".#.#..",
           "#.#...",
           "......",
           "......",
           "......",
           "......",
           "......",
           "......",
       }},
      {127, {0, 0, 0, 0, 0, 0}, leer},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(f.zeichen));
    EXPECT_EQ(font[f.zeichen - 32u], f.spalten);
    EXPECT_EQ(GlyphenZeilen(f.zeichen), f.bild);
    // Drawn at (0, 8), the glyph fills rows 0 to 7 from column 0.
    auto m = Gezeichnet(Text(0, 8, std::string(1, static_cast<char>(f.zeichen))));
    EXPECT_TRUE(GleichesBild(*m, 0, 0, f.bild));
    for (auto [x, y] : SchwarzeZellen(*m)) EXPECT_TRUE(x < 6 && y < 8) << "cell " << x << "," << y;
  }
}

TEST(Font, NurDieseGlyphenReichenInZeile6Und7) {
  std::string zeile6;
  std::string zeile7;
  for (unsigned char c = 32; c < 128; ++c) {
    const auto bild = GlyphenZeilen(c);
    if (bild[6] != "......") zeile6 += static_cast<char>(c);
    if (bild[7] != "......") zeile7 += static_cast<char>(c);
  }
  EXPECT_EQ(zeile6, "$,;_gjpqy");
  EXPECT_EQ(zeile7, ",;gpqy");
}

TEST(Text, BuchstabeA) {
  auto m = Gezeichnet(Text(10, 20, "A"));
  EXPECT_TRUE(GleichesBild(*m, 9, 11,
                           {
                               "........",
                               "..####..",
                               ".#....#.",
                               ".#....#.",
                               ".######.",
                               ".#....#.",
                               ".#....#.",
                               "........",
                               "........",
                               "........",
                           }));
}

TEST(Text, NeuesSpiel) {
  const Text t(224, 27, "Neues Spiel");
  auto m = Gezeichnet(t);
  EXPECT_TRUE(GleichesBild(*m, 223, 18,
                           {
                               "............................................................................",
                               ".#....#.....................................####..........#............#....",
                               ".##...#...##...#...#....##.....##..........#......................##...#....",
                               ".#.#..#.##..#..#...#..##..#..##.............####..####...##.....##..#..#....",
                               ".#..#.#.####...#...#..####....###...............#.#...#...#.....####...#....",
                               ".#...##.#......#...#..#..........#.........#....#.#...#...#.....#......#....",
                               ".#....#..####...###....####..####...........####..####...###.....####...##..",
                               "..................................................#.........................",
                               "..................................................#.........................",
                               "............................................................................",
                           }));
  int64_t links = 1000, rechts = -1, oben = 1000, unten = -1;
  for (auto [x, y] : SchwarzeZellen(*m)) {
    links = std::min(links, x), rechts = std::max(rechts, x);
    oben = std::min(oben, y), unten = std::max(unten, y);
  }
  EXPECT_EQ(links, 224);
  EXPECT_EQ(rechts, 296);
  EXPECT_EQ(oben, 19);
  EXPECT_EQ(unten, 26);
  EXPECT_EQ(t.String(), "Text: 224 27 Neues Spiel");
  // The hit box: x 224..301, y 27..35 - no row of it is drawn.
  for (int64_t x = 222; x <= 303; ++x) {
    for (int64_t y = 17; y <= 37; ++y) {
      ASSERT_EQ(t.IstEnthalten(x, y), x >= 224 && x <= 301 && y >= 27 && y <= 35) << x << "," << y;
    }
  }
}

TEST(Text, ZeilenAmRandDesBretts) {
  // Glyph row k of a text at Y lands in board row Y - 8 + k.
  struct Fall {
    int64_t y;
    std::vector<int64_t> zeilen;  // board rows that get cells from "#"
  };
  // '#' uses glyph rows 0 to 5 (column values 18, 63).
  const std::vector<Fall> faelle = {
      {8, {0, 1, 2, 3, 4, 5}}, {3, {0}}, {507, {499}}, {0, {}}, {-5, {}}, {508, {}}, {600, {}},
  };
  for (const auto& f : faelle) {
    auto m = Gezeichnet(Text(50, f.y, "#"));
    std::vector<int64_t> zeilen;
    for (auto [x, y] : SchwarzeZellen(*m)) {
      if (std::find(zeilen.begin(), zeilen.end(), y) == zeilen.end()) zeilen.push_back(y);
    }
    std::sort(zeilen.begin(), zeilen.end());
    EXPECT_EQ(zeilen, f.zeilen) << "Y = " << f.y;
  }
  // At Y = 3 only glyph rows 5..7 remain: "g" keeps its descender rows.
  auto m = Gezeichnet(Text(50, 3, "g"));
  EXPECT_TRUE(GleichesBild(*m, 50, 0, {".####.", "....#.", "..##..", "......"}));
}

TEST(Text, AbAmRechtenRand) {
  auto m = Gezeichnet(Text(396, 8, "AB"));
  EXPECT_EQ(SchwarzeZellen(*m), (Zellen{{396, 1},
                                        {396, 2},
                                        {396, 3},
                                        {396, 4},
                                        {396, 5},
                                        {397, 0},
                                        {397, 3},
                                        {398, 0},
                                        {398, 3},
                                        {399, 0},
                                        {399, 3}}));
}

TEST(Text, LinkerRandUndWeiteBytes) {
  // A text that starts left of the board shows the glyphs that reach it.
  auto links = Gezeichnet(Text(-9, 8, "AB"));
  // A lies wholly off the board; B (63, 37, 37, 37, 37, 26) starts at -2.
  EXPECT_TRUE(GleichesBild(*links, 0, 0,
                           {
                               "###..",
                               "...#.",
                               "###..",
                               "...#.",
                               "...#.",
                               "###..",
                               ".....",
                               ".....",
                           }));
}

TEST(Text, BytesOhneGlypheUndTrefferbreite) {
  struct Fall {
    std::string s;
    int64_t breite;        // hit width
    int64_t letzteSpalte;  // rightmost column X + 7n + 5 a glyph box could reach, from X = 0
  };
  const std::vector<Fall> faelle = {
      {"", 0, -1},
      {"A", 7, 5},
      {"\xc3\xbc", 4, 12},  // UTF-8 u-umlaut: two blank glyphs, 14 columns, hit width 4
      {"\x7f", 7, 5},       // DEL has a (blank) glyph
      {"\n\tA", 11, 19},    // control bytes draw blank and count 2 each
      {"A\xc3\xbc"
       "A",
       18, 26},
  };
  for (const auto& f : faelle) {
    const Text t(0, 20, f.s);
    EXPECT_EQ(t.Textlaenge(), f.breite) << t.String();
    EXPECT_TRUE(t.IstEnthalten(f.breite, 20));
    EXPECT_FALSE(t.IstEnthalten(f.breite + 1, 20));
  }
  // The glyph after two blank bytes starts 14 columns further on.
  auto m = Gezeichnet(Text(0, 8,
                           "\xc3\xbc"
                           "A"));
  EXPECT_EQ(SchwarzeZellen(*m).front(), (std::pair<int64_t, int64_t>{14, 1}));
  auto leer = Gezeichnet(Text(0, 8, "\x01\x1f\x80\xff\x7f \n"));
  EXPECT_TRUE(SchwarzeZellen(*leer).empty());
}

TEST(Text, LeererTextUndTrefferboxOhneGezeichnetes) {
  const Text leer(30, 40, "");
  EXPECT_TRUE(SchwarzeZellen(*Gezeichnet(leer)).empty());
  for (int64_t y = 38; y <= 50; ++y) {
    EXPECT_EQ(leer.IstEnthalten(30, y), y >= 40 && y <= 48) << y;
    EXPECT_FALSE(leer.IstEnthalten(31, y));
    EXPECT_FALSE(leer.IstEnthalten(29, y));
  }
  const Text a(30, 40, "A");
  EXPECT_TRUE(Gezeichnet(a)->Punkte[30][33]);
  EXPECT_FALSE(a.IstEnthalten(30, 33));  // a drawn cell is no hit
  EXPECT_TRUE(a.IstEnthalten(35, 45));   // nothing is drawn here, yet it is a hit
}

TEST(Text, AnkerUndExtremeWerte) {
  Text t(0, 8, "Hallo");
  t.Verschieben(100, 100);
  EXPECT_EQ(t.String(), "Text: 100 108 Hallo");
  const int64_t kMin = std::numeric_limits<int64_t>::min();
  const int64_t kMax = std::numeric_limits<int64_t>::max();
  auto m = std::make_unique<Matrix>();
  for (int64_t x : {kMin, kMin + 7, int64_t{-1} << 40, int64_t{0}, kMax - 3, kMax}) {
    for (int64_t y : {kMin, int64_t{8}, kMax}) {
      Text s(x, y, std::string(1000, 'W'));
      s.Zeichnen(*m);
      (void)s.IstEnthalten(kMax, kMin);
      (void)s.IstEnthalten(x, y);
      EXPECT_FALSE(s.String().empty());
    }
  }
  EXPECT_TRUE(Text(kMax, kMax, "x").IstEnthalten(kMax, kMax));
  EXPECT_TRUE(Text(-7 * 10, 20, std::string(20, 'W')).IstEnthalten(0, 20));
}

TEST(Text, LangerTextVonWeitLinksStehtAmRichtigenOrt) {
  // Anchored beyond the coordinate limit, the text's bytes 200000 and 200001
  // fall on columns 0..5 and 7..12: drawn exactly like "AB" at the left edge.
  const int64_t x = -7 * 200000;
  ASSERT_LT(x, -kReichweite);
  const Text lang(x, 8, std::string(200000, 'W') + "AB");
  const auto bild = Gezeichnet(lang);
  EXPECT_TRUE(GleichesBild(*bild, 0, 0,
                           {
                               ".####..#####....",
                               "#....#.#....#...",
                               "#....#.#####....",
                               "######.#....#...",
                               "#....#.#....#...",
                               "#....#.#####....",
                               "................",
                               "................",
                               "................",
                           }));
  EXPECT_EQ(SchwarzeZellen(*bild), SchwarzeZellen(*Gezeichnet(Text(0, 8, "AB"))));  // nothing elsewhere
  EXPECT_TRUE(lang.IstEnthalten(14, 8));  // the hit box ends at X + 7 * 200002
  EXPECT_FALSE(lang.IstEnthalten(15, 8));
}

}  // namespace

namespace {

// The drawn width: every byte takes 7 columns, the last without its gap. For
// texts whose last glyph has a black last column, the rightmost cell drawn
// is the width's last column.
TEST(Text, Textbreite) {
  struct Fall {
    std::string text;
    int64_t breite;
    bool letzteSpalteSchwarz;  // the last glyph reaches its sixth column
  };
  const std::vector<Fall> faelle = {
      {"", 0, false},           {"H", 6, true},
      {"a", 6, false},                                       // column 5 of a is blank; the box counts anyway
      {"HH", 13, true},         {"Neues Spiel", 76, false},  // glyph boxes 224 .. 299 at x 224
      {"Punkte: 10", 69, true}, {"\xc3\xbc", 13, false},     // two bytes without a glyph: two blanks
      {"\n", 6, false},         {std::string(1, '\x7f'), 6, false},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Textbreite(f.text), f.breite) << '"' << f.text << '"';
    const auto t = NewText(10, 20, f.text);
    EXPECT_EQ(t->Breite(), f.breite) << '"' << f.text << '"';
    int64_t rechts = 9;  // the rightmost black column; none: left of the text
    for (const auto& [x, y] : SchwarzeZellen(*Gezeichnet(*t))) rechts = std::max(rechts, x);
    if (f.letzteSpalteSchwarz) {
      EXPECT_EQ(rechts, 10 + f.breite - 1) << '"' << f.text << '"';
    } else {
      EXPECT_LT(rechts, 10 + f.breite) << '"' << f.text << '"';
    }
  }
}

// Centred on column 10 by its width: as many blank columns left of "HH" as
// right of it.
TEST(Text, ZentriertMitDerBreite) {
  const std::string s = "HH";
  auto m = std::make_unique<Matrix>();
  NewText(10 - Textbreite(s) / 2, 8, s)->Zeichnen(*m);
  EXPECT_TRUE(GleichesBild(*m, 0, 1,
                           {
                               "....#....#.#....#....",
                               "....######.######....",  // columns 4 .. 16, centre 10
                               "....#....#.#....#....",
                           }));
}

}  // namespace
