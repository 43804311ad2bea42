/*
 * Builds the runner from registered points and moves them together. NewMan fills two parallel
 * lists, names and sprite offsets, which zeichnenGesperrt walks by index to place each point.
 * Moves and redraws share one mutex; the getters read the atomics without it.
 */
#include "game/Man.h"

#include <string>

#include <pixeltafel/Pixeltafel.h>

#include "game/Figuren.h"

namespace fasshupf {

Man::Man(pixeltafel::Pixeltafel& pt, int64_t posx, int64_t posy, int64_t id)
    : pt_(pt), posx_(posx), posy_(posy), id_(id) {}

std::shared_ptr<Man> NewMan(int64_t posx, int64_t posy, pixeltafel::Pixeltafel& pt) {
  auto m = std::make_shared<Man>(pt, posx, posy, idcount);
  ++idcount;
  const Sprite sprite = *NewFiguren().Gib("man");
  for (int r = 0; r < kSpriteGroesse; ++r) {
    for (int c = 0; c < kSpriteGroesse; ++c) {
      if (!sprite[r][c]) continue;
      std::string name = std::to_string(m->id_) + "X" + std::to_string(r) + "X" + std::to_string(c);
      m->objekte_.push_back(name);
      m->stellen_.push_back({r, c});
      pt.NeuerPunktInteraktiv(tmp, name, posx + c, posy + r);
    }
  }
  return m;
}

// The caller must hold sperre_; position writes happen under it too, so relaxed loads suffice.
void Man::zeichnenGesperrt() {
  const int64_t x = posx_.load(std::memory_order_relaxed);
  const int64_t y = posy_.load(std::memory_order_relaxed);
  for (size_t i = 0; i < objekte_.size(); ++i) {
    pt_.VerschiebeObjektNach(tmp.get(), objekte_[i], x + stellen_[i].spalte, y + stellen_[i].zeile);
  }
}

void Man::Zeichnen() {
  std::lock_guard lock(sperre_);
  zeichnenGesperrt();
}

void Man::Verschieben(int64_t dx, int64_t dy) {
  std::lock_guard lock(sperre_);
  // Separate load and store lose no update, because the lock admits one mover at a time.
  posx_.store(posx_.load(std::memory_order_relaxed) + dx, std::memory_order_release);
  posy_.store(posy_.load(std::memory_order_relaxed) + dy, std::memory_order_release);
  zeichnenGesperrt();
}

std::string Man::String() const {
  // Keeps x and y from the same move; GetX and GetY take no lock, so calling them here cannot
  // deadlock.
  std::lock_guard lock(sperre_);
  return "Man " + std::to_string(GetX()) + " " + std::to_string(GetY());
}

}  // namespace fasshupf
