#include "game/Figuren.h"

#include <algorithm>
#include <string>
#include <vector>

#include <pixeltafel/Utf8.h>

#include "game/Zeile.h"

namespace fasshupf {

int64_t idcount = 0;

// Never destroyed (see the declaration), so no exit-time destructor can run
// while a figure's task still reaches it.
const std::shared_ptr<TMP>& tmp = *new const std::shared_ptr<TMP>(std::make_shared<TMP>());

// Blanks count: every non-blank character sets a cell.
const std::array<std::string_view, 13> kManText = {
    "// soll Laeufer nach rechts sein",
    "    xxxx",
    "    xxxx  xx",
    "     xx   x",
    " xxxxxxxxx",
    " x xxxxxx",
    " x xxxxxx",
    "xx xxxxxx",
    "   xxxxxx",
    "    x  x",
    "   xx  x",
    " xxx   x",
    " x     xxx",
};

namespace {

// Byte length of the UTF-8 character starting at s[i]; a byte that starts
// none counts alone (one replacement character).
size_t ZeichenLaenge(std::string_view s, size_t i) {
  return std::max<size_t>(1, pixeltafel::Utf8Laenge(s, i));
}

// Parses sprite text; with `bilder`, also the picture of each row line.
Sprite Parsen(std::span<const std::string_view> zeilen, std::vector<std::string>* bilder) {
  Sprite sprite{};
  size_t r = 0;
  for (std::string_view zeile : zeilen) {
    if (zeile.size() >= 2 && zeile.starts_with("//")) continue;
    std::string bild;
    for (size_t c = 0; c < zeile.size(); c += ZeichenLaenge(zeile, c)) {
      if (zeile[c] == ' ' || r >= kSpriteGroesse || c >= kSpriteGroesse) {
        bild += ' ';
      } else {
        sprite[r][c] = true;
        bild += 'X';
      }
    }
    if (bilder != nullptr) bilder->push_back(std::move(bild));
    ++r;
  }
  return sprite;
}

}  // namespace

Sprite spriteLesen(std::span<const std::string_view> zeilen) {
  std::vector<std::string> bilder;
  const Sprite sprite = Parsen(zeilen, &bilder);
  for (const std::string& bild : bilder) ZeileSchreiben(bild);
  return sprite;
}

Sprite spriteZellen(std::span<const std::string_view> zeilen) { return Parsen(zeilen, nullptr); }

Sprite lesenLokal() { return spriteLesen(kManText); }

Sprite laeuferZellen() { return spriteZellen(kManText); }

std::optional<Sprite> Figuren::Gib(const std::string& name) const {
  auto it = figuren.find(name);
  if (it == figuren.end()) return std::nullopt;
  return it->second;
}

Figuren NewFiguren() {
  Figuren f;
  f.figuren["man"] = lesenLokal();
  return f;
}

bool TMP::MitMausAngeklickt(const std::string& name, int64_t x, int64_t y) {
  Zeile("Angeklickt ", name, " ", x, " ", y);
  return false;
}

bool TMP::MitMausLosgelassen(const std::string& name, int64_t x, int64_t y) {
  Zeile("Losgelassen ", name, " ", x, " ", y);
  return false;
}

bool TMP::MitMausVerschoben(const std::string& name, int64_t x, int64_t y) {
  Zeile("Verschoben ", name, " ", x, " ", y);
  return false;
}

void TMP::TasteGedrueckt(const std::string& s) { Zeile("TMP Taste: ", s); }

}  // namespace fasshupf
