// Your program starts here: a greeting, a box that counts the taps on it, the
// name of each key pressed, and a dot that runs to and fro below the box for
// as long as the window is open.
#include "programm.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

using namespace pixeltafel;

namespace {

// The box's listener, and the keys'. MausAdapter answers what is not
// overridden here: it refuses to be dragged, so only taps reach
// MitMausLosgelassen. Each also writes a line on standard output (in a web
// page: the browser's console), where you see what your program heard.
class Zaehler : public MausAdapter, public TastaturInterface {
 public:
  explicit Zaehler(Pixeltafel& pt) : pt_(pt) {}

  bool MitMausLosgelassen(const std::string&, int64_t, int64_t) override {
    pt_.TextZeigen(std::to_string(++taps_) + " mal getippt");
    std::cout << "getippt " << taps_ << std::endl;
    return false;
  }

  void TasteGedrueckt(const std::string& taste) override {
    pt_.TextZeigen("Taste " + taste);
    std::cout << "Taste " << taste << std::endl;
  }

 private:
  Pixeltafel& pt_;
  int taps_ = 0;
};

}  // namespace

void Programm(Pixeltafel& pt) {
  pt.TextZeigen("Tipp auf den Kasten!");
  const std::string gruss = "Hallo!";
  pt.NeuerText(200 - Textbreite(gruss) / 2, 200, gruss);  // centred over the box
  auto zaehler = std::make_shared<Zaehler>(pt);
  pt.NeuesRechteckInteraktiv(zaehler, "kasten", 150, 220, 100, 40);
  pt.WillTasteninfo(zaehler);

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
