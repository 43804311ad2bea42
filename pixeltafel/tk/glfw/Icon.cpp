#include <pixeltafel/tk/glfw/Icon.h>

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
// 16 pixels per sprite cell: 192 of the 200 pixels, a 4-pixel transparent
// margin all round.
constexpr int kZelle = kIconGroesse / kZellen;
constexpr int kRand = (kIconGroesse - kZelle * kZellen) / 2;
constexpr uint8_t kGrau = 0x80;

bool Gesetzt(int spalte, int zeile) {
  const std::string_view z = kLaeufer[static_cast<size_t>(zeile)];
  return static_cast<size_t>(spalte) < z.size() && z[static_cast<size_t>(spalte)] == 'x';
}

}  // namespace

std::vector<uint8_t> IconPixel() {
  std::vector<uint8_t> pixel(static_cast<size_t>(kIconGroesse) * kIconGroesse * 4, 0);
  for (int y = 0; y < kZelle * kZellen; ++y) {
    for (int x = 0; x < kZelle * kZellen; ++x) {
      if (!Gesetzt(x / kZelle, y / kZelle)) continue;
      uint8_t* p =
          &pixel[(static_cast<size_t>(y + kRand) * kIconGroesse + static_cast<size_t>(x + kRand)) * 4];
      p[0] = p[1] = p[2] = kGrau;
      p[3] = 0xFF;
    }
  }
  return pixel;
}

}  // namespace pixeltafel::tk::glfw
