/*
 * Scales the sprite's cells by a whole factor into an RGBA buffer that starts out fully
 * transparent.
 */
#include "game/Symbol.h"

#include <algorithm>
#include <cstddef>

#include "game/Figuren.h"

namespace fasshupf {

namespace {
constexpr uint8_t kGrau = 0x80;
}

pixeltafel::tk::Symbol LaeuferSymbol(int groesse) {
  groesse = std::max(groesse, 0);
  const Sprite laeufer = laeuferZellen();
  const int zelle = groesse / kSpriteGroesse;
  // At the default 200, cells are 16 pixels wide and cover 192, leaving a margin of 4.
  const int rand = (groesse - zelle * kSpriteGroesse) / 2;
  const auto n = static_cast<size_t>(groesse);
  pixeltafel::tk::Symbol symbol{groesse, groesse, std::vector<uint8_t>(n * n * 4, 0)};
  // Below 12, zelle is 0, so neither loop runs and the divisions by zelle are not reached.
  for (int y = 0; y < zelle * kSpriteGroesse; ++y) {
    for (int x = 0; x < zelle * kSpriteGroesse; ++x) {
      if (!laeufer[static_cast<size_t>(y / zelle)][static_cast<size_t>(x / zelle)]) continue;
      uint8_t* p = &symbol.rgba[(static_cast<size_t>(y + rand) * n + static_cast<size_t>(x + rand)) * 4];
      p[0] = p[1] = p[2] = kGrau;
      p[3] = 0xFF;
    }
  }
  return symbol;
}

}  // namespace fasshupf
