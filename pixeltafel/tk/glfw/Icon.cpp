#include <pixeltafel/tk/glfw/Icon.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace pixeltafel::tk::glfw {

namespace {

// The game's runner, 12 x 12: 'x' is a set cell, the column is the offset in
// the row (short rows end early).
constexpr std::array<std::string_view, 12> kLaeufer = {
    "    xxxx",      //
    "    xxxx  xx",  //
    "     xx   x",   //
    " xxxxxxxxx",    //
    " x xxxxxx",     //
    " x xxxxxx",     //
    "xx xxxxxx",     //
    "   xxxxxx",     //
    "    x  x",      //
    "   xx  x",      //
    " xxx   x",      //
    " x     xxx",    //
};
constexpr int kZellen = 12;
constexpr uint8_t kGrau = 0x80;

bool Gesetzt(int spalte, int zeile) {
  const std::string_view z = kLaeufer[static_cast<size_t>(zeile)];
  return static_cast<size_t>(spalte) < z.size() && z[static_cast<size_t>(spalte)] == 'x';
}

}  // namespace

std::vector<uint8_t> IconPixel(int groesse) {
  groesse = std::max(groesse, 0);
  // Whole pixels per sprite cell (16 at 200: 192 of the 200 pixels), the rest
  // a transparent margin all round, so the pixel art stays crisp.
  const int zelle = groesse / kZellen;
  const int rand = (groesse - zelle * kZellen) / 2;
  std::vector<uint8_t> pixel(static_cast<size_t>(groesse) * static_cast<size_t>(groesse) * 4, 0);
  for (int y = 0; y < zelle * kZellen; ++y) {
    for (int x = 0; x < zelle * kZellen; ++x) {
      if (!Gesetzt(x / zelle, y / zelle)) continue;
      uint8_t* p = &pixel[(static_cast<size_t>(y + rand) * static_cast<size_t>(groesse) +
                           static_cast<size_t>(x + rand)) *
                          4];
      p[0] = p[1] = p[2] = kGrau;
      p[3] = 0xFF;
    }
  }
  return pixel;
}

}  // namespace pixeltafel::tk::glfw
