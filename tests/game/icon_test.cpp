// The Windows executable's icon file holds the game's own runner at every
// size: each image is the sprite, a whole number of grey pixels per sprite
// cell, centred on a transparent ground.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/Figuren.h"

namespace {

uint32_t Lies(const std::vector<uint8_t>& d, size_t i, int bytes) {
  uint32_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | d.at(i + static_cast<size_t>(k));
  return v;
}

TEST(Icon, JedesBildIstDerLaeuferDesSpiels) {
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
