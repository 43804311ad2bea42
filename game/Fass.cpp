/*
 * Builds a barrel from a circle and two spokes and rolls it. Bewegen goes through Verschieben to
 * Zeichnen, which moves the circle but replaces the spokes. Shape names stay fixed, so each redraw
 * finds the earlier shapes.
 */
#include "game/Fass.h"

#include <pixeltafel/Pixeltafel.h>

#include "game/Figuren.h"
#include "game/Man.h"

namespace fasshupf {

Fass::Fass(pixeltafel::Pixeltafel& pt_, int64_t x, int64_t y, int64_t id_)
    : pt(pt_), posx(x), posy(y), id(id_), tmp(std::make_shared<TMP>()) {}

std::shared_ptr<Fass> NewFass(int64_t posx, int64_t posy, pixeltafel::Pixeltafel& pt) {
  auto f = std::make_shared<Fass>(pt, posx, posy, idcount);
  ++idcount;
  const std::string id = std::to_string(f->id);
  f->objekte = {"L0" + id, "L1" + id, "L2" + id};
  pt.NeuerKreisInteraktiv(f->tmp, f->objekte[0], posx, posy, 6);
  pt.NeueLinieInteraktiv(f->tmp, f->objekte[1], posx, posy + 6, posx + 12, posy + 6);
  pt.NeueLinieInteraktiv(f->tmp, f->objekte[2], posx + 6, posy, posx + 6, posy + 12);
  return f;
}

void Fass::Zeichnen() {
  pt.VerschiebeObjektNach(tmp.get(), objekte[0], posx, posy);
  // Deleted first because both names are registered again below. The first call after NewFass
  // draws the cross, as state starts at 0.
  pt.LoescheObjekt(tmp.get(), objekte[1]);
  pt.LoescheObjekt(tmp.get(), objekte[2]);
  if (state == 1) {
    pt.NeueLinieInteraktiv(tmp, objekte[1], posx + 2, posy + 6, posx + 10, posy + 6);
    pt.NeueLinieInteraktiv(tmp, objekte[2], posx + 6, posy + 2, posx + 6, posy + 10);
    state = 0;
  } else {
    pt.NeueLinieInteraktiv(tmp, objekte[1], posx + 3, posy + 3, posx + 9, posy + 9);
    pt.NeueLinieInteraktiv(tmp, objekte[2], posx + 3, posy + 9, posx + 9, posy + 3);
    state = 1;
  }
  ++aufrufe;
}

void Fass::Bewegen() {
  // From 1 the barrel still steps to -1; the next call yields 498.
  if (posx < 1) posx = 500;
  Verschieben(-2, 0);
}

void Fass::Verschieben(int64_t dx, int64_t dy) {
  posx += dx;
  posy += dy;
  Zeichnen();
}

bool Fass::Kollidiert(const Man& m) const {
  const int64_t x = m.GetX();
  // With the man at 70, a barrel at 82 hits and one at 83 misses.
  return (posx <= x && x <= posx + 12) || (x <= posx && posx <= x + 12);
}

}  // namespace fasshupf
