// Two bouncing balls. Each step switches drawing off, moves both balls and
// switches drawing on again, so that the board shows the step as one
// picture, rebuilt once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Pixeltafel.h>

using namespace pixeltafel;

// The balls are registered shapes, so that they can be moved by name. Their
// listener refuses every drag: they fly on their own.
struct Unfassbar : MausInterface {
  bool MitMausAngeklickt(const std::string&, int64_t, int64_t) override { return false; }
  bool MitMausVerschoben(const std::string&, int64_t, int64_t) override { return false; }
  bool MitMausLosgelassen(const std::string&, int64_t, int64_t) override { return false; }
};

struct Ball {
  std::string name;
  int64_t x, y, r;  // the top-left corner of its square, its radius
  int64_t dx, dy;   // cells per step
};

// One step from p by d along one axis. A ball that would touch the frame
// (the board's outermost cells, 0 and `rand`) turns round instead.
void Schritt(int64_t& p, int64_t& d, int64_t durchmesser, int64_t rand) {
  if (p + d <= 0 || p + durchmesser + d >= rand) d = -d;
  p += d;
}

void ball(Pixeltafel& pt) {
  auto niemand = std::make_shared<Unfassbar>();
  std::vector<Ball> baelle = {{"gross", 40, 60, 20, 3, 2}, {"klein", 300, 400, 6, -5, 4}};
  for (const auto& b : baelle) pt.NeuerKreisInteraktiv(niemand, b.name, b.x, b.y, b.r);
  pt.TextZeigen("Hui!");
  for (;;) {
    pt.StoppeZeichnen();  // off: the moves below change the shapes only
    for (auto& b : baelle) {
      Schritt(b.x, b.dx, 2 * b.r, 399);
      Schritt(b.y, b.dy, 2 * b.r, 499);
      pt.VerschiebeObjektNach(niemand.get(), b.name, b.x, b.y);
    }
    pt.StarteZeichnen();  // on: one rebuild shows both
    pt.Pause(20);         // throws once the window is closed, which ends the loop
  }
}

int main() {
  NewPixeltafel(ball);  // returns once the window is closed
  return 0;
}
