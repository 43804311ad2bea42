#include "game/Man.h"

#include <cassert>
#include <charconv>
#include <string_view>

#include <pixeltafel/Pixeltafel.h>

#include "game/Figuren.h"

namespace fasshupf {

namespace {

// Splits a point name id "X" row "X" column into its row and column.
bool NameZerlegen(std::string_view name, int64_t& zeile, int64_t& spalte) {
  const size_t a = name.find('X');
  if (a == std::string_view::npos) return false;
  const size_t b = name.find('X', a + 1);
  if (b == std::string_view::npos) return false;
  const char* ende = name.data() + name.size();
  auto rz = std::from_chars(name.data() + a + 1, name.data() + b, zeile);
  auto rs = std::from_chars(name.data() + b + 1, ende, spalte);
  return rz.ec == std::errc{} && rs.ec == std::errc{};
}

}  // namespace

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
      Man::Stelle stelle{};
      [[maybe_unused]] const bool ok = NameZerlegen(name, stelle.zeile, stelle.spalte);
      assert(ok && "a point name is id X row X column");
      m->objekte_.push_back(name);
      m->stellen_.push_back(stelle);
      pt.NeuerPunktInteraktiv(tmp, name, posx + c, posy + r);
    }
  }
  return m;
}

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
  posx_.store(posx_.load(std::memory_order_relaxed) + dx, std::memory_order_release);
  posy_.store(posy_.load(std::memory_order_relaxed) + dy, std::memory_order_release);
  zeichnenGesperrt();
}

std::string Man::String() const {
  std::lock_guard lock(sperre_);
  return "Man " + std::to_string(GetX()) + " " + std::to_string(GetY());
}

}  // namespace fasshupf
