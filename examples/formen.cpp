// Named shapes and their listener. Before every step of a drag the board
// asks the shape's listener, by the shape's name: true lets the step happen,
// false refuses it.
//   "kasten" goes wherever it is dragged;
//   "stein" refuses to be picked up;
//   "kreis" may be dragged, but is let go only inside the target; anywhere
//   else it jumps back to where it started.
#include <cstdint>
#include <memory>
#include <string>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Text.h>

using namespace pixeltafel;

class Formen : public MausInterface {
 public:
  explicit Formen(Pixeltafel& pt) : pt_(pt) {}

  // At a tap, and at the start of a drag. (x, y) is the shape's position,
  // not the pointer's.
  bool MitMausAngeklickt(const std::string& name, int64_t x, int64_t y) override {
    if (name == "stein") {
      pt_.TextZeigen("Der Stein bleibt liegen");
      return false;
    }
    Zeigen(name, x, y);
    return true;
  }

  // Before each move of a drag, with the position before the move.
  bool MitMausVerschoben(const std::string& name, int64_t x, int64_t y) override {
    Zeigen(name, x, y);
    return true;
  }

  // At a tap (after MitMausAngeklickt), and at the end of a drag, with the
  // position where the drag has left the shape.
  bool MitMausLosgelassen(const std::string& name, int64_t x, int64_t y) override {
    if (name == "stein") return false;
    if (name == "kreis" && !ImZiel(x, y)) {
      pt_.VerschiebeObjektNach(this, "kreis", 40, 300);
      pt_.TextZeigen("Nur ins Ziel!");
      return false;  // the drag end then leaves it where it is now
    }
    Zeigen(name, x, y);
    return true;
  }

 private:
  // The circle's square (2 x 20 cells wide) lies within the target.
  static bool ImZiel(int64_t x, int64_t y) { return x >= 250 && x + 40 <= 350 && y >= 290 && y + 40 <= 390; }

  void Zeigen(const std::string& name, int64_t x, int64_t y) {
    pt_.TextZeigen(name + " " + std::to_string(x) + " " + std::to_string(y));
  }

  Pixeltafel& pt_;
};

void formen(Pixeltafel& pt) {
  auto zuhoerer = std::make_shared<Formen>(pt);
  pt.NeuesRechteckInteraktiv(zuhoerer, "kasten", 40, 40, 60, 40);
  pt.NeuesRechteckInteraktiv(zuhoerer, "stein", 160, 40, 60, 40);
  pt.NeueLinie(160, 40, 220, 80);  // plain lines: the stone's cross
  pt.NeueLinie(160, 80, 220, 40);
  pt.NeuerKreisInteraktiv(zuhoerer, "kreis", 40, 300, 20);
  pt.NeuesRechteck(250, 290, 100, 100);  // the target, a plain shape
  pt.Mal->Hinzu(NewText(286, 285, "Ziel"));
  pt.TextZeigen("Zieh die Formen!");
}

int main() {
  NewPixeltafel(formen);  // returns once the window is closed
  return 0;
}
