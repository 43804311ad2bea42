// Your program starts here: a greeting and a box that counts the taps on it.
#include "programm.h"

#include <cstdint>
#include <memory>
#include <string>

#include <pixeltafel/Text.h>

using namespace pixeltafel;

namespace {

// The box's listener. It refuses to be dragged, so only taps reach
// MitMausLosgelassen.
class Zaehler : public MausInterface {
 public:
  explicit Zaehler(Pixeltafel& pt) : pt_(pt) {}

  bool MitMausAngeklickt(const std::string&, int64_t, int64_t) override { return false; }
  bool MitMausVerschoben(const std::string&, int64_t, int64_t) override { return false; }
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
  pt.Mal->Hinzu(NewText(179, 200, "Hallo!"));
  pt.NeuesRechteckInteraktiv(std::make_shared<Zaehler>(pt), "kasten", 150, 220, 100, 40);
}
