// Your program starts here: a greeting, a box that counts the taps on it, and
// a dot that runs to and fro below it for as long as the window is open.
#include "programm.h"

#include <cstdint>
#include <memory>
#include <string>

using namespace pixeltafel;

namespace {

// The box's listener. MausAdapter answers what is not overridden here: it
// refuses to be dragged, so only taps reach MitMausLosgelassen.
class Zaehler : public MausAdapter {
 public:
  explicit Zaehler(Pixeltafel& pt) : pt_(pt) {}

  bool MitMausLosgelassen(const std::string&, int64_t, int64_t) override {
    pt_.TextZeigen(std::to_string(++taps_) + " mal getippt");
    return false;
  }

 private:
  Pixeltafel& pt_;
  int taps_ = 0;
};

}  // namespace

void Programm(Pixeltafel& pt) {
  pt.TextZeigen("Tipp auf den Kasten!");
  pt.NeuerText(179, 200, "Hallo!");
  pt.NeuesRechteckInteraktiv(std::make_shared<Zaehler>(pt), "kasten", 150, 220, 100, 40);

  // The dot runs from column 150 to 250 and back, one cell every 50 ms. The
  // loop ends when the window closes: Pause then throws.
  auto niemand = std::make_shared<MausAdapter>();
  pt.NeuerPunktInteraktiv(niemand, "punkt", 150, 280);
  for (int64_t x = 150, dx = 1;; x += dx) {
    if (x == 150) dx = 1;
    if (x == 250) dx = -1;
    pt.VerschiebeObjektNach(niemand.get(), "punkt", x, 280);
    pt.Pause(50);
  }
}
