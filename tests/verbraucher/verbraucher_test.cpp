// A small board program and its test, the way a user writes them: a box that
// fills when it is tapped, checked on the headless display in virtual time.
#include <cstdio>
#include <memory>
#include <string>

#include <pixeltafel/MausInterface.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Zeitgeber.h>
#include <pixeltafel/tk/Kopflos.h>

namespace {

struct Kasten : pixeltafel::MausInterface {
  pixeltafel::Pixeltafel* tafel = nullptr;
  bool MitMausAngeklickt(const std::string&, int64_t, int64_t) override {
    tafel->NeuesRechteck(12, 12, 6, 6);
    tafel->NeueLinie(12, 15, 17, 15);
    tafel->TextZeigen("Getroffen");
    return true;
  }
  bool MitMausLosgelassen(const std::string&, int64_t, int64_t) override { return true; }
  bool MitMausVerschoben(const std::string&, int64_t, int64_t) override { return true; }
};

}  // namespace

int main() {
  auto kasten = std::make_shared<Kasten>();
  auto kopflos = std::make_shared<pixeltafel::tk::Kopflos>();
  kopflos->Starten(
      [kasten](pixeltafel::Pixeltafel& pt) {
        kasten->tafel = &pt;
        pt.NeuesRechteckInteraktiv(kasten, "kasten", 10, 10, 10, 10);
      },
      std::make_shared<pixeltafel::Testzeit>());
  kopflos->WartenAufProgramm();
  kopflos->Tippen(15, 15);
  kopflos->Abwarten();
  const bool ok = kopflos->Tafel().Mal->Zelle(15, 15) && kopflos->StatusText() == "Getroffen";
  kopflos->Ausschalten();
  std::puts(ok ? "ok" : "FEHLER: the tap did not reach the program");
  return ok ? 0 : 1;
}
