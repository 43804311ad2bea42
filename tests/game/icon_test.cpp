// The game's icon: the runner as grey pixel art on a transparent ground, and
// the Windows executable's icon file, which must hold exactly that picture at
// every size (it is made from it by resources/icon_erzeugen.sh).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/Figuren.h"
#include "game/Symbol.h"
#include "game/Zeile.h"

namespace {

uint32_t Lies(const std::vector<uint8_t>& d, size_t i, int bytes) {
  uint32_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | d.at(i + static_cast<size_t>(k));
  return v;
}

TEST(Icon, IstDerLaeuferAlsGrauePixelkunst) {
  const pixeltafel::tk::Symbol s = fasshupf::LaeuferSymbol(200);
  ASSERT_EQ(s.breite, 200);
  ASSERT_EQ(s.hoehe, 200);
  ASSERT_EQ(s.rgba.size(), 200u * 200u * 4u);
  auto px = [&](int x, int y) {
    return &s.rgba[(static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4];
  };
  // Every pixel is either fully transparent or opaque grey.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const uint8_t* p = px(x, y);
      if (p[3] == 0) continue;
      ASSERT_EQ(p[3], 255) << x << "," << y;
      ASSERT_TRUE(p[0] == p[1] && p[1] == p[2] && p[0] > 0 && p[0] < 255) << x << "," << y;
    }
  }
  // 16 x 16 pixels per cell after a 4-pixel margin: the centres give the
  // runner back, and the margin is transparent.
  const std::vector<std::string> laeufer = {
      "....####....", "....####..##", ".....##...#.", ".#########..", ".#.######...", ".#.######...",
      "##.######...", "...######...", "....#..#....", "...##..#....", ".###...#....", ".#.....###..",
  };
  std::vector<std::string> gesehen;
  for (int zy = 0; zy < 12; ++zy) {
    std::string zeile;
    for (int zx = 0; zx < 12; ++zx) zeile += px(4 + zx * 16 + 8, 4 + zy * 16 + 8)[3] ? '#' : '.';
    gesehen.push_back(zeile);
  }
  EXPECT_EQ(gesehen, laeufer);
  for (int i = 0; i < 200; ++i) {
    for (int r : {0, 3, 196, 199}) {
      EXPECT_EQ(px(i, r)[3], 0) << "margin row " << r;
      EXPECT_EQ(px(r, i)[3], 0) << "margin column " << r;
    }
  }
  // Cells are whole squares.
  EXPECT_NE(px(4 + 4 * 16, 4)[3], 0);
  EXPECT_NE(px(4 + 4 * 16 + 15, 4 + 15)[3], 0);
  EXPECT_EQ(px(4 + 4 * 16 - 1, 4)[3], 0);
}

// The program makes its icon before its first line; the icon must not add
// the sprite's picture to the program's output.
TEST(Icon, SchreibtKeineZeile) {
  std::ostringstream aus;
  fasshupf::SetzeAusgabe(&aus);
  (void)fasshupf::LaeuferSymbol(48);
  fasshupf::SetzeAusgabe(nullptr);
  EXPECT_EQ(aus.str(), "");
}

TEST(Icon, JedesBildDerIcondateiIstDerLaeufer) {
  std::ifstream datei(PIXELTAFEL_QUELLEN "/resources/fasshupf.ico", std::ios::binary);
  ASSERT_TRUE(datei.good());
  const std::vector<uint8_t> d{std::istreambuf_iterator<char>(datei), {}};
  ASSERT_EQ(Lies(d, 0, 2), 0u);
  ASSERT_EQ(Lies(d, 2, 2), 1u);  // an icon, not a cursor
  ASSERT_EQ(Lies(d, 4, 2), 5u);

  const fasshupf::Sprite laeufer = fasshupf::lesenLokal();
  const int groessen[] = {256, 200, 48, 32, 16};
  for (int e = 0; e < 5; ++e) {
    const int n = groessen[e];
    SCOPED_TRACE(n);
    const size_t eintrag = 6 + 16 * static_cast<size_t>(e);
    ASSERT_EQ(d.at(eintrag) == 0 ? 256 : d.at(eintrag), n);
    ASSERT_EQ(Lies(d, eintrag + 6, 2), 32u);  // bits per pixel
    const size_t bild = Lies(d, eintrag + 12, 4);
    ASSERT_EQ(Lies(d, bild, 4), 40u);  // BITMAPINFOHEADER
    ASSERT_EQ(Lies(d, bild + 4, 4), static_cast<uint32_t>(n));
    ASSERT_EQ(Lies(d, bild + 8, 4), static_cast<uint32_t>(2 * n));  // colour and mask

    const int zelle = n / fasshupf::kSpriteGroesse;
    const int rand = (n - zelle * fasshupf::kSpriteGroesse) / 2;
    const size_t maske = bild + 40 + static_cast<size_t>(n) * n * 4;
    const size_t maskeZeile = static_cast<size_t>((n + 31) / 32) * 4;
    int falsch = 0;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const int zx = (x - rand) / zelle, zy = (y - rand) / zelle;
        const bool innen =
            x >= rand && y >= rand && zx < fasshupf::kSpriteGroesse && zy < fasshupf::kSpriteGroesse;
        const bool gesetzt = innen && laeufer[static_cast<size_t>(zy)][static_cast<size_t>(zx)];
        // Rows are stored bottom first.
        const size_t p = bild + 40 + (static_cast<size_t>(n - 1 - y) * n + static_cast<size_t>(x)) * 4;
        const bool deckend = d.at(p + 3) == 255;
        const bool grau =
            d.at(p) == d.at(p + 1) && d.at(p + 1) == d.at(p + 2) && d.at(p) > 0 && d.at(p) < 255;
        const bool durchsichtig =
            (d.at(maske + static_cast<size_t>(n - 1 - y) * maskeZeile + x / 8) >> (7 - x % 8)) & 1;
        const bool richtig =
            gesetzt ? (deckend && grau && !durchsichtig) : (d.at(p + 3) == 0 && durchsichtig);
        if (!richtig && ++falsch <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(falsch, 0);
  }
}

}  // namespace
